#include "content/MainMenuScene.h"

#include <string>

#include "content/ClipSounds.h"
#include "content/Models.h"
#include "content/Palette.h"
#include "content/SceneKit.h"
#include "content/SoundBankBuilder.h"
#include "content/SpriteIcons.h"
#include "content/VehicleBuilder.h"
#include "frontend/AdvertisingStartup.h"
#include "frontend/CameraRotationHandler.h"
#include "frontend/LevelBestTimes.h"
#include "frontend/LevelSelectionHandler.h"
#include "frontend/MainMenuHandler.h"
#include "frontend/ModeSelectionHandler.h"
#include "frontend/RandomAdsManaging.h"
#include "frontend/SceneLoader.h"
#include "frontend/SettingPanel.h"
#include "frontend/VehicleSelectionHandler.h"
#include "platform/render/Camera.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/ShineEffect.h"

namespace content {
namespace {

using engine::Color;
using namespace palette;
using engine::MeshShape;
constexpr std::string_view kBackAction = engine::ButtonAction::kBack;

class MenuAssembly {
 public:
  MenuAssembly(SceneKit& kit, const Content& content) : kit_(kit), content_(content) {}

  void Build() {
    BuildSoundBank(kit_);
    kit_.Make("AdvertisingStartup", nullptr).AddComponent<game::AdvertisingStartup>();
    kit_.Make("MenuBackdropCamera", nullptr, {0, 5, -20}).AddComponent<engine::Camera>().depth = 0;
    canvas_ = &kit_.Panel("Canvas", nullptr, {0, 0, 1280, 720}, kClear);
    menu_ = &canvas_->AddComponent<game::MainMenuHandler>();
    Music();
    Splash();
    MainMenu();
    Exit();
    Settings();
    Showroom();
    ModeSelection();
    LevelSelection();
  }

 private:
  engine::Button& Action(engine::Object& parent, std::string name, Rect rect, std::string_view caption,
                         engine::Component& target, std::string op, Color color = kGreen,
                         std::vector<std::string> args = {}) {
    return kit_.Action(parent, std::move(name), rect, caption, target, std::move(op), color, std::move(args));
  }
  engine::Object& Screen(std::string name, std::string_view title, bool active = false) {
    engine::Object& screen =
        kit_.Panel(std::move(name), canvas_, {0, 0, 1280, 720}, {0.06f, 0.09f, 0.16f, 0.92f}, active);
    kit_.Label("Title", screen, {0, 30, 1280, 70}, title, 50, kGold);
    return screen;
  }

  void Music() {
    engine::Object& container = kit_.Make("musicContainerMM", canvas_);
    engine::AudioSource& source =
        kit_.Sound("radioMusicSource", container, content_.menu.menuTracks.front(), 120, true);
    // Not play-on-awake: the menu's start-up decides whether the music plays at all.
    menu_->radioMusicSource = &source;
    for (const std::string& track : content_.menu.menuTracks) menu_->radioMusicClip.push_back(ClipNamed(track, 120));
    musicContainer_ = &container;
  }

  void Splash() {
    engine::Object& splash = kit_.Panel("splash", canvas_, {0, 0, 1280, 720}, kBackdrop);
    kit_.Label("GameTitle", splash, {0, 250, 1280, 120}, "Bus Driver: City & Off-Road", 64, kGold);
    kit_.Label("Tagline", splash, {0, 380, 1280, 50}, "Pick them up. Drop them off. Mind the water.", 28);
    menu_->splash = &splash;
  }

