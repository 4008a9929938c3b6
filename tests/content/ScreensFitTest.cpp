// What the screens tell the player at a glance: refills and buses the balance cannot pay for
// look it (and still answer with the not-enough-coins notice), and the level grid stars the
// levels already completed.

#include <gtest/gtest.h>

#include "content/assembly/SceneRegistration.h"
#include "content/data/ContentLoader.h"
#include "frontend/LevelSelectionHandler.h"
#include "frontend/MainMenuHandler.h"
#include "platform/engine/Engine.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Widget.h"
#include "state/UiObjectController.h"

namespace content {
namespace {

class ScreensFit : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(RegisterScenes(engine_, DefaultDataDir()), std::nullopt); }
  void Boot(std::string_view scene) {
    ASSERT_TRUE(engine_.Tree().LoadSceneNow(scene));
    for (int i = 0; i < 3; ++i) engine_.Frame(1.0f / 60);
  }
  engine::Button& ButtonNamed(std::string_view name) {
    engine::Button* found = nullptr;
    engine_.Tree().VisitAll([&](engine::Object& object) {
      if (object.Name() == name && !found) found = object.GetComponent<engine::Button>();
    });
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  engine::Engine engine_;
};

TEST_F(ScreensFit, RefillsTheBalanceCannotPayForAreDimmedYetStillAnswer) {
  engine_.Prefs().SetIntQuietly("Coins", 3000);
  Boot("GamePlay 1");
  game::UiObjectController* ui = game::UiObjectController::Instance(engine_);
  ASSERT_NE(ui, nullptr);
  ui->fuelPanel->SetActive(true);
  const std::pair<const char*, bool> cases[] = {{"Fuel10Btn", false}, {"Fuel20Btn", false}, {"Fuel30Btn", true},
                                                {"Fuel60Btn", true},  {"Fuel80Btn", true},  {"FuelVideoBtn", false}};
  for (auto [name, dimmed] : cases) {
    EXPECT_EQ(ButtonNamed(name).dimmed, dimmed) << name;
    EXPECT_TRUE(ButtonNamed(name).Pressable()) << name;
  }
  ButtonNamed("Fuel80Btn").Click();
  EXPECT_TRUE(ui->notEnoughCashPanel->ActiveSelf()) << "the not-enough-coins path stays";
  // Over the offer, so nothing of the offer may show through its card.
  const engine::Object* card = ui->notEnoughCashPanel->FindChild("Card");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->GetComponent<engine::Widget>()->color.a, 1.0f);
}

TEST_F(ScreensFit, TheRefillOfferOpensFocusedOnTheFirstRefillTheBalancePaysElseOnTheVideo) {
  const std::pair<int, const char*> cases[] = {
      {0, "FuelVideoBtn"}, {1499, "FuelVideoBtn"}, {1500, "Fuel10Btn"}, {30000, "Fuel10Btn"}};
  for (auto [coins, focused] : cases) {
    engine_.Prefs().SetIntQuietly("Coins", coins);
    Boot("GamePlay 1");
    game::UiObjectController* ui = game::UiObjectController::Instance(engine_);
    ASSERT_NE(ui, nullptr);
    ui->objectivePanel->SetActive(false);
    ui->fuelPanel->SetActive(true);
    engine::Button* at = engine_.Focus().Focused();
    ASSERT_NE(at, nullptr) << coins << " coins";
    EXPECT_EQ(at->GetObject().Name(), focused) << coins << " coins";
  }
}

TEST_F(ScreensFit, TheEndScreensAndTheRatingPromptOpenFocusedOnTheWayOn) {
  using Panel = engine::Handle<engine::Object> game::UiObjectController::*;
  const std::pair<Panel, const char*> cases[] = {{&game::UiObjectController::levelCompletePanel, "NextBtn"},
                                                 {&game::UiObjectController::levelFailPanel, "RestartBtn"},
                                                 {&game::UiObjectController::timeUpPanel, "RestartBtn"},
                                                 {&game::UiObjectController::rateUsPanel, "LaterBtn"}};
  for (auto [panel, focused] : cases) {
    Boot("GamePlay 1");
    game::UiObjectController* ui = game::UiObjectController::Instance(engine_);
    ASSERT_NE(ui, nullptr);
    ui->objectivePanel->SetActive(false);
    (ui->*panel)->SetActive(true);
    engine::Button* at = engine_.Focus().Focused();
    ASSERT_NE(at, nullptr) << focused;
    EXPECT_EQ(at->GetObject().Name(), focused);
  }
}

TEST_F(ScreensFit, TheLevelGridStarsEveryLevelBelowTheHighestOpenOne) {
  engine_.Prefs().SetIntQuietly("SelectedMode", 0);
  engine_.Prefs().SetIntQuietly("UnlockedLevel0", 3);
  Boot("MainMenu");
  auto* menu = engine_.Tree().FindObjectOfType<game::MainMenuHandler>();
  ASSERT_NE(menu, nullptr);
  menu->levelSelectionPanel->SetActive(true);
  auto* grid = menu->levelSelectionPanel->GetComponent<game::LevelSelectionHandler>();
  ASSERT_NE(grid, nullptr);
  ASSERT_EQ(grid->completedMarks.size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(grid->completedMarks[i]->Shown(), i < 2) << "level " << i + 1;
    EXPECT_EQ(grid->levelsLockImages[i]->ActiveSelf(), i >= 3) << "level " << i + 1;
  }
}

}  // namespace
}  // namespace content
