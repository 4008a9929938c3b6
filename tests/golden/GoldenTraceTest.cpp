// The recorded traces of the end-to-end scripts and of the built-in player on every level,
// compared byte for byte with what the built game prints now. A change that moves code must
// leave every one of them as it is; a change that alters the game on purpose records them
// again with scripts/regen-goldens, in a commit of its own that says which traces changed
// and why.
//
// BUS_GAME_REGEN_GOLDENS=1 writes the traces instead of comparing them (scripts/regen-goldens).
// When ./test has built the Release program (BUS_GAME_RELEASE_BINARY), it must print the same.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/ScriptedRun.h"

namespace golden {
namespace {

namespace fs = std::filesystem;

struct GoldenCase {
  std::string name;  ///< the golden file is tests/golden/<name>.jsonl
  std::string script;
};

// Test names say which golden; the script text would only clutter the listing.
void PrintTo(const GoldenCase& golden, std::ostream* out) { *out << golden.name; }

const char* const kCityLevel1 =
    "store SelectedMode 0\nstore SelectedLevelSelectedMode 1\nstore UnlockedLevel0 2\nboot \"GamePlay 1\"\n";
const char* const kOffroadLevel0 = "store SelectedMode 1\nstore SelectedLevelSelectedMode 0\nboot \"GamePlay 1\"\n";

/// The end-to-end runs, composed from tests/e2e/scripts as the end-to-end tests compose them;
/// together they use every script there.
std::vector<GoldenCase> ScriptCases() {
  struct Run {
    const char* name;
    std::string setUp;
    std::vector<std::string> files;
  };
  const Run runs[] = {
      {"script-city-1-on-foot", kCityLevel1, {"board-from-driver-start.txt", "drive-city-1.txt"}},
      {"script-city-1-from-placed-stop",
       std::string(kCityLevel1) + "call LevelWiseControllingCity.SettingParkingPosition 0\n",
       {"drive-city-1.txt"}},
      {"script-offroad-0-on-foot", kOffroadLevel0, {"board-from-driver-start.txt", "drive-offroad-0.txt"}},
      {"script-city-1-turned-camera-next-level",
       kCityLevel1,
       {"board-under-turned-camera.txt", "drive-city-1.txt", "next-level.txt"}},
      {"script-menu-offroad-0-home",
       "",
       {"menu-to-offroad-0.txt", "board-from-driver-start.txt", "drive-offroad-0.txt", "home-to-level-grid.txt"}},
      {"script-city-1-time-up", kCityLevel1, {"wait-for-time-up.txt"}},
  };
  std::vector<GoldenCase> cases;
  for (const Run& run : runs) cases.push_back({run.name, e2e::ComposeScript(run.setUp, run.files)});
  return cases;
}

/// The built-in player from the main menu through one level to its completed screen, with the
/// state dumped on arrival, at the first stop and at the end.
std::vector<GoldenCase> LevelCases() {
  std::vector<GoldenCase> cases;
  for (int mode = 0; mode < 2; ++mode) {
    for (int level = 0; level < 10; ++level) {
      const std::string number = std::to_string(level + 1);
      std::string name =
          std::string(mode == 0 ? "autoplay-city-" : "autoplay-offroad-") + (level + 1 < 10 ? "0" : "") + number;
      std::string script = "store SelectedMode " + std::to_string(mode) + "\nstore SelectedLevelSelectedMode " +
                           std::to_string(level) + "\nstore UnlockedLevel" + std::to_string(mode) +
                           " 10\n"
                           "boot MainMenu\n"
                           "autopilot on\n"
                           "until scene name=\"GamePlay 1\" timeout 60\n"
                           "dump\n"
                           "until log text=\"Parking :1\" timeout 1200\n"
                           "dump\n"
                           "until active path=Canvas/levelCompletePanel value=true timeout 1200\n"
                           "dump\n";
      cases.push_back({name, script});
    }
  }
  return cases;
}

std::vector<GoldenCase> AllCases() {
  std::vector<GoldenCase> cases = ScriptCases();
  for (GoldenCase& level : LevelCases()) cases.push_back(std::move(level));
  return cases;
}

fs::path GoldenFile(const std::string& name) {
  return fs::path(BUS_GAME_SOURCE_DIR) / "tests/golden" / (name + ".jsonl");
}

/// The first line where the recorded trace and the new one part, for a readable failure.
std::string FirstDifference(const std::string& golden, const std::string& now) {
  std::istringstream inGolden(golden), inNow(now);
  std::string lineGolden, lineNow;
  for (int line = 1;; ++line) {
    const bool moreGolden = static_cast<bool>(std::getline(inGolden, lineGolden));
    const bool moreNow = static_cast<bool>(std::getline(inNow, lineNow));
    if (!moreGolden && !moreNow) return "none (the traces differ only in a final newline)";
    if (lineGolden != lineNow || moreGolden != moreNow)
      return "line " + std::to_string(line) + "\n  golden: " + (moreGolden ? lineGolden : "<end>") +
             "\n  now:    " + (moreNow ? lineNow : "<end>");
  }
}

class GoldenTrace : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenTrace, MatchesTheRecordedTraceByteForByte) {
  const GoldenCase& golden = GetParam();
  const fs::path file = GoldenFile(golden.name);
  e2e::RawRun run = e2e::RunScriptText(BUS_GAME_BINARY, golden.script, golden.name);
  ASSERT_EQ(run.exitCode, 0) << golden.name << ": the run failed\n" << run.trace.substr(0, 2000);