  void MainMenu() {
    engine::Object& panel = kit_.Panel("mainMenuPanel", canvas_, {0, 0, 1280, 720}, kClear, false);
    menu_->mainMenuPanel = &panel;
    menu_->storePage = content_.texts.storePage;
    menu_->promotedGames.assign(content_.texts.promotedGames.begin(), content_.texts.promotedGames.end());
    menu_->privacyPolicyPage = content_.texts.privacyPolicy;
    menu_->facebookPage = content_.texts.socialPage;
    menu_->youtubeChannel = content_.texts.videoChannel;
    kit_.Label("Title", panel, {0, 40, 1280, 90}, "Bus Driver", 64, kGold);
    Action(panel, "StartBtn", {490, 300, 300, 90}, "Play", *menu_, "StartBtnMMP");
    Action(panel, "SettingsBtn", {490, 410, 300, 70}, "Settings", *menu_, "SettingBtnClick", kBlue);
    // Going back from the main menu asks to leave, as a phone's back key does.
    Action(panel, "ExitBtn", {490, 500, 300, 70}, "Exit", *menu_, "ExitBtnMMP", kRed).action = kBackAction;
    Action(panel, "RateUsBtn", {30, 620, 160, 70}, "Rate us", *menu_, "RateUsBtnMMP", kBlue);
    Action(panel, "MoreGamesBtn", {205, 620, 190, 70}, "More games", *menu_, "MoreGamesBtnMMP", kBlue);
    Action(panel, "PrivacyBtn", {410, 620, 160, 70}, "Privacy", *menu_, "PrivacyPolicy", kGrey);
    Action(panel, "SocialBtn", {1000, 620, 120, 70}, "Social", *menu_, "FBbtn", kBlue);
    Action(panel, "VideosBtn", {1135, 620, 120, 70}, "Videos", *menu_, "Youtubebtn", kRed);
    // Cross-promotion: the button's picture cycles through the promoted games.
    engine::Object& promo = kit_.Make("PromoHolder", &panel);
    auto& ads = promo.AddComponent<game::RandomAdsManaging>();
    ads.promImages = content_.menu.promotionPictures;
    ads.promotedGames.assign(content_.texts.promotedGames.begin(), content_.texts.promotedGames.end());
    engine::Button& card = kit_.Button("PromoButton", panel, {1040, 200, 200, 200}, "New!", {0.95f, 0.6f, 0.2f, 1});
    card.GetObject().GetComponent<engine::Image>()->SetSprite(ads.promImages.front());
    SceneKit::Bind(card, ads, "linkButtonClick");
    ads.randomImage = &card.GetObject();
    kit_.Label("PromoCaption", panel, {1040, 405, 200, 30}, "More from us", 20);

    engine::Object& stage = kit_.Make("mainMenu3DPanel", nullptr, {}, 0, false);
    menu_->mainMenu3DPanel = &stage;
    engine::Object& camera = kit_.Make("MenuCamera", &stage, {0, 4, -24});
    camera.GetTransform().SetLocalEulerAngles({8, 0, 0});
    camera.AddComponent<engine::Camera>().depth = 1;
    kit_.Mesh("Floor", stage, MeshShape::Cylinder, {0, -0.1f, 0}, {30, 0.2f, 30}, {0.25f, 0.27f, 0.32f, 1});
    // The bus waits left of the buttons, turned to show its side.
    engine::Object& bus = ShowroomModel(stage, content_.vehicles.front(), "MenuBus", 0);
    bus.GetTransform().SetLocalPosition({-10, 0, 0});
    bus.GetTransform().SetLocalEulerAngles({0, 60, 0});
  }

  engine::Object& ShowroomModel(engine::Object& parent, const VehicleData& vehicle, std::string name, int index) {
    engine::Object& model = kit_.Make(std::move(name), &parent);
    BuildBusModel(kit_, model, vehicle, index);
    engine::Object& door = kit_.Make("Door", &model, DoorOffset(vehicle));
    BuildDoorLeaves(kit_, door);
    return model;
  }

  void Exit() {
    engine::Object& exit = kit_.Panel("exitPanel", canvas_, {0, 0, 1280, 720}, kShade, false);
    menu_->exitPanel = &exit;
    kit_.Panel("Card", &exit, {390, 220, 500, 280}, kCard);
    kit_.Label("Ask", exit, {390, 250, 500, 60}, "Leave the game?", 40, kGold);
    Action(exit, "YesBtn", {430, 400, 200, 70}, "Yes", *menu_, "YesBtnExitPanel", kRed);
    Action(exit, "NotNowBtn", {650, 400, 200, 70}, "Not now", *menu_, "NotNowBtnExitPanel").action = kBackAction;
  }

