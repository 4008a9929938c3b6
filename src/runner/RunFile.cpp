#include "runner/RunFile.h"

#include <cstdio>

#include "runner/ByteCoding.h"

namespace runner {

namespace {

constexpr std::string_view kMagic = "BUSRUN";
/// 2: the analogue inputs as steps on their grids and returns to recent values (RunInputs.h).
constexpr uint8_t kFormat = 2;
/// Far beyond any real run; a larger count is a damaged file, not a reason to allocate.
constexpr uint64_t kMaxStoredValues = 4096;
constexpr size_t kMaxKeyLength = 256;
constexpr uint64_t kMaxInputBytes = 16u << 20;

uint8_t AdFlags(const engine::AdsService::Snapshot& ads) {
  return static_cast<uint8_t>(ads.rewardedAvailable | ads.manualFinish << 1 | ads.initialised << 2 |
                              ads.bannerShown << 3 | ads.heldByFocusLoss << 4);
}

void ReadAdFlags(uint8_t flags, engine::AdsService::Snapshot& ads) {
  ads.rewardedAvailable = flags & 1;
  ads.manualFinish = flags & 2;
  ads.initialised = flags & 4;
  ads.bannerShown = flags & 8;
  ads.heldByFocusLoss = flags & 16;
}

void WriteStart(ByteWriter& out, const RunStart& start) {
  out.Fixed(start.version, 8);
  out.Signed(start.mode);
  out.Signed(start.level);
  out.Signed(start.vehicle);
  out.Varint(start.seed);
  const engine::Time& clock = start.clock;
  out.F32(clock.timeScale);
  out.F32(clock.deltaTime);
  out.F32(clock.unscaledDeltaTime);
  out.F64(clock.time);
  out.F64(clock.realTime);
  out.Signed(clock.frameCount);
  out.F64(clock.physicsBacklog);
  out.Fixed(start.randomState, 8);
  out.U8(AdFlags(start.ads));
  out.F64(start.ads.playSeconds);
  out.F64(start.ads.lastShownSeconds);
  out.Signed(start.ads.shownInterstitials);
  out.U8(start.viaMenu);
  out.Varint(start.store.size());
  for (const auto& [key, value] : start.store) {
    out.Text(key);
    out.Signed(value);
  }
}

void ReadStart(ByteReader& in, RunStart& start) {
  start.version = in.Fixed(8);
  start.mode = static_cast<int32_t>(in.Signed());
  start.level = static_cast<int32_t>(in.Signed());
  start.vehicle = static_cast<int32_t>(in.Signed());
  start.seed = in.Varint();
  engine::Time& clock = start.clock;
  clock.timeScale = in.F32();
  clock.deltaTime = in.F32();
  clock.unscaledDeltaTime = in.F32();
  clock.time = in.F64();
  clock.realTime = in.F64();
  clock.frameCount = static_cast<long>(in.Signed());
  clock.physicsBacklog = in.F64();
  start.randomState = in.Fixed(8);
  ReadAdFlags(in.U8(), start.ads);
  start.ads.playSeconds = in.F64();
  start.ads.lastShownSeconds = in.F64();
  start.ads.shownInterstitials = static_cast<int>(in.Signed());
  start.viaMenu = in.U8() != 0;
  uint64_t count = in.Varint();
  if (count > kMaxStoredValues) return in.Fail();
  for (uint64_t i = 0; i < count && !in.Failed(); ++i) {
    std::string key = in.Text(kMaxKeyLength);
    start.store.emplace_back(std::move(key), static_cast<int32_t>(in.Signed()));
  }
}

/// What a decoded start may hold: a damaged or forged file must not reach the game with a
/// level it does not have or a clock that cannot run.
std::string StartProblem(const RunStart& start) {
  if (start.mode < 0 || start.mode > 1) return "its mode is " + std::to_string(start.mode);
  if (start.level < 0 || start.level > 9) return "its level is " + std::to_string(start.level);
  if (start.vehicle < 0) return "its vehicle is " + std::to_string(start.vehicle);
  const engine::Time& clock = start.clock;
  if (!(clock.timeScale >= 0) || !(clock.time >= 0) || !(clock.realTime >= 0) || !(clock.physicsBacklog >= 0) ||
      clock.frameCount < 0)
    return "its clock is broken";
  return {};
}

}  // namespace

std::string_view RunOutcomeName(RunOutcome outcome) {
  switch (outcome) {
    case RunOutcome::Completed:
      return "completed";
    case RunOutcome::Failed:
      return "failed";
    case RunOutcome::TimeUp:
      return "time up";
    case RunOutcome::Unfinished:
      break;
  }
  return "unfinished";
}

std::string RunTimeText(float seconds) {
  char text[32];
  double whole = seconds > 0 ? seconds : 0;
  auto minutes = static_cast<long>(whole / 60);
  std::snprintf(text, sizeof text, "%ld:%05.2f", minutes, whole - 60.0 * static_cast<double>(minutes));
  return text;
}

uint64_t HashBytes(const void* data, size_t size, uint64_t hash) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
  return hash;
}

