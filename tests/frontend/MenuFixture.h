/*
 * Gives the frontend tests a menu they can boot, step frame by frame and restart. Restart()
 * creates the engine and registers the scene builders; Boot() loads the menu, which runs
 * BuildMenu() and fills scene_ with handles for the tests to use. Authored values are read during
 * that build, so changing them later has no effect on the booted scene. The store outlives each
 * engine, which lets a test check what survives closing the game, while the observer starts empty
 * after every restart.
 */
#pragma once
// A small menu scene built in C++: the sound bank, the advertising start-up, the main menu with
// its panels, the showroom and its turntable, the mode and level screens, the loading screen,
// the settings panel and the cross-promotion button. Tests change the authored lists before
// booting, and restart the game with a new engine on the same store.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/AdvertisingStartup.h"
#include "frontend/CameraRotationHandler.h"
#include "frontend/LevelSelectionHandler.h"
#include "frontend/MainMenuHandler.h"
#include "frontend/ModeSelectionHandler.h"
#include "frontend/RandomAdsManaging.h"
#include "frontend/SceneLoader.h"
#include "frontend/SettingPanel.h"
#include "frontend/VehicleSelectionHandler.h"
#include "platform/ads/AdsService.h"
#include "platform/assets/AssetTable.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"
#include "platform/store/MemoryStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/ShineEffect.h"
#include "state/AudioManagerMM.h"
#include "state/PlayerPrefsHandler.h"
#include "support/RecordingObserver.h"

namespace game::testing {

using MenuObserver = RecordingObserver;

// Tests derive from this class and reach the game through scene_, E() and observer_. Every test
// gets its own fixture, so neither the store nor the authored values carry over between tests.
class MenuFixture : public ::testing::Test {
 protected:
  // Authored content; change before Boot().
  std::vector<int> prices{0, 100, 300};
  // The four value lists are matched to vehicles by index, as the prices are: entry 1 of each
  // belongs to vehicle1.
  std::vector<float> speeds{0.2f, 0.5f, 0.9f};
  std::vector<float> accelerations{0.3f, 0.6f, 0.8f};
  std::vector<float> brakings{0.4f, 0.5f, 0.7f};
  std::vector<float> handlings{0.5f, 0.6f, 0.6f};
  // Kept apart from the lengths of the lists above, so a test can have more vehicles than prices
  // or values, or fewer.
  int vehicleCount = 3;
  int levelButtons = 10;
  int levelArrayEntries = 10;  ///< length of the lock, outline and shine lists
  // The clips are named menu0, menu1 and so on; 0 leaves the menu with an empty list.
  int menuTracks = 2;
  std::vector<std::string> promImages{"prom0", "prom1", "prom2", "prom3"};
  float cameraSpeed = 10;
  // When false, the loading screen is still built but gets no SceneLoader, and neither the level
  // screen nor scene_ is given one.
  bool buildLoader = true;

  // The first engine is made here with the default seed, so a test that changes the seed has to
  // call Restart() before Boot(). The other authored values need only be set before Boot().
  MenuFixture() { Restart(); }

  /// A new engine on the same store: what the game sees after the app is closed and reopened.
  void Restart() {
    // The old engine holds pointers to the store and the observer, so it is destroyed before the
    // observer is reset. Whatever it reports while closing is then wiped along with the old
    // record.
    engine_.reset();
    observer_ = MenuObserver{};
    engine::EngineSettings settings;
    settings.store = &store_;
    settings.observer = &observer_;
    settings.seed = seed;
    engine_ = std::make_unique<engine::Engine>(settings);
    // The builder runs when the scene is loaded, not here, and reads the fixture's members through
    // this at that moment.
    engine_->Tree().Scenes().Register("MainMenu", [this](engine::Engine& e) { return BuildMenu(e); });
    // A level with a single object is enough for the loader tests, which check only that this
    // scene becomes the active one.
    engine_->Tree().Scenes().Register("GamePlay 1", [](engine::Engine& e) {
      e.Tree().CreateObject("Level");
      return std::optional<std::string>();
    });
  }

  // The ASSERT leaves Boot() alone, not the calling test. The one frame that follows lasts 10 ms
  // and counts towards later waits: Boot() and Seconds(1.4) make 141 frames.
  void Boot() {
    ASSERT_TRUE(engine_->Tree().LoadSceneNow("MainMenu"));
    Frames(1);
  }
  void Frames(int count, float fps = 100) {
    for (int i = 0; i < count; ++i) engine_->Frame(1.0f / fps);
  }
  // Adding 0.5 rounds to the nearest frame, so a product that falls just short of a whole number
  // does not lose one: 1.6 * 100 + 0.5 = 160.5 gives 160 frames.
  void Seconds(double seconds, float fps = 100) { Frames(static_cast<int>(seconds * fps + 0.5), fps); }

