/*
 * Builds the scenes that the level tests run in and gives the tests short ways to set, step and
 * inspect them. The constructor registers a builder for each scene name, and loading a scene runs
 * its builder, so fields such as authoredFuelFill have to be set before the load. Each gameplay
 * build refills scene_ with handles to the new objects. The stored values and the observer's
 * counts belong to the fixture and carry over from one load to the next within a test.
 */
#pragma once
// A tiny gameplay scene: a sound bank with named sources, a HUD registry with its panels,
// the radio, the countdown, the buttons, the refill offer, and a level controller with two
// levels per mode and two vehicles (rigid body, vehicle controller, bus). Tests set stored
// values, boot the scene and step whole frames.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "bus/PlayerHandler.h"
#include "level/FuelHandling.h"
#include "level/GameButtonController.h"
#include "level/LevelControlling.h"
#include "level/LevelWiseControllingCity.h"
#include "level/TimeUPHandler.h"
#include "platform/ads/AdsService.h"
#include "platform/assets/AssetTable.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/vehicle/VehicleController.h"
#include "state/AudioManagerMM.h"
#include "state/AudioManagerRadio.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SceneRefs.h"
#include "state/UiObjectController.h"
#include "support/RecordingObserver.h"
#include "world/PassengerController.h"

namespace game::testing {

// The test files use this class under their own suite names. GoogleTest makes a new fixture for
// each test, so stored values and recorded events start afresh there.
class LevelFixture : public ::testing::Test {
 protected:
  // Far fewer than the ten levels the game can store, so a test that picks a higher level must not
  // index the level lists with it.
  static constexpr int kLevelsPerMode = 2;
  static constexpr int kVehicles = 2;

  // The builders capture this and run at load time, not here, so they see whatever the test has
  // set on the fixture by then.
  LevelFixture() : engine_(Settings()) {
    engine_.Tree().Scenes().Register("GamePlay 1", [this](engine::Engine& e) { return BuildGameplay(e); });
    engine_.Tree().Scenes().Register("MainMenu", [this](engine::Engine& e) { return BuildMenu(e); });
  }

  // Runs while engine_ is still being constructed, so it may touch only members declared before
  // engine_.
  engine::EngineSettings Settings() {
    engine::EngineSettings settings;
    settings.store = &store_;
    settings.observer = &observer_;
    return settings;
  }

  PlayerPrefsHandler Prefs() { return PlayerPrefsHandler(engine_.Prefs()); }
  // Choices that the scene reads at its start have to be stored before the load; those read on a
  // button press can be changed while the scene runs.
  void Store(std::string_view key, int32_t value) { engine_.Prefs().SetIntQuietly(key, value); }

  /// Loads the gameplay scene and runs its first frame.
  void Boot(float fps = 100) {
    // A failed ASSERT returns from Boot alone, and the calling test carries on. Loops over cases
    // therefore load the scene in the test body, where the ASSERT ends the test.
    ASSERT_TRUE(engine_.Tree().LoadSceneNow("GamePlay 1"));
    Frames(1, fps);
  }
  void Frames(int count, float fps = 100) {
    for (int i = 0; i < count; ++i) engine_.Frame(1.0f / fps);
  }
  /// Frames of game time at the current time scale (headless real time = game time at scale 1).
  void Seconds(double seconds, float fps = 100) { Frames(static_cast<int>(std::lround(seconds * fps)), fps); }

  // This and the next two follow the current instance without a null check, so a gameplay scene
  // has to be loaded. A reload replaces the objects, so fetch them again instead of keeping the
  // reference.
  UiObjectController& Ui() { return *UiObjectController::Instance(engine_); }
  LevelControlling& Controller() { return *LevelControlling::Instance(engine_); }
  engine::VehicleController& Tank() { return *Controller().SelectedVehicleController(); }
  // An empty handle or one whose object is gone counts as off. An object that is itself switched
  // on also counts as off while a parent is off, as a level does inside an inactive world.
  bool On(const engine::Handle<engine::Object>& object) const { return object && object->ActiveInHierarchy(); }
  std::string Label(const engine::Handle<engine::Text>& text) const { return text ? text->Value() : "<none>"; }
  // The gauge as drawn, from 0 to 1, and not the tank, which holds up to 100; the gauge can lag
  // behind the tank by a frame.
  float Fuel() { return Ui().fuel->FillAmount(); }