std::vector<uint8_t> EncodeRun(const RunRecord& run) {
  std::vector<uint8_t> bytes(kMagic.begin(), kMagic.end());
  ByteWriter out(bytes);
  out.U8(kFormat);
  WriteStart(out, run.start);
  out.Varint(run.inputs.size());
  bytes.insert(bytes.end(), run.inputs.begin(), run.inputs.end());
  out.U8(static_cast<uint8_t>(run.end.outcome));
  out.Varint(run.end.frames);
  out.F32(run.end.playSeconds);
  out.Signed(run.end.coins);
  out.Fixed(run.end.stateHash, 8);
  // The sum makes a changed byte anywhere a refused file rather than a different run.
  out.Fixed(HashBytes(bytes.data(), bytes.size()), 8);
  return bytes;
}

DecodedRun DecodeRun(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < kMagic.size() + 1 + 8 ||
      std::string_view(reinterpret_cast<const char*>(bytes.data()), kMagic.size()) != kMagic)
    return {std::nullopt, "not a run file"};
  if (const uint8_t format = bytes[kMagic.size()]; format != kFormat)
    return {std::nullopt, "a run file of format " + std::to_string(format) + ", made by " +
                              (format < kFormat ? "an older" : "a newer") + " game: this game reads format " +
                              std::to_string(kFormat)};
  const size_t body = bytes.size() - 8;
  ByteReader sum(bytes.data() + body, 8);
  if (sum.Fixed(8) != HashBytes(bytes.data(), body)) return {std::nullopt, "the run file is damaged"};

  ByteReader in(bytes.data() + kMagic.size() + 1, body - kMagic.size() - 1);
  RunRecord run;
  ReadStart(in, run.start);
  uint64_t inputBytes = in.Varint();
  if (in.Failed() || inputBytes > kMaxInputBytes || inputBytes > body - in.Offset())
    return {std::nullopt, "the run file is cut short"};
  const uint8_t* inputs = bytes.data() + kMagic.size() + 1 + in.Offset();
  run.inputs.assign(inputs, inputs + inputBytes);
  for (uint64_t i = 0; i < inputBytes; ++i) in.U8();
  uint8_t outcome = in.U8();
  run.end.outcome =
      outcome <= static_cast<uint8_t>(RunOutcome::TimeUp) ? static_cast<RunOutcome>(outcome) : RunOutcome::Unfinished;
  run.end.frames = static_cast<uint32_t>(in.Varint());
  run.end.playSeconds = in.F32();
  run.end.coins = static_cast<int32_t>(in.Signed());
  run.end.stateHash = in.Fixed(8);
  if (in.Failed() || !in.AtEnd()) return {std::nullopt, "the run file is cut short"};
  if (std::string problem = StartProblem(run.start); !problem.empty())
    return {std::nullopt, "the run file is damaged: " + problem};
  return {std::move(run), {}};
}

}  // namespace runner
