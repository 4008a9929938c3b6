// Both scenes build from the shipped data, every authored slot the game relies on is filled,
// every button reaches its operation, and each of the twenty levels sets itself up.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/assembly/RouteGuide.h"
#include "content/assembly/SceneRegistration.h"
#include "content/data/ContentLoader.h"
#include "frontend/MainMenuHandler.h"
#include "frontend/VehicleSelectionHandler.h"
#include "level/LevelControlling.h"
#include "level/LevelWiseControllingCity.h"
#include "platform/core/FieldWriter.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "state/AudioManagerMM.h"
#include "state/PlayerPrefsHandler.h"
#include "state/UiObjectController.h"

namespace content {
namespace {

/// Records which declared fields of a component are empty references.
struct EmptySlots : engine::FieldWriter {
  std::vector<std::string> empty;
  void Number(std::string_view, double) override {}
  void Flag(std::string_view, bool) override {}
  void String(std::string_view, std::string_view) override {}
  void Vector(std::string_view, engine::Vec3) override {}
  void ObjectRef(std::string_view name, const engine::Object* object) override { Note(name, object); }
  void ImageRef(std::string_view name, const engine::Image* image) override { Note(name, image); }
  void TextRef(std::string_view name, const engine::Text* text) override { Note(name, text); }
  void ButtonRef(std::string_view name, const engine::Object* object) override { Note(name, object); }
  void BeginList(std::string_view) override {}
  void EndList() override {}
  void Note(std::string_view name, const void* target) {
    if (!target) empty.emplace_back(name);
  }
};

class ContentScenes : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(RegisterScenes(engine, DefaultDataDir()), std::nullopt); }
  void Boot(std::string_view scene) {
    ASSERT_TRUE(engine.Tree().LoadSceneNow(scene));
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
  }
  game::PlayerPrefsHandler Prefs() { return game::PlayerPrefsHandler(engine.Prefs()); }
  std::set<std::string> BoundOperations() const {
    std::set<std::string> names;
    engine.Tree().VisitAll([&](engine::Object& object) {
      if (auto* button = object.GetComponent<engine::Button>())
        for (const auto* list : {&button->onClick, &button->onPointerDown, &button->onPointerUp})
          for (const engine::Binding& binding : *list)
            if (binding.target) names.insert(binding.QualifiedName());
    });
    return names;
  }

  engine::Engine engine;
};

TEST_F(ContentScenes, GamePlayFillsEverySlotOfTheHudRegistry) {
  Boot("GamePlay 1");
  auto* ui = game::UiObjectController::Instance(engine);
  ASSERT_NE(ui, nullptr);
  EmptySlots slots;
  ui->Describe(slots);
  EXPECT_TRUE(slots.empty.empty()) << "empty: " << ::testing::PrintToString(slots.empty);
  EXPECT_NE(ui->typingSound.Get(), nullptr);
  EXPECT_EQ(ui->objectiveText->Value().substr(0, 1), "H") << "the objective types into an empty label";
  EXPECT_FLOAT_EQ(ui->fuel->FillAmount(), 1.0f);
}

TEST_F(ContentScenes, GamePlayLevelControllerHasEveryLevelAndVehicle) {
  Boot("GamePlay 1");
  auto* controller = game::LevelControlling::Instance(engine);
  ASSERT_NE(controller, nullptr);
  EmptySlots slots;
  controller->Describe(slots);
  EXPECT_TRUE(slots.empty.empty()) << ::testing::PrintToString(slots.empty);
  EXPECT_EQ(controller->levelsContainerCity.size(), 10u);
  EXPECT_EQ(controller->levelsContainerOffroad.size(), 10u);
  const auto content = LoadContent(DefaultDataDir()).content;
  ASSERT_TRUE(content);
  EXPECT_EQ(controller->playerContainer.size(), content->vehicles.size());
  ASSERT_NE(controller->SelectedVehicleController(), nullptr);
  EXPECT_NE(controller->citySkyBoxMat, nullptr);
  EXPECT_NE(controller->driver->Tag(), "Player");
  EXPECT_EQ(controller->parkingPointObject->GetObject().Tag(), "Park");
}

