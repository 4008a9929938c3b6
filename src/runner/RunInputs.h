#pragma once
// The player's inputs of a run, frame by frame, as the engine sees them: the frame's real
// duration, the joystick, the touch axes, the pedals and steering, the pointers, the button
// presses and the end of a rewarded video. Only what changed since the last written frame is
// written, so a frame in which the hands keep still costs nothing.
//
// An entry: a mask of what follows, shifted left by one, its low bit set when the entry is more
// than one frame after the previous (varint); then that gap (varint) where the bit says so; then
// each part the mask names, in the order of the bits in RunInputs.cpp. Each analogue part (frame
// time, joystick, axes, pedals, steering, a pointer's place) is written by its own PartCoder, as
// the value it changed to, exact to the bit: mostly one byte, as the engine's driving inputs come
// in steps of 1/4096 and the shells' frame times in steps of 1/65536 s.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/FrameTap.h"
#include "platform/core/Input.h"
#include "runner/ByteCoding.h"

namespace runner {

/// Everything of the engine's input that a frame reads.
struct InputState {
  float frameSeconds = 0;  ///< real seconds of the frame
  engine::Vec2 joystick;
  float horizontal = 0;
  float vertical = 0;
  engine::DrivingInput driving;
  bool tiltSensor = false;
  std::array<engine::PointerState, engine::Input::kPointers> pointers{};

  /// The engine's input now, with the frame's duration.
  static InputState Read(const engine::Input& input, float frameSeconds);
  /// Puts it into the engine's input.
  void Apply(engine::Input& input) const;
};

struct ButtonPress {
  engine::PressKind kind = engine::PressKind::Click;
  uint32_t button = 0;  ///< the button's place among all buttons of the scene, in tree order
};

/// What one frame brings beyond the input state: presses before it, a video ended before it.
struct FrameExtras {
  std::vector<ButtonPress> presses;  ///< in the order they came
  int8_t rewardedFinish = -1;        ///< -1 none, else whether the video was watched to the end
};

/// One analogue part's changes, each written as the shortest of three forms in one varint: back
/// to one of the few values it held just before (the built-in player's throttle flicks between
/// two), a number of whole steps on the part's grid when both values lie on it, or the
/// difference of the floats' ordered bits, which is exact for any float at all.
class PartCoder {
 public:
  static constexpr size_t kRecent = 3;

  /// `stepsPerUnit`: the grid, a power of two so that every step is exact in a float.
  explicit PartCoder(float stepsPerUnit = 1) : stepsPerUnit_(stepsPerUnit) {}
  /// Writes a change to `now`, which differs from the value before in its bits.
  void Write(ByteWriter& out, float now);
  /// Reads what Write wrote; marks `in` failed for a number Write never writes.
  float Read(ByteReader& in);

 private:
  void Remember(float now);

  float stepsPerUnit_;
  float last_ = 0;
  std::array<float, kRecent> recent_{};  ///< values held before `last_`, most recent first
};

/// The coders of every analogue part, one state for the writer and one for the reader.
struct PartCoders {
  PartCoders();
  PartCoder frameSeconds;
  PartCoder joystickX, joystickY, horizontal, vertical;
  PartCoder throttle, brake, steer;
  std::array<PartCoder, engine::Input::kPointers> pointerX, pointerY;
};

class InputEncoder {
 public:
  explicit InputEncoder(std::vector<uint8_t>& out) : out_(out) {}
  /// Appends frame `frame` (counted from the run's first, increasing) if anything changed.
  void Add(uint32_t frame, const InputState& state, const FrameExtras& extras);

 private:
  void WritePointers(ByteWriter& out, const InputState& state);

  std::vector<uint8_t>& out_;
  InputState last_;
  PartCoders coders_;
  int64_t lastFrame_ = -1;
};

class InputDecoder {
 public:
  InputDecoder(const uint8_t* data, size_t size) : data_(data), size_(size) { ReadNext(); }
  /// The state and extras of frame `frame` (called for 0, 1, 2, ... in turn); false once the
  /// bytes turn out to be broken.
  bool Frame(uint32_t frame, InputState& state, FrameExtras& extras);

 private:
  void ReadNext();
  void ReadPointers(ByteReader& in);

  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
  bool broken_ = false;
  bool hasNext_ = false;
  int64_t nextFrame_ = -1;
  InputState next_;
  FrameExtras nextExtras_;
  PartCoders coders_;
};

}  // namespace runner