  /// An on/off pair: the "on" control shows while the setting is on and covers the "off" one.
  void Toggle(engine::Object& panel, Rect rect, std::string_view name, game::SettingPanel& settings, std::string turnOn,
              std::string turnOff, engine::Handle<engine::Image>& shownWhileOn) {
    Action(panel, std::string(name) + "OffState", rect, std::string(name) + ": off", settings, std::move(turnOn),
           kGrey);
    engine::Button& on = Action(panel, std::string(name) + "OnState", rect, std::string(name) + ": on", settings,
                                std::move(turnOff), kGreen);
    shownWhileOn = on.GetObject().GetComponent<engine::Image>();
  }

  void Settings() {
    engine::Object& panel = Screen("settingPanel", "Settings");
    menu_->settingPanel = &panel;
    auto& settings = panel.AddComponent<game::SettingPanel>();
    settings.musicContainerMM = musicContainer_;
    Toggle(panel, {390, 150, 500, 80}, "Music", settings, "MusicOnBtn", "MusicOffBtn", settings.musicOff);
    Toggle(panel, {390, 250, 500, 80}, "Sound", settings, "SoundOnBtn", "SoundOffBtn", settings.soundOff);
    kit_.Label("SchemeCaption", panel, {0, 360, 1280, 40}, "Steering", 30);
    static constexpr const char* kSchemes[] = {"Buttons", "Tilt", "Wheel", "Joystick"};
    for (int i = 0; i < 4; ++i) {
      // Without a tilt sensor the tilt scheme steers with the mouse, and says so.
      const bool mouseTilt = i == 1 && !kit_.GetEngine().GetInput().HasTiltSensor();
      Action(panel, std::string("Scheme") + kSchemes[i], {190 + i * 230.0f, 420, 210, 80},
             mouseTilt ? "Tilt: mouse" : kSchemes[i], settings, "SetMobileController", kBlue, {std::to_string(i)});
    }
    Action(panel, "OkBtn", {540, 580, 200, 80}, "OK", *menu_, "OkBtnSettingPanel").action = kBackAction;
  }