  engine::Engine& E() { return *engine_; }
  PlayerPrefsHandler Prefs() { return PlayerPrefsHandler(engine_->Prefs()); }
  // Writes to the store itself, past the engine's preferences. Tests call it before Boot() so that
  // the menu starts with the value.
  void Store(std::string_view key, int32_t value) { store_.Write(key, value); }
  // True only when the object and its parents are on; a null handle counts as off.
  static bool On(const engine::Handle<engine::Object>& object) { return object && object->ActiveInHierarchy(); }
  // Looks at the object's own switch alone, so an image can count as on while the panel around it
  // is closed.
  static bool ObjectOn(const engine::Handle<engine::Image>& image) { return image && image->GetObject().ActiveSelf(); }
  // A null handle gives false, but a valid one must point to an object that has a Button.
  static bool Interactable(const engine::Handle<engine::Object>& object) {
    return object && object->GetComponent<engine::Button>()->interactable;
  }

  // Components and objects of the last built menu scene.
  struct Scene {
    // BuildMenu() sets these anew for each scene. Restart() does not clear them, so after it they
    // must not be used until Boot() has run.
    engine::Handle<MainMenuHandler> menu;
    engine::Handle<VehicleSelectionHandler> showroom;
    engine::Handle<CameraRotationHandler> turntable;
    engine::Handle<ModeSelectionHandler> mode;
    engine::Handle<LevelSelectionHandler> levels;
    engine::Handle<SceneLoader> loader;
    engine::Handle<SettingPanel> settings;
    engine::Handle<RandomAdsManaging> promo;
    engine::Handle<engine::Object> loadingScreen;
    engine::Handle<engine::Object> musicContainer;
  } scene_;

  // Read only in Restart(); a change takes effect with the next engine.
  uint64_t seed = 7;
  engine::MemoryStore store_;
  MenuObserver observer_;
  // Declared after the store and the observer so that it is destroyed before them, since it keeps
  // pointers to both.
  std::unique_ptr<engine::Engine> engine_;

 private:
  // A null parent makes a root object. The switch is set before the callers add components, so a
  // component on a node made with on = false is added to an object that is already off.
  static engine::Object& Node(engine::Engine& e, engine::Object* parent, std::string name, bool on = true) {
    engine::Object& object = e.Tree().CreateObject(std::move(name), parent);
    object.SetActive(on);
    return object;
  }
  static engine::Handle<engine::Object> ButtonNode(engine::Engine& e, engine::Object& parent, std::string name,
                                                   bool on = true) {
    engine::Object& object = Node(e, &parent, std::move(name), on);
    object.AddComponent<engine::Button>();
    return &object;
  }
  static engine::Handle<engine::Image> Picture(engine::Engine& e, engine::Object& parent, std::string name,
                                               bool on = true) {
    return &Node(e, &parent, std::move(name), on).AddComponent<engine::Image>();
  }
  static engine::Handle<engine::Text> Label(engine::Engine& e, engine::Object& parent, std::string name) {
    return &Node(e, &parent, std::move(name)).AddComponent<engine::Text>();
  }
  // The name serves twice, for the object and for its clip, which is why it is copied into Node()
  // rather than moved. Tests count plays by this same name.
  static engine::Handle<engine::AudioSource> Source(engine::Engine& e, engine::Object& parent, std::string name) {
    engine::Object& object = Node(e, &parent, name);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.clip = e.Assets().ClipNamed(name);
    return &source;
  }

  // The order matters in places: the music container must exist before BuildSettings() hands it to
  // the settings panel, and the main menu panel before BuildPromo() puts its button there. An
  // empty result reports that the scene was built.
  std::optional<std::string> BuildMenu(engine::Engine& e) {
    BuildBank(e);
    Node(e, nullptr, "Ads").AddComponent<AdvertisingStartup>();
    engine::Object& canvas = Node(e, nullptr, "Canvas");
    auto& menu = canvas.AddComponent<MainMenuHandler>();
    scene_.menu = &menu;
    scene_.musicContainer = &Node(e, &canvas, "musicContainerMM");
    menu.radioMusicSource = Source(e, *scene_.musicContainer, "radioMusicSource");
    // The menu music starts whenever its container is switched on (the settings rely on it).
    menu.radioMusicSource->loop = true;
    for (int i = 0; i < menuTracks; ++i)
      menu.radioMusicClip.push_back(e.Assets().ClipNamed("menu" + std::to_string(i)));
    // The splash is the one screen that starts on; the main menu's two panels stay off until it
    // ends.
    menu.splash = &Node(e, &canvas, "splash");
    menu.mainMenuPanel = &Node(e, &canvas, "mainMenuPanel", false);
    // A root object rather than a child of the canvas, so it does not follow the 2D panel and has
    // to be switched separately. The showroom's 3D panel is built the same way.
    menu.mainMenu3DPanel = &Node(e, nullptr, "mainMenu3DPanel", false);
    menu.exitPanel = &Node(e, &canvas, "exitPanel", false);
    BuildPromo(e, *menu.mainMenuPanel);
    BuildShowroom(e, canvas, menu);
    BuildModeScreen(e, canvas, menu);
    BuildLevelScreen(e, canvas, menu);
    BuildSettings(e, canvas, menu);
    return std::nullopt;
  }

