#include "runner/RunInputs.h"

#include <cstring>

#include "runner/ByteCoding.h"

namespace runner {

namespace {

enum Part : uint32_t {
  kFrameSeconds = 1 << 0,
  kJoystick = 1 << 1,
  kAxes = 1 << 2,
  kThrottle = 1 << 3,
  kBrake = 1 << 4,
  kSteer = 1 << 5,
  kTilt = 1 << 6,
  kPointers = 1 << 7,
  kPresses = 1 << 8,
  kRewardedFinish = 1 << 9,
};
constexpr uint32_t kAllParts = (1 << 10) - 1;
/// More presses before one frame than any hands make; more is a broken file.
constexpr uint64_t kMaxPresses = 64;

/// A float's bits as a number that grows with the float (-0 and +0 apart, NaNs kept), so two
/// close values differ by a small number: the analogue parts are written as such differences.
int64_t Ordered(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits & 0x80000000u ? -static_cast<int64_t>(bits & 0x7fffffffu) - 1 : static_cast<int64_t>(bits);
}

float FromOrdered(int64_t ordered) {
  uint32_t bits = ordered < 0 ? 0x80000000u | static_cast<uint32_t>(-(ordered + 1)) : static_cast<uint32_t>(ordered);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void WriteChange(ByteWriter& out, float now, float before) { out.Signed(Ordered(now) - Ordered(before)); }

/// The value a change read leads to; a difference no float can make breaks the reader.
float ReadChange(ByteReader& in, float before) {
  const int64_t ordered = Ordered(before) + in.Signed();
  if (ordered < -static_cast<int64_t>(0x80000000u) || ordered > 0x7fffffff) in.Fail();
  return FromOrdered(ordered);
}

uint8_t PointerFlags(const engine::PointerState& pointer) {
  return static_cast<uint8_t>(pointer.held | pointer.wentDown << 1 | pointer.wentUp << 2);
}

/// Bit for bit: -0 and +0 steer alike but may not compute alike, so a replay gets the very bits.
bool Same(float a, float b) { return Ordered(a) == Ordered(b); }
bool Same(engine::Vec2 a, engine::Vec2 b) { return Same(a.x, b.x) && Same(a.y, b.y); }

bool Same(const engine::PointerState& a, const engine::PointerState& b) {
  return a.held == b.held && a.wentDown == b.wentDown && a.wentUp == b.wentUp && Same(a.position.x, b.position.x) &&
         Same(a.position.y, b.position.y);
}

uint32_t ChangedParts(const InputState& last, const InputState& now, const FrameExtras& extras) {
  uint32_t mask = 0;
  if (!Same(now.frameSeconds, last.frameSeconds)) mask |= kFrameSeconds;
  if (!Same(now.joystick, last.joystick)) mask |= kJoystick;
  if (!Same(now.horizontal, last.horizontal) || !Same(now.vertical, last.vertical)) mask |= kAxes;
  if (!Same(now.driving.throttle, last.driving.throttle)) mask |= kThrottle;
  if (!Same(now.driving.brake, last.driving.brake)) mask |= kBrake;
  if (!Same(now.driving.steer, last.driving.steer)) mask |= kSteer;
  if (now.tiltSensor != last.tiltSensor) mask |= kTilt;
  for (size_t i = 0; i < now.pointers.size(); ++i)
    if (!Same(now.pointers[i], last.pointers[i])) mask |= kPointers;
  if (!extras.presses.empty()) mask |= kPresses;
  if (extras.rewardedFinish >= 0) mask |= kRewardedFinish;
  return mask;
}

}  // namespace

InputState InputState::Read(const engine::Input& input, float frameSeconds) {
  InputState state;
  state.frameSeconds = frameSeconds;
  state.joystick = input.Joystick();
  state.horizontal = input.Axis("Horizontal");
  state.vertical = input.Axis("Vertical");
  state.driving = input.Driving();
  state.tiltSensor = input.HasTiltSensor();
  for (int i = 0; i < engine::Input::kPointers; ++i) state.pointers[static_cast<size_t>(i)] = input.Pointer(i);
  return state;
}

void InputState::Apply(engine::Input& input) const {
  input.SetJoystick(joystick);
  input.SetAxes(horizontal, vertical);
  input.SetDriving(driving);
  input.SetTiltSensor(tiltSensor);
  for (int i = 0; i < engine::Input::kPointers; ++i) input.RestorePointer(i, pointers[static_cast<size_t>(i)]);
}

void InputEncoder::Add(uint32_t frame, const InputState& state, const FrameExtras& extras) {
  uint32_t mask = ChangedParts(last_, state, extras);
  if (mask == 0) return;
  ByteWriter out(out_);
  // Most entries follow the frame before: the mask carries a flag for the rarer longer gap.
  const auto gap = static_cast<uint64_t>(frame - lastFrame_);
  out.Varint(uint64_t{mask} << 1 | (gap > 1));
  if (gap > 1) out.Varint(gap);
  if (mask & kFrameSeconds) WriteChange(out, state.frameSeconds, last_.frameSeconds);
  if (mask & kJoystick) {
    WriteChange(out, state.joystick.x, last_.joystick.x);
    WriteChange(out, state.joystick.y, last_.joystick.y);
  }
  if (mask & kAxes) {
    WriteChange(out, state.horizontal, last_.horizontal);
    WriteChange(out, state.vertical, last_.vertical);
  }
  if (mask & kThrottle) WriteChange(out, state.driving.throttle, last_.driving.throttle);
  if (mask & kBrake) WriteChange(out, state.driving.brake, last_.driving.brake);
  if (mask & kSteer) WriteChange(out, state.driving.steer, last_.driving.steer);
  if (mask & kTilt) out.U8(state.tiltSensor);
  if (mask & kPointers) {
    uint8_t changed = 0;
    for (size_t i = 0; i < state.pointers.size(); ++i) changed += !Same(state.pointers[i], last_.pointers[i]);
    out.U8(changed);
    for (size_t i = 0; i < state.pointers.size(); ++i) {
      const engine::PointerState& pointer = state.pointers[i];
      if (Same(pointer, last_.pointers[i])) continue;
      out.U8(static_cast<uint8_t>(i));
      out.U8(PointerFlags(pointer));
      out.F32(pointer.position.x);
      out.F32(pointer.position.y);
    }
  }
  if (mask & kPresses) {
    out.Varint(extras.presses.size());
    for (const ButtonPress& press : extras.presses) {
      out.U8(static_cast<uint8_t>(press.kind));
      out.Varint(press.button);
    }
  }
  if (mask & kRewardedFinish) out.U8(static_cast<uint8_t>(extras.rewardedFinish));
  last_ = state;
  lastFrame_ = frame;
}

void InputDecoder::ReadNext() {
  hasNext_ = false;
  if (broken_ || at_ >= size_) return;
  ByteReader in(data_ + at_, size_ - at_);
  const uint64_t header = in.Varint();
  const uint64_t mask = header >> 1;
  const uint64_t gap = header & 1 ? in.Varint() : 1;
  if ((header & 1 && gap < 2) || gap > UINT32_MAX || mask == 0 || (mask & ~uint64_t{kAllParts})) in.Fail();
  InputState& state = next_;
  FrameExtras& extras = nextExtras_;
  extras.presses.clear();
  extras.rewardedFinish = -1;
  if (mask & kFrameSeconds) state.frameSeconds = ReadChange(in, state.frameSeconds);
  if (mask & kJoystick) {
    state.joystick.x = ReadChange(in, state.joystick.x);
    state.joystick.y = ReadChange(in, state.joystick.y);
  }
  if (mask & kAxes) {
    state.horizontal = ReadChange(in, state.horizontal);
    state.vertical = ReadChange(in, state.vertical);
  }
  if (mask & kThrottle) state.driving.throttle = ReadChange(in, state.driving.throttle);
  if (mask & kBrake) state.driving.brake = ReadChange(in, state.driving.brake);
  if (mask & kSteer) state.driving.steer = ReadChange(in, state.driving.steer);
  if (mask & kTilt) state.tiltSensor = in.U8() != 0;
  if (mask & kPointers) {
    uint8_t changed = in.U8();
    for (uint8_t n = 0; n < changed && !in.Failed(); ++n) {
      uint8_t finger = in.U8();
      uint8_t flags = in.U8();
      float x = in.F32();
      float y = in.F32();
      if (finger >= state.pointers.size()) {
        broken_ = true;
        return;
      }
      state.pointers[finger] = {(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0, {x, y}};
    }
  }
  if (mask & kPresses) {
    uint64_t count = in.Varint();
    if (count > kMaxPresses) in.Fail();
    for (uint64_t n = 0; n < count && !in.Failed(); ++n) {
      uint8_t kind = in.U8();
      uint64_t button = in.Varint();
      if (kind > static_cast<uint8_t>(engine::PressKind::Up) || button > UINT32_MAX) in.Fail();
      extras.presses.push_back({static_cast<engine::PressKind>(kind), static_cast<uint32_t>(button)});
    }
  }
  if (mask & kRewardedFinish) extras.rewardedFinish = static_cast<int8_t>(in.U8() != 0);
  if (in.Failed()) {
    broken_ = true;
    return;
  }
  at_ += in.Offset();
  nextFrame_ += static_cast<int64_t>(gap);
  hasNext_ = true;
}

bool InputDecoder::Frame(uint32_t frame, InputState& state, FrameExtras& extras) {
  extras.presses.clear();
  extras.rewardedFinish = -1;
  if (hasNext_ && nextFrame_ == frame) {
    state = next_;
    extras.presses = nextExtras_.presses;
    extras.rewardedFinish = nextExtras_.rewardedFinish;
    ReadNext();
  }
  return !broken_;
}

}  // namespace runner