  void Showroom() {
    engine::Object& panel = kit_.Panel("vehicleSelectionPanel", canvas_, {0, 0, 1280, 720}, kClear, false);
    menu_->vehicleSelectionPanel = &panel;
    auto& showroom = panel.AddComponent<game::VehicleSelectionHandler>();
    kit_.Label("Title", panel, {0, 20, 1280, 60}, "Choose your bus", 44, kGold);
    kit_.Panel("CoinsBack", &panel, {20, 20, 220, 56}, kShade);
    showroom.coinsTxt = &kit_.Label("coinsTxt", panel, {30, 24, 200, 48}, "0", 32, kGold);
    // Dragging anywhere over the stage turns it; the hint hides while the pointer is held.
    engine::Button& drag = kit_.Button("DragArea", panel, {300, 110, 680, 420}, "", kClear);
    SceneKit::BindPress(drag, showroom, "PointerDownClick", {}, {});
    drag.onPointerUp.front().operation = "PointerUpClick";
    showroom.vehicleObjectP = &kit_.Label("DragHint", panel, {300, 500, 680, 30}, "Drag to turn", 20).GetObject();
    showroom.prevVehicleBtn =
        &Action(panel, "PrevBtn", {200, 280, 90, 90}, "<", showroom, "PreviousVehicleBtn", kBlue).GetObject();
    showroom.nextVehicleBtn =
        &Action(panel, "NextBtn", {990, 280, 90, 90}, ">", showroom, "NextVehicleBtn", kBlue).GetObject();
    showroom.lockImg = &kit_.Picture("lockImg", panel, {610, 250, 60, 60}, {1, 1, 1, 1}, "lock");
    kit_.Label("PriceCaption", panel, {1010, 420, 120, 40}, "Price", 26);
    showroom.vehiclePriceTxt = &kit_.Label("vehiclePriceTxt", panel, {1120, 420, 140, 40}, " 0 ", 28, kGold);
    SpecBars(panel, showroom);
    showroom.buyBtn =
        &Action(panel, "BuyBtn", {990, 560, 260, 80}, "Buy", showroom, "BuySingleVehicleBtn", kGold).GetObject();
    engine::Button& play = Action(panel, "PlayBtn", {990, 560, 260, 80}, "Select", showroom, "SelectedVehicle");
    SceneKit::Bind(play, *menu_, "PlayBtnVSP");
    showroom.playBtn = &play.GetObject();
    Action(panel, "WatchVideoBtn", {700, 600, 260, 70}, "Video: +500", showroom, "WatchVideoFunc", kBlue);
    Action(panel, "BackBtn", {20, 620, 160, 70}, "Back", *menu_, "BackBtnVSP", kGrey).action = kBackAction;
    engine::Object& dialog = kit_.Panel("unlockVehicleDialog", &panel, {0, 0, 1280, 720}, kShade, false);
    kit_.Label("Say", dialog, {390, 260, 500, 60}, "Not enough coins", 40, kGold);
    Action(dialog, "OkBtn", {540, 380, 200, 70}, "OK", showroom, "OKUnlockDialogBtn").action = kBackAction;
    showroom.unlockVehicleDialog = &dialog;
    engine::Object& notice = kit_.Panel("conectionError", &panel, {390, 300, 500, 80}, kCard, false);
    kit_.Label("Say", notice, {390, 310, 500, 60}, "No video available right now", 28);
    showroom.conectionError = &notice;

    engine::Object& stage = kit_.Make("vehicleSelection3DPanel", nullptr, {}, 0, false);
    menu_->vehicleSelection3DPanel = &stage;
    auto& turntable = stage.AddComponent<game::CameraRotationHandler>();
    turntable.cameraSpeed = 20;
    engine::Object& target = kit_.Make("Turntable", &stage);
    engine::Object& pivot = kit_.Make("CameraPivot", &stage);
    engine::Object& camera = kit_.Make("ShowroomCamera", &pivot, {0, 5, -18});
    camera.GetTransform().SetLocalEulerAngles({12, 0, 0});
    camera.AddComponent<engine::Camera>().depth = 1;
    turntable.targetObject = &target.GetTransform();
    turntable.cameraParentPivot = &pivot.GetTransform();
    kit_.Mesh("Floor", stage, MeshShape::Cylinder, {0, -0.1f, 0}, {24, 0.2f, 24}, {0.3f, 0.3f, 0.36f, 1});
    engine::Object& particles = kit_.Make("particlesEffect", &stage, {0, 4, 0}, 0, false);
    kit_.Mesh("Confetti", particles, MeshShape::Sphere, {}, {6, 6, 6}, {1, 0.8f, 0.2f, 0.5f});
    showroom.particlesEffect = &particles;
    for (size_t v = 0; v < content_.vehicles.size(); ++v) {
      const VehicleData& vehicle = content_.vehicles[v];
      engine::Object& model = ShowroomModel(stage, vehicle, "Model " + std::to_string(v), static_cast<int>(v));
      model.SetActive(v == 0);
      kit_.Label("Name", model, {0, 90, 1280, 40}, vehicle.name, 30);
      showroom.vehiclesArray.push_back(&model);
      showroom.vehiclesPrice.push_back(vehicle.price);
      showroom.speedValue.push_back(vehicle.bars.speed);
      showroom.accelerationValue.push_back(vehicle.bars.acceleration);
      showroom.brakingValue.push_back(vehicle.bars.braking);
      showroom.handlingValue.push_back(vehicle.bars.handling);
    }
  }