  // Objects of the last built gameplay scene.
  struct Scene {
    std::vector<engine::Handle<engine::Object>> cityLevels, offroadLevels, vehicles;
    std::vector<engine::Handle<engine::Object>> passengers;  ///< of city level 0
    engine::Handle<engine::Object> driver, parkingPoint, busAudio[kVehicles];
    engine::Handle<LevelWiseControllingCity> cityLayout0;
    engine::Handle<GameButtonController> buttons;
    engine::Handle<FuelHandling> offer;
    engine::Handle<TimeUPHandler> countdown;
    // The bank built last, by either scene's builder.
    engine::Handle<AudioManagerMM> bank;
  } scene_;

  /// Run at the end of each build (second registries, missing content).
  std::function<void(engine::Engine&)> extraContent;
  /// The fuel gauge's authored fill.
  float authoredFuelFill = 1;
  /// Whether the gameplay scene carries its own sound bank.
  bool gameplayBank = true;

  // These two are declared before engine_ because its settings hold pointers to them. Members are
  // destroyed in reverse order, so the engine goes first and never outlives its store or observer.
  engine::MemoryStore store_;
  RecordingObserver observer_;
  engine::Engine engine_;

 private:
  // The object and its clip share one name, which is why name is copied rather than moved. Tests
  // count plays by this name; the radio's source keeps it while its clip changes from track to
  // track.
  static engine::Handle<engine::AudioSource> Source(engine::Engine& e, engine::Object& parent, std::string name) {
    engine::Object& object = e.Tree().CreateObject(name, &parent);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.clip = e.Assets().ClipNamed(name);
    return &source;
  }
  // The state is set before the caller adds components, so a component put on a panel that starts
  // off does not wake until the panel is switched on.
  static engine::Handle<engine::Object> Panel(engine::Engine& e, engine::Object& parent, std::string name, bool on) {
    engine::Object& object = e.Tree().CreateObject(std::move(name), &parent);
    object.SetActive(on);
    return &object;
  }
  static engine::Handle<engine::Text> TextLabel(engine::Engine& e, engine::Object& parent, std::string name) {
    return &e.Tree().CreateObject(std::move(name), &parent).AddComponent<engine::Text>();
  }
  static engine::Handle<engine::Image> Picture(engine::Engine& e, engine::Object& parent, std::string name, bool on) {
    engine::Object& object = e.Tree().CreateObject(std::move(name), &parent);
    object.SetActive(on);
    return &object.AddComponent<engine::Image>();
  }
  // Only the yaw, in degrees, is set; pitch and roll stay at zero.
  static engine::Handle<engine::Transform> Marker(engine::Engine& e, engine::Object& parent, std::string name,
                                                  engine::Vec3 at, float yaw) {
    engine::Object& object = e.Tree().CreateObject(std::move(name), &parent);
    object.GetTransform().SetPosition(at);
    object.GetTransform().SetEulerAngles({0, yaw, 0});
    return &object.GetTransform();
  }

  void BuildBank(engine::Engine& e) {
    engine::Object& root = e.Tree().CreateObject("SoundBank");
    auto& bank = root.AddComponent<AudioManagerMM>();
    bank.audioContaining = &root;
    bank.btnClickSound = Source(e, root, "btnClickSound");
    bank.hornClickSound = Source(e, root, "hornClickSound");
    bank.checkPointSound = Source(e, root, "checkPointSound");
    bank.coinPickSound = Source(e, root, "coinPickSound");
    bank.indicatorSound = Source(e, root, "indicatorSound");
    bank.levelCompleteSound = Source(e, root, "levelCompleteSound");
    bank.levelFailSound = Source(e, root, "levelFailSound");
    bank.unlockTruckSound = Source(e, root, "unlockTruckSound");
    bank.doorOpen = Source(e, root, "doorOpen");
    bank.doorClose = Source(e, root, "doorClose");
    scene_.bank = &bank;
  }

  // The menu holds nothing but a sound bank, so Ui(), Controller() and the scene's buttons are not
  // available after going home.
  std::optional<std::string> BuildMenu(engine::Engine& e) {
    BuildBank(e);
    return std::nullopt;
  }