  void BuildBank(engine::Engine& e) {
    engine::Object& root = Node(e, nullptr, "SoundBank");
    auto& bank = root.AddComponent<AudioManagerMM>();
    bank.btnClickSound = Source(e, root, "btnClickSound");
    bank.unlockTruckSound = Source(e, root, "unlockTruckSound");
  }

  void BuildPromo(engine::Engine& e, engine::Object& panel) {
    engine::Object& button = Node(e, &panel, "randomImage");
    button.AddComponent<engine::Image>();
    button.AddComponent<engine::Button>();
    auto& promo = button.AddComponent<RandomAdsManaging>();
    promo.promImages = promImages;
    // The button is its own picture: Image, Button and the promotion component share one object.
    promo.randomImage = &button;
    scene_.promo = &promo;
  }

  void BuildShowroom(engine::Engine& e, engine::Object& canvas, MainMenuHandler& menu) {
    menu.vehicleSelectionPanel = &Node(e, &canvas, "vehicleSelectionPanel", false);
    menu.vehicleSelection3DPanel = &Node(e, nullptr, "vehicleSelection3DPanel", false);
    engine::Object& panel = *menu.vehicleSelectionPanel;
    // The handler sits on the panel it controls, which starts off. The mode, level and settings
    // screens follow the same pattern.
    auto& showroom = panel.AddComponent<VehicleSelectionHandler>();
    for (int i = 0; i < vehicleCount; ++i)
      showroom.vehiclesArray.push_back(
          &Node(e, menu.vehicleSelection3DPanel.Get(), "vehicle" + std::to_string(i), i == 0));
    showroom.nextVehicleBtn = ButtonNode(e, panel, "nextVehicleBtn");
    showroom.prevVehicleBtn = ButtonNode(e, panel, "prevVehicleBtn");
    showroom.buyBtn = ButtonNode(e, panel, "buyBtn", false);
    showroom.playBtn = ButtonNode(e, panel, "playBtn");
    showroom.unlockVehicleDialog = &Node(e, &panel, "unlockVehicleDialog", false);
    showroom.vehicleObjectP = &Node(e, &panel, "vehicleObjectP");
    showroom.conectionError = &Node(e, &panel, "conectionError", false);
    showroom.coinsTxt = Label(e, panel, "coinsTxt");
    showroom.vehiclePriceTxt = Label(e, panel, "vehiclePriceTxt");
    // The lists are copied whole, whatever the number of vehicles, so a mismatch set by a test
    // reaches the showroom unchanged.
    showroom.vehiclesPrice = prices;
    showroom.lockImg = Picture(e, panel, "lockImg");
    showroom.speedImg = Picture(e, panel, "speedImg");
    showroom.accelerationImg = Picture(e, panel, "accelerationImg");
    showroom.brakingImg = Picture(e, panel, "brakingImg");
    showroom.handlingImg = Picture(e, panel, "handlingImg");
    showroom.particlesEffect = &Node(e, &panel, "particlesEffect", false);
    showroom.speedValue = speeds;
    showroom.accelerationValue = accelerations;
    showroom.brakingValue = brakings;
    showroom.handlingValue = handlings;
    scene_.showroom = &showroom;

    engine::Object& stage = *menu.vehicleSelection3DPanel;
    // The turntable sits on the 3D stage together with its pivot and target, so closing the stage
    // switches off all three.
    auto& turntable = stage.AddComponent<CameraRotationHandler>();
    turntable.cameraParentPivot = &Node(e, &stage, "cameraParentPivot").GetTransform();
    turntable.targetObject = &Node(e, &stage, "targetObject").GetTransform();
    turntable.cameraSpeed = cameraSpeed;
    scene_.turntable = &turntable;
  }