  void SpecBars(engine::Object& panel, game::VehicleSelectionHandler& showroom) {
    struct Bar {
      const char* caption;
      const char* name;
      engine::Handle<engine::Image> game::VehicleSelectionHandler::*slot;
    };
    static constexpr Bar kBars[] = {
        {"Speed", "speedImg", &game::VehicleSelectionHandler::speedImg},
        {"Acceleration", "accelerationImg", &game::VehicleSelectionHandler::accelerationImg},
        {"Braking", "brakingImg", &game::VehicleSelectionHandler::brakingImg},
        {"Handling", "handlingImg", &game::VehicleSelectionHandler::handlingImg}};
    for (size_t i = 0; i < std::size(kBars); ++i) {
      const float y = 560 + static_cast<float>(i) * 36;
      kit_.Label(std::string(kBars[i].caption) + "Caption", panel, {200, y, 180, 30}, kBars[i].caption, 22);
      kit_.Picture(std::string(kBars[i].name) + "Back", panel, {390, y + 4, 280, 22}, {0.15f, 0.15f, 0.15f, 0.9f},
                   "bar-back");
      engine::Image& bar = kit_.Picture(kBars[i].name, panel, {390, y + 4, 280, 22}, kGreen, "bar-fill");
      bar.fillMethod = engine::FillMethod::Horizontal;
      showroom.*kBars[i].slot = &bar;
    }
  }

  void ModeSelection() {
    engine::Object& panel = Screen("modeSelectionPanel", "Choose a mode");
    menu_->modeSelectionPanel = &panel;
    auto& modes = panel.AddComponent<game::ModeSelectionHandler>();
    modes.cityOutline = &kit_.Picture("cityOutline", panel, {180, 170, 420, 320}, kGold, "outline", false);
    modes.offroadOutline = &kit_.Picture("offroadOutline", panel, {680, 170, 420, 320}, kGold, "outline", false);
    Action(panel, "CityBtn", {190, 180, 400, 300}, "City", modes, "SelectedMode", kBlue, {"0"});
    Action(panel, "OffroadBtn", {690, 180, 400, 300}, "Off-Road", modes, "SelectedMode", {0.55f, 0.4f, 0.2f, 1}, {"1"});
    engine::Button& play = Action(panel, "PlayBtn", {540, 540, 200, 80}, "Next", modes, "PlayBtn");
    play.GetObject().SetActive(false);
    modes.playBtn = &play.GetObject();
    Action(panel, "BackBtn", {20, 620, 160, 70}, "Back", *menu_, "BackBtnMSP", kGrey).action = kBackAction;
  }