TEST_F(ContentScenes, GamePlayBuildsOnlyThePlayedWorldAndLevel) {
  struct Case {
    int storedMode, storedLevel;
    int builtMode, builtLevel;  ///< -1: nothing built
  };
  // A stored level out of range plays the nearest level, as the controller repairs it.
  const Case cases[] = {{0, 3, 0, 3}, {1, 7, 1, 7}, {0, 42, 0, 9}, {1, -5, 1, 0}, {7, 2, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("stored mode " + std::to_string(c.storedMode) + " level " + std::to_string(c.storedLevel));
    Prefs().SetSelectedMode(c.storedMode);
    Prefs().SetSelectedLevel(c.storedLevel);
    Boot("GamePlay 1");
    auto* controller = game::LevelControlling::Instance(engine);
    ASSERT_NE(controller, nullptr);
    for (int mode = 0; mode < 2; ++mode) {
      const auto& levels = mode == 0 ? controller->levelsContainerCity : controller->levelsContainerOffroad;
      ASSERT_EQ(levels.size(), 10u);
      for (int level = 0; level < 10; ++level) {
        const engine::Object* root = levels[static_cast<size_t>(level)].Get();
        ASSERT_NE(root, nullptr) << "mode " << mode << " level " << level;
        const bool played = mode == c.builtMode && level == c.builtLevel;
        EXPECT_EQ(root->ChildCount() > 0, played) << "mode " << mode << " level " << level;
        EXPECT_EQ(root->ActiveInHierarchy(), played) << "mode " << mode << " level " << level;
      }
      // Only the played mode world has its ground, streets and edge.
      const engine::Object* world = mode == 0 ? controller->cityMode.Get() : controller->offRoadMode.Get();
      ASSERT_NE(world, nullptr);
      EXPECT_EQ(world->FindChild("Edge") != nullptr, mode == c.builtMode) << "mode " << mode;
    }
  }
}

TEST_F(ContentScenes, SoundSourcesAreNamedAfterTheirSlots) {
  Boot("GamePlay 1");
  game::AudioManagerMM* bank = game::AudioManagerMM::Bank(engine);
  ASSERT_NE(bank, nullptr);
  EXPECT_EQ(bank->doorOpen->GetObject().Name(), "doorOpen");
  EXPECT_EQ(bank->btnClickSound->GetObject().Name(), "btnClickSound");
  EXPECT_EQ(bank->hornClickSound->GetObject().Name(), "hornClickSound");
}

TEST_F(ContentScenes, GamePlayButtonsReachEveryInLevelOperation) {
  Boot("GamePlay 1");
  const auto bound = BoundOperations();
  for (const char* op :
       {"GameButtonController.PauseBtnPressed", "GameButtonController.ResumeBtnPressed",
        "GameButtonController.RestartBtnPressed", "GameButtonController.HomeBtnPressed",
        "GameButtonController.NextBtnPressed", "GameButtonController.OKBtnOPPressed",
        "GameButtonController.OkBtnNotEnoughCashP", "GameButtonController.OkBtnFuelUpgardeP",
        "GameButtonController.Later", "GameButtonController.RateNow", "GameButtonController.HornBtn",
        "GameButtonController.RadioButton", "FuelHandling.TenLiterFuelAdded", "FuelHandling.TwentyLiterFuelAdded",
        "FuelHandling.ThirtyLiterFuelAdded", "FuelHandling.SixtyLiterFuelAdded", "FuelHandling.EightyLiterFuelAdded",
        "FuelHandling.WatchVideoFuelAdded"})
    EXPECT_TRUE(bound.count(op)) << op;
}

TEST_F(ContentScenes, MainMenuStartsOnTheSplashWithEveryOperationBound) {
  Boot("MainMenu");
  auto* menu = game::MainMenuHandler::instance(engine).Get();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->splash->ActiveSelf());
  for (auto* panel : {&menu->mainMenuPanel, &menu->vehicleSelectionPanel, &menu->modeSelectionPanel,
                      &menu->levelSelectionPanel, &menu->exitPanel, &menu->settingPanel})
    EXPECT_FALSE((*panel)->ActiveSelf()) << (*panel)->Name();
  const auto bound = BoundOperations();
  for (const char* op : {"MainMenuHandler.StartBtnMMP",
                         "MainMenuHandler.ExitBtnMMP",
                         "MainMenuHandler.YesBtnExitPanel",
                         "MainMenuHandler.NotNowBtnExitPanel",
                         "MainMenuHandler.MoreGamesBtnMMP",
                         "MainMenuHandler.RateUsBtnMMP",
                         "MainMenuHandler.PrivacyPolicy",
                         "MainMenuHandler.FBbtn",
                         "MainMenuHandler.Youtubebtn",
                         "MainMenuHandler.SettingBtnClick",
                         "MainMenuHandler.OkBtnSettingPanel",
                         "MainMenuHandler.PlayBtnVSP",
                         "MainMenuHandler.BackBtnVSP",
                         "MainMenuHandler.BackBtnMSP",
                         "MainMenuHandler.BackBtnLSP",
                         "VehicleSelectionHandler.SelectedVehicle",
                         "VehicleSelectionHandler.NextVehicleBtn",
                         "VehicleSelectionHandler.PreviousVehicleBtn",
                         "VehicleSelectionHandler.BuySingleVehicleBtn",
                         "VehicleSelectionHandler.OKUnlockDialogBtn",
                         "VehicleSelectionHandler.WatchVideoFunc",
                         "VehicleSelectionHandler.PointerDownClick",
                         "VehicleSelectionHandler.PointerUpClick",
                         "ModeSelectionHandler.SelectedMode",
                         "ModeSelectionHandler.PlayBtn",
                         "LevelSelectionHandler.SelectLevel",
                         "LevelSelectionHandler.PlayBtnCLick",
                         "LevelSelectionHandler.AdCardLink",
                         "SceneLoader.TabToContinue",
                         "SettingPanel.MusicOnBtn",
                         "SettingPanel.MusicOffBtn",
                         "SettingPanel.SoundOnBtn",
                         "SettingPanel.SoundOffBtn",
                         "SettingPanel.SetMobileController",
                         "RandomAdsManaging.linkButtonClick"})
    EXPECT_TRUE(bound.count(op)) << op;
}