  // The starting states matter to the tests: the controls, the joystick and the objective panel
  // begin on, while the pause, end, offer and rating panels and the music container begin off. A
  // check that a panel opened would mean nothing if it were built open.
  void BuildHud(engine::Engine& e) {
    engine::Object& root = e.Tree().CreateObject("HUD");
    auto& ui = root.AddComponent<UiObjectController>();
    ui.gamePlayControlsPanel = Panel(e, root, "gamePlayControlsPanel", true);
    ui.leftJoyStickPanel = Panel(e, root, "leftJoyStickPanel", true);
    ui.levelPausePanel = Panel(e, root, "levelPausePanel", false);
    ui.levelCompletePanel = Panel(e, root, "levelCompletePanel", false);
    ui.levelFailPanel = Panel(e, root, "levelFailPanel", false);
    ui.timeUpPanel = Panel(e, root, "timeUpPanel", false);
    ui.rateUsPanel = Panel(e, root, "rateUsPanel", false);
    ui.fuelPanel = Panel(e, root, "fuelPanel", false);
    // Added while the panel is off, so the offer's component wakes when the panel is first opened.
    scene_.offer = &ui.fuelPanel->AddComponent<FuelHandling>();
    ui.fuelUpgradePanel = Panel(e, root, "fuelUpgradePanel", false);
    ui.notEnoughCashPanel = Panel(e, root, "notEnoughCashPanel", false);
    ui.objectivePanel = Panel(e, root, "objectivePanel", true);
    // A child of the objective panel, so closing the panel hides the text as well, though its
    // value can still be read.
    ui.objectiveText = TextLabel(e, *ui.objectivePanel, "objectiveText");
    ui.coinsScoreTxt = TextLabel(e, root, "coinsScoreTxt");
    ui.fuelpriceDecutedTxt = TextLabel(e, root, "fuelpriceDecutedTxt");
    ui.musicContainer = Panel(e, root, "musicContainer", false);
    ui.parkingImgOutside = Picture(e, root, "parkingImgOutside", false);
    ui.parkingImgFill = Picture(e, root, "parkingImgFill", true);
    ui.fuel = Picture(e, root, "fuel", true);
    ui.fuel->SetFillAmount(authoredFuelFill);
    ui.blinkImg = Picture(e, root, "blinkImg", false);
    ui.fuelWarnImg = Picture(e, root, "fuelWarnImg", false);
    ui.lcCoinsEarnedTxt = TextLabel(e, root, "lcCoinsEarnedTxt");
    ui.lfCoinsEarnedTxt = TextLabel(e, root, "lfCoinsEarnedTxt");
    ui.tuCoinsEarnedTxt = TextLabel(e, root, "tuCoinsEarnedTxt");
    ui.lcTimeTxt = TextLabel(e, root, "lcTimeTxt");
    ui.lfTimeTxt = TextLabel(e, root, "lfTimeTxt");
    ui.tuTimeTxt = TextLabel(e, root, "tuTimeTxt");
    ui.lfCauseTxt = TextLabel(e, root, "lfCauseTxt");
    ui.distRemaining = TextLabel(e, root, "distRemaining");

    engine::Object& radioRoot = e.Tree().CreateObject("Radio");
    auto& radio = radioRoot.AddComponent<AudioManagerRadio>();
    radio.radioMusicSourceGP = Source(e, radioRoot, "radioMusicSourceGP");
    // Five clips named track0 to track4; the radio test relies on both the number and the order to
    // see the wrap to the first.
    for (int i = 0; i < 5; ++i) radio.radioMusicClipGP.push_back(e.Assets().ClipNamed("track" + std::to_string(i)));

    scene_.buttons = &e.Tree().CreateObject("Buttons").AddComponent<GameButtonController>();
    engine::Object& countdown = e.Tree().CreateObject("Countdown");
    scene_.countdown = &countdown.AddComponent<TimeUPHandler>();
    scene_.countdown->timetext = TextLabel(e, countdown, "timetext");
  }

  // Builds one level, switched off, and returns it. offset shifts its places along x so that
  // levels do not share positions, and passengers may be 0, which leaves both passenger lists
  // empty.
  engine::Handle<engine::Object> BuildLevel(engine::Engine& e, engine::Object& world, std::string name, int passengers,
                                            float offset) {
    engine::Handle<engine::Object> level = Panel(e, world, std::move(name), false);
    auto& layout = level->AddComponent<LevelWiseControllingCity>();
    // Start, driver, stops and waiting places each have a yaw of their own, 90, 180, 45 and 270,
    // so an object put at the wrong kind of place also fails on its angle.
    layout.startPos = Marker(e, *level, "startPos", {offset + 10, 0, 5}, 90);
    layout.driverPos = Marker(e, *level, "driverPos", {offset + 2, 0, 3}, 180);
    // Three stops at z 100, 200 and 300, each with an arrow at the same index, so parking numbers
    // 0 to 2 are valid.
    for (int k = 0; k < 3; ++k) {
      layout.vehicleParkPos.push_back(Marker(e, *level, "stop" + std::to_string(k), {offset, 0, 100.0f * (k + 1)}, 45));
      layout.arrowsPickPointWise.push_back(Panel(e, *level, "arrow" + std::to_string(k), false));
    }
    for (int i = 0; i < passengers; ++i) {
      engine::Handle<engine::Object> passenger = Panel(e, *level, "passenger" + std::to_string(i), false);
      // The walker starts disabled, so the passenger stands at its place until the level releases
      // it.
      passenger->AddComponent<PassengerController>().SetEnabled(false);
      passenger->AddComponent<engine::PathMover>();
      layout.civilainsToPick.push_back(passenger);
      // Passenger i waits at entry i, so the two lists have to grow together. The places lie one
      // unit apart, at z 50, 51 and so on.
      layout.passengerPickPos.push_back(Marker(e, *level, "wait" + std::to_string(i), {offset - 5, 0, 50.0f + i}, 270));
      // Records the passengers of city level 0 alone; the other levels are reached through the
      // level lists.
      if (offset == 0 && world.Name() == "City") scene_.passengers.push_back(passenger);
    }
    if (offset == 0 && world.Name() == "City") scene_.cityLayout0 = &layout;
    return level;
  }