  const char* regen = std::getenv("BUS_GAME_REGEN_GOLDENS");
  if (regen && std::string(regen) == "1") {
    std::ofstream(file, std::ios::binary) << run.trace;
    GTEST_SKIP() << "recorded " << file.string();
  }
  ASSERT_TRUE(fs::exists(file)) << "no golden " << file.string() << " (record it with scripts/regen-goldens)";
  const std::string recorded = e2e::ReadFile(file);
  EXPECT_TRUE(run.trace == recorded) << "golden " << golden.name << " differs at "
                                     << FirstDifference(recorded, run.trace);

  const char* release = std::getenv("BUS_GAME_RELEASE_BINARY");
  if (release && *release && fs::exists(release)) {
    e2e::RawRun releaseRun = e2e::RunScriptText(release, golden.script, golden.name + "-release");
    EXPECT_EQ(releaseRun.exitCode, 0);
    EXPECT_TRUE(releaseRun.trace == recorded) << "golden " << golden.name << " differs from the Release program at "
                                              << FirstDifference(recorded, releaseRun.trace);
  }
}

/// The trace without what keeping runs adds on purpose: the best-time labels in its state dumps
/// (a level completed before shows its best time) and the ghost's own events.
std::string WithoutBestTimes(const std::string& trace) {
  std::istringstream in(trace);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    if (line.find("\"event\":\"ghost\"") != std::string::npos) continue;
    if (line.find("\"event\":\"state\"") != std::string::npos) {
      e2e::Json state = e2e::Json::parse(line);
      state["components"].erase("LevelBestTimes");
      state["components"].erase("BestTimeText");
      line = state.dump();
    }
    out += line + '\n';
  }
  return out;
}

// Recording and keeping the runs of a session is watching only: the trace stays the same byte for
// byte but for the best times shown, and the run kept replays to its recorded end.
TEST(GoldenTraceWhileRecording, StaysTheSameAndItsRunReplays) {
  const std::vector<GoldenCase> cases = AllCases();
  for (const char* name : {"script-menu-offroad-0-home", "script-city-1-time-up", "autoplay-city-02"}) {
    auto golden = std::find_if(cases.begin(), cases.end(), [&](const GoldenCase& c) { return c.name == name; });
    ASSERT_NE(golden, cases.end()) << name;
    const fs::path runs = fs::temp_directory_path() / ("bus-golden-runs-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(runs);
    e2e::RawRun run =
        e2e::RunScriptText(BUS_GAME_BINARY, golden->script, golden->name + "-recorded", {"--runs", runs.string()});
    EXPECT_EQ(run.exitCode, 0) << name;
    const std::string recorded = WithoutBestTimes(e2e::ReadFile(GoldenFile(name)));
    const std::string now = WithoutBestTimes(run.trace);
    EXPECT_TRUE(now == recorded) << "golden " << name << " differs while recording at "
                                 << FirstDifference(recorded, now);
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(runs)) kept.push_back(entry.path());
    EXPECT_FALSE(kept.empty()) << name << ": no run was kept";
    for (const fs::path& file : kept) {
      e2e::RawRun check = e2e::RunProgram(BUS_GAME_BINARY, {"--headless", "--replay", file.string()}, name);
      EXPECT_EQ(check.exitCode, 0) << file << "\n" << check.trace;
    }
    fs::remove_all(runs);
  }
}

// The best run kept drives beside the player as a ghost, in an engine of its own: the player's
// trace stays the golden one but for the ghost's own events; switched off, no ghost drives.
TEST(GoldenTraceWithAGhost, StaysTheSameButForTheGhostsOwnEvents) {
  const std::vector<GoldenCase> cases = AllCases();
  const std::string name = "autoplay-city-02";
  auto golden = std::find_if(cases.begin(), cases.end(), [&](const GoldenCase& c) { return c.name == name; });
  ASSERT_NE(golden, cases.end());
  const fs::path runs = fs::temp_directory_path() / ("bus-golden-ghost-" + std::to_string(::getpid()));
  fs::remove_all(runs);
  const std::vector<std::string> keep{"--runs", runs.string()};
  ASSERT_EQ(e2e::RunScriptText(BUS_GAME_BINARY, golden->script, name + "-first", keep).exitCode, 0);

  e2e::RawRun raced = e2e::RunScriptText(BUS_GAME_BINARY, golden->script, name + "-ghost", keep);
  EXPECT_EQ(raced.exitCode, 0);
  EXPECT_NE(raced.trace.find("\"event\":\"ghost\",\"action\":\"start\""), std::string::npos) << "no ghost started";
  EXPECT_NE(raced.trace.find("\"event\":\"ghost\",\"action\":\"finish\",\"outcome\":\"completed\""), std::string::npos)
      << "the ghost did not complete the level it completed before";
  const std::string recorded = WithoutBestTimes(e2e::ReadFile(GoldenFile(name)));
  const std::string now = WithoutBestTimes(raced.trace);
  EXPECT_TRUE(now == recorded) << "golden " << name << " differs beside a ghost at " << FirstDifference(recorded, now);

  e2e::RawRun alone =
      e2e::RunScriptText(BUS_GAME_BINARY, "store GhostRunShown 0\n" + golden->script, name + "-alone", keep);
  EXPECT_EQ(alone.exitCode, 0);
  EXPECT_EQ(alone.trace.find("\"event\":\"ghost\""), std::string::npos) << "a ghost drove though switched off";
  fs::remove_all(runs);
}

INSTANTIATE_TEST_SUITE_P(Traces, GoldenTrace, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace golden
