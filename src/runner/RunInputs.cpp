#include "runner/RunInputs.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "platform/core/Time.h"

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

/// A pointer entry's flags: its edges, then which coordinates follow.
enum PointerFlag : uint8_t { kHeld = 1, kWentDown = 2, kWentUp = 4, kMovedX = 8, kMovedY = 16 };
constexpr uint8_t kAllPointerFlags = 31;

/// The grids the parts' values mostly lie on (steps per unit): the engine's own for the driving
/// inputs and frame times; the joystick and axes from keys and sticks; a sixteenth of a pixel.
constexpr float kStickSteps = 4096;
constexpr float kPixelSteps = 16;

/// A float's bits as a number that grows with the float (-0 and +0 apart, NaNs kept), so two
/// close values differ by a small number.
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

/// Bit for bit: -0 and +0 steer alike but may not compute alike, so a replay gets the very bits.
bool Same(float a, float b) { return Ordered(a) == Ordered(b); }
bool Same(engine::Vec2 a, engine::Vec2 b) { return Same(a.x, b.x) && Same(a.y, b.y); }

bool Same(const engine::PointerState& a, const engine::PointerState& b) {
  return a.held == b.held && a.wentDown == b.wentDown && a.wentUp == b.wentUp && Same(a.position, b.position);
}

uint64_t ZigZag(int64_t value) { return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63); }
int64_t UnZigZag(uint64_t raw) { return static_cast<int64_t>((raw >> 1) ^ (~(raw & 1) + 1)); }

/// Far enough that every step of the grid is exact in a float.
constexpr int64_t kMaxGridSteps = 1 << 24;

/// The value in steps of the grid, when it is a whole number of them; -0 is not (it would read
/// back as +0).
std::optional<int64_t> GridSteps(float value, float stepsPerUnit) {
  const float steps = value * stepsPerUnit;
  if (!(std::fabs(steps) <= static_cast<float>(kMaxGridSteps)) || steps != std::trunc(steps) ||
      (value == 0 && std::signbit(value)))
    return std::nullopt;
  return static_cast<int64_t>(steps);
}

/// The three forms of a change in one number: below kRecent, the place of a value held before;
/// above, a difference shifted left by one, its low bit saying which kind.
constexpr uint64_t kFirstDifference = PartCoder::kRecent;
constexpr uint64_t kGridForm = 0;
constexpr uint64_t kBitsForm = 1;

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

/// Which of a pair of values changed: bit 0 the first, bit 1 the second.
uint8_t ChangedPair(float first, float firstBefore, float second, float secondBefore) {
  return static_cast<uint8_t>((Same(first, firstBefore) ? 0 : 1) | (Same(second, secondBefore) ? 0 : 2));
}

/// Writes one of a pair of values where it changed; the mask told the reader to expect it.
void WriteIfChanged(ByteWriter& out, PartCoder& coder, float now, float before) {
  if (!Same(now, before)) coder.Write(out, now);
}

}  // namespace

void PartCoder::Remember(float now) {
  const std::array<float, kRecent> before = recent_;
  size_t kept = 0;
  recent_[kept++] = last_;
  for (float held : before)
    if (kept < kRecent && !Same(held, now) && !Same(held, last_)) recent_[kept++] = held;
  // Too few distinct values yet: the rest repeat one, which a writer never points at twice.
  while (kept < kRecent) recent_[kept++] = last_;
  last_ = now;
}

void PartCoder::Write(ByteWriter& out, float now) {
  uint64_t code = 0;
  const std::optional<int64_t> from = GridSteps(last_, stepsPerUnit_);
  const std::optional<int64_t> to = GridSteps(now, stepsPerUnit_);
  size_t place = 0;
  while (place < kRecent && !Same(recent_[place], now)) ++place;
  if (place < kRecent) {
    code = place;
  } else if (from && to) {
    code = kFirstDifference + (ZigZag(*to - *from) << 1 | kGridForm);
  } else {
    code = kFirstDifference + (ZigZag(Ordered(now) - Ordered(last_)) << 1 | kBitsForm);
  }
  out.Varint(code);
  Remember(now);
}

float PartCoder::Read(ByteReader& in) {
  const uint64_t code = in.Varint();
  float now = last_;
  if (code < kFirstDifference) {
    now = recent_[code];
  } else if (((code - kFirstDifference) & 1) == kGridForm) {
    const std::optional<int64_t> from = GridSteps(last_, stepsPerUnit_);
    const int64_t steps = from.value_or(0) + UnZigZag((code - kFirstDifference) >> 1);
    // A step from a value off the grid, or past its end, is never written.
    if (!from || steps < -kMaxGridSteps || steps > kMaxGridSteps) in.Fail();
    now = static_cast<float>(steps) / stepsPerUnit_;
  } else {
    const int64_t ordered = Ordered(last_) + UnZigZag((code - kFirstDifference) >> 1);
    // A difference no float can make breaks the reader.
    if (ordered < -static_cast<int64_t>(0x80000000u) || ordered > 0x7fffffff) in.Fail();
    now = FromOrdered(ordered);
  }
  // Nor is a change to the value held already.
  if (Same(now, last_)) in.Fail();
  if (!in.Failed()) Remember(now);
  return now;
}