  void BuildController(engine::Engine& e) {
    engine::Object& root = e.Tree().CreateObject("LevelController");
    auto& controller = root.AddComponent<LevelControlling>();
    // Both worlds begin off, and the levels are their children, so a level shows only when the
    // controller switches on its world too.
    engine::Object& city = *Panel(e, root, "City", false);
    engine::Object& offroad = *Panel(e, root, "OffRoad", false);
    controller.cityMode = &city;
    controller.offRoadMode = &offroad;
    controller.citySkyBoxMat = e.Assets().MaterialNamed("citySky");
    controller.offRoadSkyBoxMat = e.Assets().MaterialNamed("offroadSky");
    for (int i = 0; i < kLevelsPerMode; ++i) {
      // City level 1 has no passengers.
      controller.levelsContainerCity.push_back(
          BuildLevel(e, city, "CityLevel" + std::to_string(i), i == 0 ? 2 : 0, 1000.0f * i));
      // Offsets 500 and 1500 put the off-road levels at other x positions than the city levels at
      // 0 and 1000.
      controller.levelsContainerOffroad.push_back(
          BuildLevel(e, offroad, "OffroadLevel" + std::to_string(i), 3, 1000.0f * i + 500));
    }
    scene_.cityLevels = controller.levelsContainerCity;
    scene_.offroadLevels = controller.levelsContainerOffroad;

    // Stays off until a level sets a parking position, which moves it to the stop and switches it
    // on.
    engine::Object& point = e.Tree().CreateObject("ParkingPoint", &root);
    point.SetTag("Park");
    point.SetActive(false);
    controller.parkingPointObject = &point.GetTransform();
    scene_.parkingPoint = &point;

    // The buses are built alike and switched off, so the one found on after the start is the
    // controller's choice.
    for (int v = 0; v < kVehicles; ++v) {
      engine::Object& bus = e.Tree().CreateObject("Bus" + std::to_string(v), &root);
      bus.SetTag("Player");
      bus.SetActive(false);
      bus.AddComponent<engine::Rigidbody>();
      bus.AddComponent<engine::VehicleController>();
      // The child takes its name from the vehicle controller's own constant, so the two cannot
      // drift apart. It is never switched off here, but it counts as off while its bus is.
      engine::Object& audio = e.Tree().CreateObject(std::string(engine::VehicleController::kAudioContainerName), &bus);
      scene_.busAudio[v] = &audio;
      bus.AddComponent<PlayerHandler>();
      controller.playerContainer.push_back(&bus);
    }
    scene_.vehicles = controller.playerContainer;
    controller.driver = &e.Tree().CreateObject("Driver", &root);
    controller.dummyDriver = Panel(e, root, "DummyDriver", false);
    controller.vehicleCam = Panel(e, root, "VehicleCam", true);
    scene_.driver = controller.driver;
  }

  std::optional<std::string> BuildGameplay(engine::Engine& e) {
    // Drops the handles of the previous load. BuildLevel appends to scene_.passengers, so without
    // this a second load would leave four entries, two of them for objects of the old scene.
    scene_ = Scene{};
    if (gameplayBank) BuildBank(e);  // used only when no bank from the menu is alive
    BuildHud(e);
    BuildController(e);
    // Runs last, so a test's hook finds the whole scene in place and can add to it or take parts
    // away.
    if (extraContent) extraContent(e);
    return std::nullopt;
  }
};

}  // namespace game::testing
