// A click on the window presses the button drawn on top at that point, as the player sees it.

#include <optional>
#include <string>
#include <vector>

#include "desktop/DesktopFixture.h"
#include "desktop/InputMapper.h"
#include "level/LevelControlling.h"
#include "platform/ads/AdsService.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Widget.h"
#include "render/UiLayout.h"
#include "state/PlayerPrefsHandler.h"
#include "state/UiObjectController.h"

namespace desktop::testing {
namespace {

/// Records the operations its buttons call.
class PressProbe : public engine::Behaviour {
 public:
  std::string_view ClassName() const override { return "PressProbe"; }
  engine::CallResult Call(std::string_view operation, const engine::Args&) override {
    calls.emplace_back(operation);
    return engine::CallResult::Done;
  }
  std::vector<std::string> calls;
};

engine::Button& AddButton(engine::Engine& engine, engine::Object& parent, PressProbe& probe, std::string name, float x,
                          float y, bool interactable) {
  engine::Object& object = engine.Tree().CreateObject(name, &parent);
  auto& widget = object.AddComponent<engine::Widget>();
  widget.x = x, widget.y = y, widget.width = 200, widget.height = 100;
  auto& button = object.AddComponent<engine::Button>();
  button.interactable = interactable;
  button.onClick.push_back({engine::Handle<engine::Component>(&probe), name, {}});
  return button;
}

class DesktopInputTest : public DesktopFixture {
 protected:
  void SetUp() override {
    DesktopFixture::SetUp();
    if (IsSkipped()) return;
    engine::Engine& engine = game_->Session().GetEngine();
    engine.Tree().Scenes().Register("PressProbeScene", [this](engine::Engine& built) {
      engine::Object& canvas = built.Tree().CreateObject("Canvas");
      probe_ = &canvas.AddComponent<PressProbe>();
      // Drawn in tree order: "Upper" over "Lower" where they overlap; "Disabled" on top of both.
      AddButton(built, canvas, *probe_, "Lower", 100, 100, true);
      AddButton(built, canvas, *probe_, "Upper", 200, 150, true);
      AddButton(built, canvas, *probe_, "Disabled", 800, 400, false);
      AddButton(built, canvas, *probe_, "Leave", 400, 500, true).action = engine::ButtonAction::kBack;
      return std::optional<std::string>();
    });
    ASSERT_TRUE(engine.Tree().LoadSceneNow("PressProbeScene"));
    game_->AdvanceFrame();
  }
  PressProbe* probe_ = nullptr;
};

TEST_F(DesktopInputTest, ClickPressesTheTopmostPressableButtonUnderThePoint) {
  struct Case {
    float x, y;
    std::vector<std::string> expected;
  } cases[] = {
      {150, 120, {"Lower"}},  // only the lower one there
      {250, 180, {"Upper"}},  // the overlap: the later one is on top
      {900, 450, {}},         // a button that is not interactable takes no press
      {1200, 700, {}},        // empty screen
  };
  for (const Case& c : cases) {
    probe_->calls.clear();
    ClickAt(c.x, c.y);
    EXPECT_EQ(probe_->calls, c.expected) << "at " << c.x << "," << c.y;
  }
}

TEST_F(DesktopInputTest, ReleasingAwayFromTheButtonIsNoClick) {
  engine::Engine& engine = game_->Session().GetEngine();
  InputMapper& devices = game_->Devices();
  devices.PointerDown(engine, game_->Layout().ToWindow({150, 120}));
  devices.PointerMove(engine, game_->Layout().ToWindow({1200, 700}));
  devices.PointerUp(engine);
  EXPECT_TRUE(probe_->calls.empty());
}

TEST_F(DesktopInputTest, KeysAndPadButtonsMoveTheFocusPressAndGoBack) {
  auto push = [&](SDL_Event event) {
    SDL_PushEvent(&event);
    game_->AdvanceFrame();
  };
  auto key = [&](SDL_Scancode code) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event event{};
      event.type = type;
      event.key.keysym.scancode = code;
      push(event);
    }
  };
  auto pad = [&](SDL_GameControllerButton button) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.button = static_cast<Uint8>(button);
    push(event);
  };
  key(SDL_SCANCODE_RIGHT);  // from Lower to Upper
  key(SDL_SCANCODE_RETURN);
  pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  pad(SDL_CONTROLLER_BUTTON_A);
  key(SDL_SCANCODE_ESCAPE);
  pad(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(probe_->calls, (std::vector<std::string>{"Upper", "Lower", "Leave", "Leave"}));
  EXPECT_TRUE(game_->Session().GetEngine().Focus().Shown());
  ClickAt(1200, 700);
  EXPECT_FALSE(game_->Session().GetEngine().Focus().Shown()) << "a pointer hides the focus again";
}

