// Run files and the inputs inside them: what is written reads back the same, and a file that
// is cut short, altered or not a run at all is refused with its reason, never half-read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "runner/RunFile.h"
#include "runner/RunInputs.h"

namespace {

using runner::RunRecord;

// A run with a value set in nearly every part, shared by the tests below. Those that need a broken
// run change their own copy or its encoded bytes.
RunRecord SampleRun() {
  RunRecord run;
  run.start.version = 0x1234567890abcdefull;
  run.start.mode = 1;
  run.start.level = 9;
  run.start.vehicle = 3;
  run.start.seed = 42;
  run.start.clock.timeScale = 1;
  run.start.clock.time = 12.5;
  run.start.clock.realTime = 13.25;
  run.start.clock.frameCount = 750;
  run.start.clock.physicsBacklog = 0.01;
  run.start.randomState = 0xfeedfacecafebeefull;
  run.start.ads.initialised = true;
  run.start.ads.manualFinish = true;
  run.start.ads.playSeconds = 13.25;
  run.start.ads.shownInterstitials = 2;
  run.start.viaMenu = true;
  // The two ends of a 32-bit int. The lowest is written as a subtraction because 2147483648 does
  // not fit an int before the minus sign is applied.
  run.start.store = {{"Coins", -2147483647 - 1}, {"SelectedMode", 1}, {"rateus", 2147483647}};
  // The file carries the inputs as plain bytes and gives them back as they were, so they need not
  // make sense to InputDecoder here.
  run.inputs = {1, 2, 3, 4, 5};
  run.end = {runner::RunOutcome::TimeUp, 9000, 150.25f, -70, 0xabcdefull};
  return run;
}

TEST(RunFile, ReadsBackWhatWasWritten) {
  const RunRecord run = SampleRun();
  runner::DecodedRun decoded = runner::DecodeRun(runner::EncodeRun(run));
  // Has to be an ASSERT: the next line dereferences the run, which is empty when decoding was
  // refused.
  ASSERT_TRUE(decoded.run) << decoded.error;
  const RunRecord& back = *decoded.run;
  EXPECT_EQ(back.start.version, run.start.version);
  EXPECT_EQ(back.start.mode, 1);
  EXPECT_EQ(back.start.level, 9);
  EXPECT_EQ(back.start.vehicle, 3);
  EXPECT_EQ(back.start.seed, 42u);
  EXPECT_EQ(back.start.clock.time, 12.5);
  EXPECT_EQ(back.start.clock.frameCount, 750);
  // 0.01 has no exact binary form, so equality holds only if the double is stored in full, not
  // rounded or narrowed to a float.
  EXPECT_EQ(back.start.clock.physicsBacklog, 0.01);
  EXPECT_EQ(back.start.randomState, run.start.randomState);
  // SampleRun never sets rewardedAvailable, so this also checks that a default of true survives;
  // bannerShown below does the same for false.
  EXPECT_TRUE(back.start.ads.initialised && back.start.ads.manualFinish && back.start.ads.rewardedAvailable);
  EXPECT_FALSE(back.start.ads.bannerShown);
  EXPECT_EQ(back.start.ads.shownInterstitials, 2);
  EXPECT_TRUE(back.start.viaMenu);
  EXPECT_EQ(back.start.store, run.start.store);
  EXPECT_EQ(back.inputs, run.inputs);
  EXPECT_EQ(back.end.outcome, runner::RunOutcome::TimeUp);
  EXPECT_EQ(back.end.frames, 9000u);
  EXPECT_EQ(back.end.playSeconds, 150.25f);
  EXPECT_EQ(back.end.coins, -70);
  EXPECT_EQ(back.end.stateHash, 0xabcdefull);
}

TEST(RunFile, RefusesBrokenFilesWithTheirReason) {
  // Encoded once; each case that needs it works on a copy, so no damage carries over to the next.
  const std::vector<uint8_t> good = runner::EncodeRun(SampleRun());
  struct Case {
    const char* name;
    std::function<std::vector<uint8_t>()> bytes;
    const char* error;
  };
  const Case cases[] = {
      {"empty", [] { return std::vector<uint8_t>{}; }, "not a run file"},
      {"another kind of file", [] { return std::vector<uint8_t>(64, 'x'); }, "not a run file"},
      {"a later format",
       [&] {
         auto b = good;
         // Byte 6 holds the format number. Only that byte changes and the sum is not made again,
         // yet the error names the format: the format has to be judged before the sum, or newer
         // files would be reported as damaged.
         b[6] = 3;
         return b;
       },
       "a run file of format 3, made by a newer game: this game reads format 2"},
      {"the format before the inputs came in steps",
       [&] {
         auto b = good;
         b[6] = 1;
         return b;
       },
       "a run file of format 1, made by an older game: this game reads format 2"},
      {"one byte changed",
       [&] {
         auto b = good;
         // Flipping a bit with XOR changes the byte whatever it held, where storing a fixed value
         // might leave it as it was.
         b[b.size() / 2] ^= 0x40;
         return b;
       },
       "the run file is damaged"},
      {"cut short", [&] { return std::vector<uint8_t>(good.begin(), good.end() - 20); }, "the run file is damaged"},
  };
  for (const Case& c : cases) {
    runner::DecodedRun decoded = runner::DecodeRun(c.bytes());
    EXPECT_FALSE(decoded.run) << c.name;
    EXPECT_EQ(decoded.error, c.error) << c.name;
  }
}

// The change is made before encoding, so the sum matches the bad value and only the check of the
// value itself can refuse it. The error names the field, and for mode, level and vehicle the value
// found.
TEST(RunFile, RefusesAStartTheGameCannotPlayEvenWithAGoodSum) {
  struct Case {
    const char* name;
    std::function<void(RunRecord&)> change;
    const char* error;
  };
  const Case cases[] = {
      {"mode", [](RunRecord& r) { r.start.mode = 2; }, "the run file is damaged: its mode is 2"},
      {"level", [](RunRecord& r) { r.start.level = -1; }, "the run file is damaged: its level is -1"},
      {"vehicle", [](RunRecord& r) { r.start.vehicle = -4; }, "the run file is damaged: its vehicle is -4"},
      {"clock", [](RunRecord& r) { r.start.clock.timeScale = -1; }, "the run file is damaged: its clock is broken"},
  };
  for (const Case& c : cases) {
    RunRecord run = SampleRun();
    c.change(run);
    runner::DecodedRun decoded = runner::DecodeRun(runner::EncodeRun(run));
    EXPECT_FALSE(decoded.run) << c.name;
    EXPECT_EQ(decoded.error, c.error) << c.name;
  }
}

// ---- Inputs ----------------------------------------------------------------------------------

struct Frame {
  // The state lasts from frame to frame until something changes it; the extras belong to one frame
  // alone.
  runner::InputState state;
  runner::FrameExtras extras;
};

// Each frame starts as a copy of the one before and changes a little, so an encoder that writes
// only differences meets each kind of change. Frames 2 and 6 are left with no change at all, which
// the test of reading back relies on by number.
std::vector<Frame> SampleFrames() {
  std::vector<Frame> frames(9);
  for (Frame& frame : frames) frame.state.frameSeconds = 1.0f / 60;
  frames[1].state.driving = {1, 0, -0.25f};
  frames[2] = frames[1];
  frames[3] = frames[2];
  frames[3].state.pointers[0] = {true, true, false, {120.5f, 300}};
  // Two fingers far apart in the array change in the same frame, so the index of each has to be
  // written and read properly.
  frames[3].state.pointers[7] = {true, true, false, {700, 20}};
  // Button 300 does not fit in one byte, and the three kinds check that order and kind are kept.
  frames[3].extras.presses = {
      {engine::PressKind::Down, 4}, {engine::PressKind::Up, 4}, {engine::PressKind::Click, 300}};
  frames[4] = frames[3];
  // The copy brought the presses along; they must be cleared or they would happen again in this
  // frame.
  frames[4].extras = {};
  frames[4].state.pointers[0].wentDown = false;
  frames[4].state.joystick = {0.5f, -0.5f};
  frames[4].state.horizontal = 0.25f;
  frames[5] = frames[4];
  frames[5].state.frameSeconds = 0.021f;
  frames[5].state.tiltSensor = true;
  frames[5].extras.rewardedFinish = 0;
  frames[6] = frames[5];
  frames[6].extras = {};
  frames[7] = frames[6];
  frames[7].state.pointers[7] = {};
  frames[7].state.driving.steer = -0.0f;  // the sign of a zero reaches the replay too
  // NaN is unequal even to itself, so comparing by value would see a change in every later frame.
  // Frame 8 keeps this NaN and turns steer from -0 to 0, a change that comparing by value would
  // miss.
  frames[7].state.vertical = std::numeric_limits<float>::quiet_NaN();
  frames[8] = frames[7];
  frames[8].state.driving.steer = 0.0f;
  return frames;
}

// Compares the stored bits, not the values: a NaN matches the same NaN, and -0 differs from 0. A
// replay has to start from exactly the same floats.
bool Bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Lists the fields by hand, so a field added to InputState has to be added here too or its loss
// would go unnoticed.
bool SameState(const runner::InputState& a, const runner::InputState& b) {
  bool same = Bits(a.frameSeconds, b.frameSeconds) && Bits(a.joystick.x, b.joystick.x) &&
              Bits(a.joystick.y, b.joystick.y) && Bits(a.horizontal, b.horizontal) && Bits(a.vertical, b.vertical) &&
              Bits(a.driving.throttle, b.driving.throttle) && Bits(a.driving.brake, b.driving.brake) &&
              Bits(a.driving.steer, b.driving.steer) && a.tiltSensor == b.tiltSensor;
  for (size_t i = 0; i < a.pointers.size(); ++i)
    same = same && a.pointers[i].held == b.pointers[i].held && a.pointers[i].wentDown == b.pointers[i].wentDown &&
           a.pointers[i].wentUp == b.pointers[i].wentUp && Bits(a.pointers[i].position.x, b.pointers[i].position.x) &&
           Bits(a.pointers[i].position.y, b.pointers[i].position.y);
  return same;
}

TEST(RunInputs, EveryFrameReadsBackAndStillHandsCostNothing) {
  const std::vector<Frame> frames = SampleFrames();
  std::vector<uint8_t> bytes;
  runner::InputEncoder encoder(bytes);
  // The encoder appends to bytes within Add, so the size before and after a call shows what one
  // frame cost.
  size_t sizeBefore = 0;
  for (uint32_t i = 0; i < frames.size(); ++i) {
    encoder.Add(i, frames[i].state, frames[i].extras);
    // Frames 2 and 6 change nothing: nothing is written for them.
    if (i == 2 || i == 6) {
      EXPECT_EQ(bytes.size(), sizeBefore) << "frame " << i;
    }
    sizeBefore = bytes.size();
  }
  // Made only after the last Add: it reads through a raw pointer, which would dangle if the vector
  // grew.
  runner::InputDecoder decoder(bytes.data(), bytes.size());
  runner::InputState state;
  runner::FrameExtras extras;
  for (uint32_t i = 0; i < frames.size(); ++i) {
    // The same state and extras go in every time. A frame with no entry must leave the state as
    // the previous frame had it, yet empty the extras: frame 4 has to come back without frame 3's
    // presses.
    ASSERT_TRUE(decoder.Frame(i, state, extras)) << "frame " << i;
    EXPECT_TRUE(SameState(state, frames[i].state)) << "frame " << i;
    ASSERT_EQ(extras.presses.size(), frames[i].extras.presses.size()) << "frame " << i;
    for (size_t p = 0; p < extras.presses.size(); ++p) {
      EXPECT_EQ(extras.presses[p].kind, frames[i].extras.presses[p].kind);
      EXPECT_EQ(extras.presses[p].button, frames[i].extras.presses[p].button);
    }
    EXPECT_EQ(extras.rewardedFinish, frames[i].extras.rewardedFinish) << "frame " << i;
  }
}

/// Frames of one kind of hands, each frame changing one thing.
struct Hands {
  const char* what;
  std::function<void(uint32_t frame, runner::InputState&)> move;
  size_t maxBytesPerFrame;
};

TEST(RunInputs, HandsOnTheEnginesStepsCostAByteOrTwoAFrameAndReadBackExactly) {
  // The first three kinds move by whole steps of 1/4096, 1/4 and 1/65536, which a float holds
  // exactly. A frame time of 1090/65536 is about 0.0166 seconds, near 60 frames a second.
  const Hands hands[] = {
      {"steering a step a frame", [](uint32_t f, runner::InputState& s) { s.driving.steer = float(f % 300) / 4096; },
       2},
      {"a throttle flicking between two values",
       [](uint32_t f, runner::InputState& s) { s.driving.throttle = f % 2 ? 0.25f : 0; }, 2},
      {"a window's frame times",
       [](uint32_t f, runner::InputState& s) { s.frameSeconds = float(1090 + f % 7) / 65536; }, 2},
      {"a finger dragging a pixel a frame",
       [](uint32_t f, runner::InputState& s) {
         // The finger goes down in frame 1 only, and from then on just its x moves, from 401
         // upwards.
         s.pointers[2] = {true, f == 1, false, {400.0f + float(f), 300}};
       },
       6},
      {"values on no grid, exact all the same",
       [](uint32_t f, runner::InputState& s) {
         // A sine lands on no regular step, so the float has to be kept whole; 6 bytes leave room
         // for its four and two more.
         s.joystick = {std::sin(float(f) / 10) * 0.3f, 0.1f};
       },
       6},
  };
  for (const Hands& h : hands) {
    constexpr uint32_t kFrames = 600;
    std::vector<runner::InputState> states(kFrames);
    std::vector<uint8_t> bytes;
    runner::InputEncoder encoder(bytes);
    // Frame 0 is never given to the encoder. The decoding loop below still asks for it and must
    // get the default state.
    for (uint32_t f = 1; f < kFrames; ++f) {
      states[f] = states[f - 1];
      h.move(f, states[f]);
      encoder.Add(f, states[f], {});
    }
    // The limit is on the whole run: at 2 bytes a frame, 600 frames may take 1200 bytes. Single
    // frames may go over if others make up for it.
    EXPECT_LE(bytes.size(), h.maxBytesPerFrame * kFrames) << h.what;
    runner::InputDecoder decoder(bytes.data(), bytes.size());
    runner::InputState state;
    runner::FrameExtras extras;
    for (uint32_t f = 0; f < kFrames; ++f) {
      ASSERT_TRUE(decoder.Frame(f, state, extras)) << h.what << ", frame " << f;
      ASSERT_TRUE(SameState(state, states[f])) << h.what << ", frame " << f;
    }
  }
}

// Stops at the first frame the decoder refuses. Input that ends early is still whole if it ends
// between entries, because the remaining frames then read as unchanged. The decoder points into
// the caller's bytes, which must outlive the call.
bool DecodesWhole(const std::vector<uint8_t>& input, uint32_t frames) {
  runner::InputDecoder decoder(input.data(), input.size());
  runner::InputState state;
  runner::FrameExtras extras;
  bool ok = true;
  for (uint32_t i = 0; i < frames && ok; ++i) ok = decoder.Frame(i, state, extras);
  return ok;
}

TEST(RunInputs, BrokenBytesStopTheDecoder) {
  const std::vector<Frame> frames = SampleFrames();
  std::vector<uint8_t> bytes;
  // The size after each Add marks where an entry ends. Frames that write nothing repeat the
  // previous mark, which does no harm to the search below.
  std::vector<size_t> entryEnds;
  runner::InputEncoder encoder(bytes);
  for (uint32_t i = 0; i < frames.size(); ++i) {
    encoder.Add(i, frames[i].state, frames[i].extras);
    entryEnds.push_back(bytes.size());
  }
  const auto count = static_cast<uint32_t>(frames.size());
  // A cut between two entries is a shorter run; a cut inside one is a broken file.
  for (size_t cut = 1; cut < bytes.size(); ++cut) {
    const bool atEntryEnd = std::find(entryEnds.begin(), entryEnds.end(), cut) != entryEnds.end();
    EXPECT_EQ(DecodesWhole({bytes.begin(), bytes.begin() + static_cast<long>(cut)}, count), atEntryEnd)
        << "cut at " << cut << " of " << bytes.size();
  }
  const std::vector<std::vector<uint8_t>> forged = {
      {0xff, 0xff, 0xff, 0xff, 0x0f},                  // parts that do not exist
      {0x80, 0x02, 1, 10, 1, 0, 0, 0, 0, 0, 0, 0, 0},  // finger 10 of 10
      {3, 1, 0},                                       // a longer gap of one frame
      {0},                                             // an entry of nothing
      {0x80, 0x04, 0x7f},                              // more presses than any hands make
      {2, 0xff, 0xff, 0xff, 0xff, 0x7f},               // a frame time no float has
      {2, 0},                                          // a "change" back to the value held already
      {2, 0x83, 0x80, 0x80, 0x40},                     // steps past the grid's end
  };
  // Each input stands alone as a whole stream, and has to be refused within the nine frames of the
  // sample.
  for (const std::vector<uint8_t>& input : forged) EXPECT_FALSE(DecodesWhole(input, count)) << input.size();
}

}  // namespace
