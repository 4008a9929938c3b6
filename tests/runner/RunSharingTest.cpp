// Sharing a run: the completed screen's button hands the run just played to the front end's
// sharing, which on the desktop (and headless) is a new file in the exports folder holding the
// very bytes of the kept run, its path on the screen; a name or a folder that cannot take it is
// told, never written through.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "level/ShareRunButton.h"
#include "platform/os/FolderSharing.h"
#include "platform/store/PlayerPrefs.h"
#include "runner/Autoplay.h"
#include "runner/GameSession.h"
#include "runner/RunKeeping.h"

namespace runner {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RunSharingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("bus-share-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  /// Shares `bytes` as `name`, and what the player is told.
  std::pair<bool, std::string> Share(engine::FolderSharing& sharing, std::string_view name,
                                     std::vector<uint8_t> bytes) {
    std::pair<bool, std::string> told{false, "(nothing told)"};
    sharing.Share(name, std::move(bytes), [&](bool shared, std::string message) { told = {shared, message}; });
    return told;
  }

  fs::path folder_;
};

TEST_F(RunSharingTest, AFolderTakesEachShareAsANewFileAndRefusesNamesThatAreNoPlainFile) {
  engine::FolderSharing sharing(folder_ / "exports");
  EXPECT_EQ(Share(sharing, "city-3-2m41s.run", {1, 2, 3}),
            (std::pair<bool, std::string>{true, "Saved as " + (folder_ / "exports/city-3-2m41s.run").string()}));
  // A file of that name already there, or a link planted under the next name, is left alone.
  fs::create_symlink(folder_ / "elsewhere", folder_ / "exports/city-3-2m41s-2.run");
  EXPECT_EQ(Share(sharing, "city-3-2m41s.run", {4, 5}).second,
            "Saved as " + (folder_ / "exports/city-3-2m41s-3.run").string());
  EXPECT_EQ(FileBytes(folder_ / "exports/city-3-2m41s.run"), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(FileBytes(folder_ / "exports/city-3-2m41s-3.run"), (std::vector<uint8_t>{4, 5}));
  EXPECT_FALSE(fs::exists(folder_ / "elsewhere"));

  for (const char* name : {"", ".hidden", "../up.run", "a/b.run", "with space.run", "semi;colon"}) {
    const auto [shared, message] = Share(sharing, name, {1});
    EXPECT_FALSE(shared) << name;
    EXPECT_EQ(message, std::string("This can't be saved under the name \"") + name + "\"");
  }
  std::ofstream(folder_ / "a-file") << "in the way";
  engine::FolderSharing blocked(folder_ / "a-file" / "exports");
  const auto [shared, message] = Share(blocked, "city-1-0m10s.run", {1});
  EXPECT_FALSE(shared);
  EXPECT_EQ(message.rfind("Not saved: ", 0), 0u) << message;
}

TEST(ShownPath, WritesTheHomeFolderAsATilde) {
  const char* home = std::getenv("HOME");
  ASSERT_TRUE(home && *home);
  EXPECT_EQ(engine::ShownPath(fs::path(home) / ".local/share/bus-game/exports/a.run"),
            "~/.local/share/bus-game/exports/a.run");
  EXPECT_EQ(engine::ShownPath("/elsewhere/a.run"), "/elsewhere/a.run");
  EXPECT_EQ(engine::ShownPath(std::string(home) + "x/a.run"), std::string(home) + "x/a.run");
}

TEST(SharedRunName, NamesTheLevelAndTheWholeSecondsPlayed) {
  RunRecord run;
  run.start.mode = 0;
  run.start.level = 2;
  run.end.playSeconds = 161.9f;
  EXPECT_EQ(SharedRunName(run), "city-3-2m41s.run");
  run.start.mode = 1;
  run.start.level = 9;
  run.end.playSeconds = 5;
  EXPECT_EQ(SharedRunName(run), "offroad-10-0m05s.run");
}

game::ShareRunButton* RunningShareButton(engine::Engine& engine) {
  game::ShareRunButton* found = nullptr;
  engine.Tree().VisitRunning([&](engine::Object& object) {
    if (auto* button = object.GetComponent<game::ShareRunButton>(); button && button->Running()) found = button;
    return !found;
  });
  return found;
}

TEST_F(RunSharingTest, TheCompletedScreensButtonSavesTheRunJustPlayed) {
  Options options;
  options.memoryStore = true;
  options.dataDir = BUS_GAME_DATA_DIR;
  GameSession session(options, nullptr);
  RunKeeping keeping(session, folder_ / "runs");
  engine::Engine& engine = session.GetEngine();
  engine.Tree().LoadSceneNow("MainMenu");
  PlayLevel(session, {0, 0, 0}, 1.0f / 60, nullptr);
  game::ShareRunButton* button = RunningShareButton(engine);
  ASSERT_TRUE(button) << "the completed screen has no share button";

  // With no way to share (a front end that offers none), the screen says so.
  button->ShareRun();
  EXPECT_EQ(button->shareRunTxt->Value(), game::ShareRunButton::kNothingToShare);

  engine::FolderSharing sharing(folder_ / "exports");
  engine.SetSharing(&sharing);
  button->ShareRun();
  ASSERT_EQ(fs::exists(folder_ / "exports"), true);
  const fs::directory_entry shared = *fs::directory_iterator(folder_ / "exports");
  EXPECT_EQ(button->shareRunTxt->Value(), "Saved as " + shared.path().string());
  EXPECT_EQ(shared.path().filename().string().rfind("city-1-", 0), 0u) << shared.path();
  EXPECT_EQ(FileBytes(shared.path()), FileBytes(folder_ / "runs/city-1.last.run"));
}

}  // namespace
}  // namespace runner
