// The desktop draws the ghost of a level's best run beside the player: once the level has been
// completed and kept, starting it again puts the ghost's bus in the picture and on the map, and
// it follows that bus as it drives off; with the settings' switch off the next level start has
// no ghost, and switched on again it has one.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "desktop/DesktopFixture.h"

namespace desktop::testing {
namespace {

namespace fs = std::filesystem;

/// The built-in player completes off-road level 2 (the shortest) from its start.
constexpr const char* kCompleteLevel =
    "store UnlockedLevel1 2\nstore SelectedMode 1\nstore SelectedLevelSelectedMode 1\n"
    "boot GamePlay 1\nseconds 1\nclick OKBtnOPPressed\nautopilot on\n"
    "until active path=Canvas/levelCompletePanel value=true timeout 600\nautopilot off\n";

class DesktopGhost : public DesktopFixture {
 protected:
  void SetUp() override {
    DesktopFixture::SetUp();
    if (IsSkipped()) return;
    runs_ = fs::path(::testing::TempDir()) / ("bus-desktop-ghost-" + std::to_string(getpid()));
    fs::remove_all(runs_);
    runner::Options options;
    options.memoryStore = true;
    options.runsDir = runs_.string();
    options.dataDir = BUS_GAME_SOURCE_DIR "/data";
    std::string error;
    game_ = std::make_unique<DesktopGame>(options, *window_, nullptr);
    ASSERT_TRUE(game_->Create(error)) << error;
  }
  void TearDown() override {
    DesktopFixture::TearDown();
    if (!runs_.empty()) fs::remove_all(runs_);
  }
  /// Runs `script` drawing only now and then, then draws one frame.
  void Play(const std::string& script) {
    game_->SetScriptDrawInterval(600);
    ASSERT_EQ(game_->RunScript(script), 0) << script;
    game_->SetScriptDrawInterval(1);
    ASSERT_EQ(game_->RunScript("frames 1\n"), 0);
  }
  const render::GhostDraws& Ghosts() const { return game_->World().Ghosts(); }

  fs::path runs_;
};

TEST_F(DesktopGhost, DrivesBesideThePlayerOnALevelWithABestAndNotWhenSwitchedOff) {
  Play(kCompleteLevel);
  ASSERT_TRUE(fs::exists(runs_ / "offroad-2.best.run")) << "the completed run is kept";
  EXPECT_TRUE(Ghosts().Marks().empty()) << "no ghost on the level's first play";

  Play("click RestartBtnPressed\nuntil ghost action=start timeout 60\nseconds 1\nclick OKBtnOPPressed\nseconds 1\n");
  ASSERT_EQ(Ghosts().Marks().size(), 1u);
  EXPECT_GT(Ghosts().Meshes().size(), 20u);
  const engine::Vec3 parked = Ghosts().Marks()[0].position;
  // The player stands on foot while the ghost boards and drives off.
  Play("seconds 15\n");
  ASSERT_EQ(Ghosts().Marks().size(), 1u);
  const engine::Vec3 driven = Ghosts().Marks()[0].position;
  EXPECT_GT((driven - parked).Length(), 10) << "the drawn ghost follows its bus";

  Play("store GhostRunShown 0\nboot GamePlay 1\nseconds 2\n");
  EXPECT_TRUE(Ghosts().Marks().empty());
  EXPECT_TRUE(Ghosts().Meshes().empty());
  Play("store GhostRunShown 1\nboot GamePlay 1\nseconds 2\n");
  EXPECT_EQ(Ghosts().Marks().size(), 1u);
}

}  // namespace
}  // namespace desktop::testing