  void BuildModeScreen(engine::Engine& e, engine::Object& canvas, MainMenuHandler& menu) {
    menu.modeSelectionPanel = &Node(e, &canvas, "modeSelectionPanel", false);
    auto& mode = menu.modeSelectionPanel->AddComponent<ModeSelectionHandler>();
    // The play button and both outlines start off, so one that is seen on later was switched on by
    // the game.
    mode.playBtn = ButtonNode(e, *menu.modeSelectionPanel, "playBtn", false);
    mode.cityOutline = Picture(e, *menu.modeSelectionPanel, "cityOutline", false);
    mode.offroadOutline = Picture(e, *menu.modeSelectionPanel, "offroadOutline", false);
    scene_.mode = &mode;
  }

  void BuildLevelScreen(engine::Engine& e, engine::Object& canvas, MainMenuHandler& menu) {
    menu.levelSelectionPanel = &Node(e, &canvas, "levelSelectionPanel", false);
    engine::Object& panel = *menu.levelSelectionPanel;
    auto& levels = panel.AddComponent<LevelSelectionHandler>();
    for (int i = 0; i < levelButtons; ++i) {
      engine::Handle<engine::Object> button = ButtonNode(e, panel, "level" + std::to_string(i));
      // Buttons start locked, so a level that can be pressed has been opened by the level screen
      // and not by the scene.
      button->GetComponent<engine::Button>()->interactable = false;
      levels.levelsArrayBtn.push_back(button);
    }
    for (int i = 0; i < levelArrayEntries; ++i) {
      // Entries beyond the last button hang on the panel instead: with 10 buttons and 12 entries,
      // entries 10 and 11 do. With fewer entries than buttons, the last buttons get no lock,
      // outline or shine.
      engine::Object& button = i < levelButtons ? *levels.levelsArrayBtn[i] : panel;
      levels.levelsLockImages.push_back(&Node(e, &button, "lock"));
      engine::Object& outline = Node(e, &button, "outline", false);
      levels.outlineImages.push_back(&outline);
      auto& shine = outline.AddComponent<engine::ShineEffect>();
      // The shine is disabled on its own besides its outline object being off, so showing the
      // outline does not by itself enable the effect.
      shine.SetEnabled(false);
      levels.selectedLevelShiny.push_back(&shine);
    }
    levels.playBtn = ButtonNode(e, panel, "playBtn", false);
    levels.coinsTxt = Label(e, panel, "coinsTxt");
    // A child of the canvas, not of the level panel, so it can stay visible when that panel is
    // closed.
    levels.loadingScreen = &Node(e, &canvas, "loadingScreen", false);
    scene_.levels = &levels;
    scene_.loadingScreen = levels.loadingScreen;
    if (buildLoader) BuildLoader(e, *levels.loadingScreen, levels);
  }

  void BuildLoader(engine::Engine& e, engine::Object& screen, LevelSelectionHandler& levels) {
    auto& loader = screen.AddComponent<SceneLoader>();
    loader.fillImageBar = Picture(e, screen, "fillImageBar");
    // The loader adds progress to the bar, so the bar has to start empty.
    loader.fillImageBar->SetFillAmount(0);
    loader.tapToContinueBtn = ButtonNode(e, screen, "tapToContinueBtn", false);
    loader.offroadBG = Picture(e, screen, "offroadBG", false);
    loader.cityBG = Picture(e, screen, "cityBG", false);
    loader.offroadTapPos = &Node(e, &screen, "offroadTapPos").GetTransform();
    // The two tap positions differ from each other and from the origin, so a test can tell city,
    // off-road and an unmoved button apart.
    loader.offroadTapPos->SetPosition({900, 600, 0});
    loader.cityTapPos = &Node(e, &screen, "cityTapPos").GetTransform();
    loader.cityTapPos->SetPosition({300, 620, 0});
    levels.loadingScene = &loader;
    scene_.loader = &loader;
  }

  void BuildSettings(engine::Engine& e, engine::Object& canvas, MainMenuHandler& menu) {
    menu.settingPanel = &Node(e, &canvas, "settingPanel", false);
    auto& settings = menu.settingPanel->AddComponent<SettingPanel>();
    settings.musicOff = Picture(e, *menu.settingPanel, "musicOff");
    settings.soundOff = Picture(e, *menu.settingPanel, "soundOff");
    settings.ghostOn = Picture(e, *menu.settingPanel, "ghostOn");
    // This is the very object that holds the menu's music source, so switching it from the
    // settings stops or starts the menu music.
    settings.musicContainerMM = scene_.musicContainer;
    scene_.settings = &settings;
  }
};

}  // namespace game::testing