TEST_F(ContentScenes, ShowroomListsTheGameplayVehiclesInOrder) {
  Boot("MainMenu");
  auto* showroom = engine.Tree().FindObjectOfType<game::VehicleSelectionHandler>();
  engine.Tree().VisitAll([&](engine::Object& object) {
    if (!showroom) showroom = object.GetComponent<game::VehicleSelectionHandler>();
  });
  ASSERT_NE(showroom, nullptr);
  const auto content = LoadContent(DefaultDataDir()).content;
  ASSERT_TRUE(content);
  ASSERT_EQ(showroom->vehiclesArray.size(), content->vehicles.size());
  EXPECT_TRUE(showroom->vehiclesArray[0]->ActiveSelf());
  for (size_t v = 1; v < showroom->vehiclesArray.size(); ++v) EXPECT_FALSE(showroom->vehiclesArray[v]->ActiveSelf());
  EXPECT_EQ(showroom->vehiclesPrice.front(), 0);
  EXPECT_EQ(showroom->speedValue.size(), content->vehicles.size());
}

/// Every level of both modes switches itself on and places the bus, the driver and the passengers.
TEST_F(ContentScenes, EveryLevelSetsItselfUp) {
  const auto content = LoadContent(DefaultDataDir()).content;
  ASSERT_TRUE(content);
  for (int mode = 0; mode < 2; ++mode) {
    for (int level = 0; level < 10; ++level) {
      SCOPED_TRACE("mode " + std::to_string(mode) + " level " + std::to_string(level));
      Prefs().SetSelectedMode(mode);
      Prefs().SetSelectedLevel(level);
      Boot("GamePlay 1");
      const LevelData& data = (mode == 0 ? content->city : content->offroad)[level];
      auto* layout = game::LevelWiseControllingCity::Instance(engine);
      ASSERT_NE(layout, nullptr);
      EXPECT_TRUE(layout->GetObject().ActiveInHierarchy());
      EXPECT_EQ(layout->vehicleParkPos.size(), data.stops.size());
      auto* guide = layout->GetObject().GetComponent<RouteGuide>();
      ASSERT_NE(guide, nullptr);
      EXPECT_EQ(guide->legs.size(), data.stops.size());
      auto* bus = game::LevelControlling::Instance(engine)->SelectedVehicle();
      ASSERT_NE(bus, nullptr);
      EXPECT_LT(engine::Vec3::Distance(bus->GetTransform().Position(), data.start.position), 0.5f);
      EXPECT_LT(engine::Vec3::Distance(guide->DoorApproach(), data.start.position), 12.0f);
      for (size_t i = 0; i < layout->civilainsToPick.size(); ++i) {
        EXPECT_TRUE(layout->civilainsToPick[i]->ActiveSelf());
        EXPECT_LT(engine::Vec3::Distance(layout->civilainsToPick[i]->GetTransform().Position(),
                                         data.waitingPlaces[i].position),
                  0.01f);
      }
    }
  }
}

}  // namespace
}  // namespace content