PartCoders::PartCoders()
    : frameSeconds(engine::kFrameSecondsSteps),
      joystickX(kStickSteps),
      joystickY(kStickSteps),
      horizontal(kStickSteps),
      vertical(kStickSteps),
      throttle(engine::kDrivingSteps),
      brake(engine::kDrivingSteps),
      steer(engine::kDrivingSteps) {
  pointerX.fill(PartCoder(kPixelSteps));
  pointerY.fill(PartCoder(kPixelSteps));
}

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
  if (mask & kFrameSeconds) coders_.frameSeconds.Write(out, state.frameSeconds);
  if (mask & kJoystick) {
    out.U8(ChangedPair(state.joystick.x, last_.joystick.x, state.joystick.y, last_.joystick.y));
    WriteIfChanged(out, coders_.joystickX, state.joystick.x, last_.joystick.x);
    WriteIfChanged(out, coders_.joystickY, state.joystick.y, last_.joystick.y);
  }
  if (mask & kAxes) {
    out.U8(ChangedPair(state.horizontal, last_.horizontal, state.vertical, last_.vertical));
    WriteIfChanged(out, coders_.horizontal, state.horizontal, last_.horizontal);
    WriteIfChanged(out, coders_.vertical, state.vertical, last_.vertical);
  }
  if (mask & kThrottle) coders_.throttle.Write(out, state.driving.throttle);
  if (mask & kBrake) coders_.brake.Write(out, state.driving.brake);
  if (mask & kSteer) coders_.steer.Write(out, state.driving.steer);
  if (mask & kTilt) out.U8(state.tiltSensor);
  if (mask & kPointers) WritePointers(out, state);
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

void InputEncoder::WritePointers(ByteWriter& out, const InputState& state) {
  uint8_t changed = 0;
  for (size_t i = 0; i < state.pointers.size(); ++i) changed += !Same(state.pointers[i], last_.pointers[i]);
  out.U8(changed);
  for (size_t i = 0; i < state.pointers.size(); ++i) {
    const engine::PointerState& now = state.pointers[i];
    const engine::PointerState& before = last_.pointers[i];
    if (Same(now, before)) continue;
    const bool movedX = !Same(now.position.x, before.position.x);
    const bool movedY = !Same(now.position.y, before.position.y);
    out.U8(static_cast<uint8_t>(i));
    out.U8(static_cast<uint8_t>(now.held * kHeld | now.wentDown * kWentDown | now.wentUp * kWentUp | movedX * kMovedX |
                                movedY * kMovedY));
    if (movedX) coders_.pointerX[i].Write(out, now.position.x);
    if (movedY) coders_.pointerY[i].Write(out, now.position.y);
  }
}

void InputDecoder::ReadPointers(ByteReader& in) {
  const uint8_t changed = in.U8();
  for (uint8_t n = 0; n < changed && !in.Failed(); ++n) {
    const uint8_t finger = in.U8();
    const uint8_t flags = in.U8();
    if (finger >= next_.pointers.size() || (flags & ~kAllPointerFlags)) return in.Fail();
    engine::PointerState& pointer = next_.pointers[finger];
    pointer.held = flags & kHeld;
    pointer.wentDown = flags & kWentDown;
    pointer.wentUp = flags & kWentUp;
    if (flags & kMovedX) pointer.position.x = coders_.pointerX[finger].Read(in);
    if (flags & kMovedY) pointer.position.y = coders_.pointerY[finger].Read(in);
  }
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
  if (mask & kFrameSeconds) state.frameSeconds = coders_.frameSeconds.Read(in);
  if (mask & kJoystick) {
    const uint8_t which = in.U8();
    if (which == 0 || which > 3) in.Fail();
    if (which & 1) state.joystick.x = coders_.joystickX.Read(in);
    if (which & 2) state.joystick.y = coders_.joystickY.Read(in);
  }
  if (mask & kAxes) {
    const uint8_t which = in.U8();
    if (which == 0 || which > 3) in.Fail();
    if (which & 1) state.horizontal = coders_.horizontal.Read(in);
    if (which & 2) state.vertical = coders_.vertical.Read(in);
  }
  if (mask & kThrottle) state.driving.throttle = coders_.throttle.Read(in);
  if (mask & kBrake) state.driving.brake = coders_.brake.Read(in);
  if (mask & kSteer) state.driving.steer = coders_.steer.Read(in);
  if (mask & kTilt) state.tiltSensor = in.U8() != 0;
  if (mask & kPointers) ReadPointers(in);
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