  void LevelSelection() {
    engine::Object& panel = Screen("levelSelectionPanel", "Choose a level");
    menu_->levelSelectionPanel = &panel;
    auto& levels = panel.AddComponent<game::LevelSelectionHandler>();
    kit_.Panel("CoinsBack", &panel, {20, 20, 220, 56}, kShade);
    levels.coinsTxt = &kit_.Label("coinsTxt", panel, {30, 24, 200, 48}, "0", 32, kGold);
    auto& bests = panel.AddComponent<game::LevelBestTimes>();
    for (int i = 0; i < 10; ++i) {
      const float x = 150 + static_cast<float>(i % 5) * 180, y = 150 + static_cast<float>(i / 5) * 190;
      const std::string n = std::to_string(i);
      engine::Object& outline =
          kit_.Picture("Outline " + n, panel, {x - 8, y - 8, 166, 166}, kGold, "outline", false).GetObject();
      engine::Button& button =
          Action(panel, "LevelBtn " + n, {x, y, 150, 150}, std::to_string(i + 1), levels, "SelectLevel", kBlue, {n});
      button.interactable = false;  // the grid starts all locked; opening the screen opens the unlocked levels
      button.GetObject().AddComponent<engine::ShineEffect>().SetEnabled(false);
      // The number stays readable: the lock sits in the corner beside it, the star of a
      // completed level in the other corner.
      engine::Object& lock =
          kit_.Picture("Lock " + n, panel, {x + 100, y + 8, 42, 42}, {1, 1, 1, 1}, "lock").GetObject();
      engine::Image& done = kit_.Picture("Done " + n, panel, {x + 8, y + 8, 42, 42}, kGold, "star");
      done.SetEnabled(false);
      levels.completedMarks.push_back(&done);
      levels.levelsArrayBtn.push_back(&button.GetObject());
      levels.levelsLockImages.push_back(&lock);
      levels.outlineImages.push_back(&outline);
      levels.selectedLevelShiny.push_back(button.GetObject().GetComponent<engine::ShineEffect>());
      bests.bestTimeTexts.push_back(&kit_.Label("BestTime " + n, panel, {x, y + 112, 150, 32}, "", 22, kGold));
    }
    engine::Button& play = Action(panel, "PlayBtn", {540, 560, 200, 80}, "Start", levels, "PlayBtnCLick");
    play.GetObject().SetActive(false);
    levels.playBtn = &play.GetObject();
    Action(panel, "BackBtn", {20, 620, 160, 70}, "Back", *menu_, "BackBtnLSP", kGrey).action = kBackAction;
    Action(panel, "AdCard", {1060, 540, 200, 150}, "Featured", levels, "AdCardLink", kGold,
           {content_.texts.levelAdCard});
    LoadingScreen(levels);
  }

  void LoadingScreen(game::LevelSelectionHandler& levels) {
    engine::Object& screen = kit_.Panel("LoadingScreen", canvas_, {0, 0, 1280, 720}, kBackdrop, false);
    auto& loader = screen.AddComponent<game::SceneLoader>();
    loader.cityBG = &kit_.Picture("cityBG", screen, {0, 0, 1280, 720}, {0.45f, 0.6f, 0.8f, 1}, "loading-city", false);
    loader.offroadBG =
        &kit_.Picture("offroadBG", screen, {0, 0, 1280, 720}, {0.7f, 0.55f, 0.35f, 1}, "loading-offroad", false);
    kit_.Label("Loading", screen, {0, 560, 1280, 40}, "Loading...", 30);
    kit_.Picture("BarBack", screen, {340, 620, 600, 30}, {0.1f, 0.1f, 0.1f, 0.9f}, "bar-back");
    engine::Image& bar = kit_.Picture("fillImageBar", screen, {344, 624, 592, 22}, kGreen, "bar-fill");
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.SetFillAmount(0);
    loader.fillImageBar = &bar;
    // A widget's position is a pixel offset of its rectangle: the button moves up a little on
    // the off-road picture, whose lower part is busy.
    loader.cityTapPos = &kit_.Make("cityTapPos", &screen, {0, 0, 0}).GetTransform();
    loader.offroadTapPos = &kit_.Make("offroadTapPos", &screen, {0, -70, 0}).GetTransform();
    engine::Button& tap =
        Action(screen, "tapToContinueBtn", {490, 470, 300, 70}, "Tap to continue", loader, "TabToContinue");
    tap.GetObject().SetActive(false);
    loader.tapToContinueBtn = &tap.GetObject();
    levels.loadingScreen = &screen;
    levels.loadingScene = &loader;
  }

  SceneKit& kit_;
  const Content& content_;
  engine::Object* canvas_ = nullptr;
  game::MainMenuHandler* menu_ = nullptr;
  engine::Object* musicContainer_ = nullptr;
};

}  // namespace

std::optional<std::string> BuildMainMenuScene(engine::Engine& engine, const Content& content) {
  if (content.vehicles.empty() || content.menu.menuTracks.empty() || content.menu.promotionPictures.empty())
    return "MainMenu: no vehicles, menu tracks or promotion pictures";
  SceneKit kit(engine);
  MenuAssembly(kit, content).Build();
  return std::nullopt;
}

}  // namespace content