TEST_F(DesktopInputTest, AnAdvertCardClosesAtOnceByGoingBackAndTakesThePressesMeanwhile) {
  engine::Engine& engine = game_->Session().GetEngine();
  engine.Ads().Tick(engine::AdsService::kFirstInterstitialSeconds);
  for (SDL_GameControllerButton closer : {SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_INVALID}) {
    engine.Ads().Tick(engine::AdsService::kInterstitialGapSeconds);
    engine.Ads().ShowInterstitial(engine::AdNetwork::kAdMob);
    game_->AdvanceFrame();
    ASSERT_TRUE(game_->Adverts().CardShowing());
    ClickAt(150, 120);  // over the card: the button under it takes nothing
    SDL_Event event{};
    if (closer == SDL_CONTROLLER_BUTTON_INVALID) {
      event.type = SDL_KEYDOWN;
      event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    } else {
      event.type = SDL_CONTROLLERBUTTONDOWN;
      event.cbutton.button = static_cast<Uint8>(closer);
    }
    SDL_PushEvent(&event);
    game_->AdvanceFrame();
    EXPECT_FALSE(game_->Adverts().CardShowing());
  }
  EXPECT_TRUE(probe_->calls.empty()) << "closing the card went back no further";
  EXPECT_EQ(engine.Ads().ShownInterstitialCount(), 2);
}

// A level being driven, in the real gameplay scene: the objective read, the controls up.
class DesktopEndOfRunKeysTest : public DesktopFixture {
 protected:
  void StartDriving() {
    ASSERT_TRUE(Engine().Tree().LoadSceneNow("GamePlay 1"));
    game_->AdvanceFrame();
    game::UiObjectController* ui = game::UiObjectController::Instance(Engine());
    ASSERT_NE(ui, nullptr);
    ui->objectivePanel->SetActive(false);
    ui->gamePlayControlsPanel->SetActive(true);
    game_->AdvanceFrame();
  }
  engine::Engine& Engine() { return game_->Session().GetEngine(); }
  void Key(SDL_Scancode code, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = code;
    SDL_PushEvent(&event);
    game_->AdvanceFrame();
  }
  bool PanelUp(std::string_view name) {
    const engine::Object* panel = Engine().Tree().Find(name);
    return panel && panel->ActiveInHierarchy();
  }
};

TEST_F(DesktopEndOfRunKeysTest, ABrakeKeyHeldAsTheRunEndsLeavesTheEndScreenUpAndANewPressTakesTheWayOn) {
  struct Case {
    const char* panel;
    void (*end)(game::LevelControlling&);
    int levelAfterThePress;  ///< Next goes on to level 1, Restart plays level 0 again
  } cases[] = {
      {"levelFailPanel", [](game::LevelControlling& level) { level.LevelFailed(game::FailCause::Water); }, 0},
      {"levelCompletePanel", [](game::LevelControlling& level) { level.LevelCompleted(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    StartDriving();
    Key(SDL_SCANCODE_SPACE, true);  // braking hard into the end
    game::LevelControlling* level = game::LevelControlling::Instance(Engine());
    ASSERT_NE(level, nullptr);
    c.end(*level);
    for (int i = 0; i < 5; ++i) game_->AdvanceFrame();
    Key(SDL_SCANCODE_SPACE, false);
    for (int i = 0; i < 5; ++i) game_->AdvanceFrame();
    EXPECT_TRUE(PanelUp(c.panel)) << "the held brake pressed nothing";
    EXPECT_EQ(Engine().Tree().ActiveSceneName(), "GamePlay 1");

    Key(SDL_SCANCODE_SPACE, true);
    Key(SDL_SCANCODE_SPACE, false);
    for (int i = 0; i < 3; ++i) game_->AdvanceFrame();
    EXPECT_EQ(Engine().Tree().ActiveSceneName(), "GamePlay 1") << "not home";
    EXPECT_FALSE(PanelUp(c.panel)) << "a new level run";
    EXPECT_EQ(game::PlayerPrefsHandler(Engine().Prefs()).SelectedLevel(), c.levelAfterThePress);
  }
}

TEST(UiLayoutTest, LetterboxKeepsTheReferenceAspectAndMapsBothWays) {
  struct Case {
    int width, height;
    float scale, originX, originY;
  } cases[] = {{1280, 720, 1, 0, 0}, {2560, 1440, 2, 0, 0}, {1280, 1024, 1, 0, 152}, {1920, 720, 1, 320, 0}};
  for (const Case& c : cases) {
    render::UiLayout layout;
    layout.SetWindowSize(c.width, c.height);
    EXPECT_FLOAT_EQ(layout.Scale(), c.scale);
    EXPECT_FLOAT_EQ(layout.Origin().x, c.originX);
    EXPECT_FLOAT_EQ(layout.Origin().y, c.originY);
    engine::Vec2 back = layout.ToReference(layout.ToWindow({640, 360}));
    EXPECT_FLOAT_EQ(back.x, 640);
    EXPECT_FLOAT_EQ(back.y, 360);
  }
}

}  // namespace
}  // namespace desktop::testing
