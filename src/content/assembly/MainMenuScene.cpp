/*
 * Builds the whole menu scene in one pass: a canvas of screens, two 3D stages and the handlers
 * that run them. BuildMainMenuScene checks the content first; then a short-lived MenuAssembly
 * creates the objects, names the operation each button calls, and hands the handlers references to
 * what they show, hide or fill. The build steps share canvas_ and menu_, which must be set before
 * the first of them, and Music has to precede Settings, which passes on the container it made. The
 * code here does not react to the player: after the build, control runs from the buttons to the
 * handlers.
 */
#include "content/assembly/MainMenuScene.h"

#include <string>

#include "content/assembly/MenuStage.h"
#include "content/assembly/SoundBankBuilder.h"
#include "content/assembly/VehicleBuilder.h"
#include "content/looks/AtmosphereLook.h"
#include "content/looks/ClipSounds.h"
#include "content/looks/Models.h"
#include "content/looks/Palette.h"
#include "content/looks/SceneKit.h"
#include "content/looks/SpriteIcons.h"
#include "frontend/AdvertisingStartup.h"
#include "frontend/CameraRotationHandler.h"
#include "frontend/LastChoiceFocus.h"
#include "frontend/LevelBestTimes.h"
#include "frontend/LevelCards.h"
#include "frontend/LevelSelectionHandler.h"
#include "frontend/MainMenuHandler.h"
#include "frontend/ModeSelectionHandler.h"
#include "frontend/RandomAdsManaging.h"
#include "frontend/SceneLoader.h"
#include "frontend/SchemeMarks.h"
#include "frontend/SettingPanel.h"
#include "frontend/VehicleSelectionHandler.h"
#include "platform/render/Camera.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/ShineEffect.h"
#include "state/PlayerPrefsHandler.h"

namespace content {
namespace {

using engine::Color;
using namespace palette;
using engine::MeshShape;
// Tags the button that leads out of a screen or dialog. A dialog laid over a screen carries the
// tag on its own button as well, as the showroom's coin dialog does.
constexpr std::string_view kBackAction = engine::ButtonAction::kBack;
/// The game's one title, the same on the splash and the main menu.
constexpr std::string_view kGameTitle = "Bus Game";

// Runs once as a temporary and keeps references, so the kit and the content must outlive Build.
// What it creates is reached afterwards through the engine's objects and the handlers' fields, not
// through this class.
class MenuAssembly {
 public:
  MenuAssembly(SceneKit& kit, const Content& content) : kit_(kit), content_(content) {}

  void Build() {
    BuildSoundBank(kit_);
    kit_.Make("AdvertisingStartup", nullptr).AddComponent<game::AdvertisingStartup>();
    // Stays outside both stages and is active from the start, so there is a camera even while
    // neither stage is on. Its depth of 0 lies below the 1 given to the two stage cameras.
    kit_.Make("MenuBackdropCamera", nullptr, {0, 5, -20}).AddComponent<engine::Camera>().depth = 0;
    // Widget rectangles are x, y, width and height in this 1280 by 720 space, with y growing
    // downwards. Children use the same absolute coordinates, not offsets from their parent: the
    // notice panel at 390, 300 has its label at 390, 310.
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
  // The operation travels as a string, so the compiler cannot check it: renaming an operation on a
  // handler means changing the text at the calls here too. Arguments are strings as well, which is
  // why mode, level and scheme numbers go through std::to_string.
  engine::Button& Action(engine::Object& parent, std::string name, Rect rect, std::string_view caption,
                         engine::Component& target, std::string op, Color color = kGreen,
                         std::vector<std::string> args = {}) {
    return kit_.Action(parent, std::move(name), rect, caption, target, std::move(op), color, std::move(args));
  }
  /// The balance at the top left: a coin and the number beside it on a dark badge.
  engine::Text& CoinBalance(engine::Object& panel) {
    kit_.Panel("CoinsBack", &panel, {20, 20, 230, 60}, kShade);
    kit_.Picture("CoinIcon", panel, {30, 28, 44, 44}, kGold, "coin");
    return kit_.Label("coinsTxt", panel, {80, 26, 160, 48}, "0", kTypeLarge, kGold);
  }

  // Screens start inactive unless asked otherwise, leaving it to the handlers to open them. The
  // heading must keep the object name "Title", because LevelSelection looks it up by that name to
  // move it.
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
    // The first track is both the source's starting clip and entry 0 of this list, so the list
    // holds the full set of menu tracks in content order.
    for (const std::string& track : content_.menu.menuTracks)
      menu_->radioMusicClip.push_back(ClipNamed(kit_.GetEngine(), track, 120));
    // Kept for Settings, which hands the container to the settings panel; before this line the
    // pointer is null.
    musicContainer_ = &container;
  }

  // The one full-screen panel under the canvas that is built active, so it is what the player sees
  // first; the screens after it pass false and wait to be opened.
  void Splash() {
    engine::Object& splash = kit_.Panel("splash", canvas_, {0, 0, 1280, 720}, kBackdrop);
    kit_.Label("GameTitle", splash, {0, 230, 1280, 120}, kGameTitle, 80, kGold);
    kit_.Label("Subtitle", splash, {0, 350, 1280, 50}, "City & Off-Road", kTypeLarge, kSoftInk);
    kit_.Label("Tagline", splash, {0, 420, 1280, 50}, "Pick them up. Drop them off. Mind the water.", kTypeBody);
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
    // The bus stands left of the middle; the title sits over the sky and the buttons in a column
    // on the right, so nothing covers it.
    // Right of the place the browser keeps for its full-screen button (400 to 452 across).
    kit_.Panel("TitleBack", &panel, {470, 20, 380, 100}, kShade);
    kit_.Label("Title", panel, {470, 20, 380, 100}, kGameTitle, 64, kGold);
    CoinBalance(panel);
    kit_.Panel("ButtonColumn", &panel, {860, 130, 400, 470}, kShade);
    Action(panel, "StartBtn", {880, 150, 360, 100}, "Play", *menu_, "StartBtnMMP");
    Action(panel, "SettingsBtn", {880, 266, 360, 86}, "Settings", *menu_, "SettingBtnClick", kBlue);
    // Going back from the main menu asks to leave, as a phone's back key does.
    Action(panel, "ExitBtn", {880, 368, 360, 86}, "Exit", *menu_, "ExitBtnMMP", kRed).action = kBackAction;
    Action(panel, "RateUsBtn", {30, 616, 170, 90}, "Rate us", *menu_, "RateUsBtnMMP", kBlue);
    Action(panel, "MoreGamesBtn", {215, 616, 200, 90}, "More games", *menu_, "MoreGamesBtnMMP", kBlue);
    Action(panel, "PrivacyBtn", {430, 616, 170, 90}, "Privacy", *menu_, "PrivacyPolicy", kGrey);
    Action(panel, "SocialBtn", {990, 616, 125, 90}, "Social", *menu_, "FBbtn", kBlue);
    Action(panel, "VideosBtn", {1130, 616, 125, 90}, "Videos", *menu_, "Youtubebtn", kRed);
    // Cross-promotion: the button's picture cycles through the promoted games.
    engine::Object& promo = kit_.Make("PromoHolder", &panel);
    auto& ads = promo.AddComponent<game::RandomAdsManaging>();
    ads.promImages = content_.menu.promotionPictures;
    ads.promotedGames.assign(content_.texts.promotedGames.begin(), content_.texts.promotedGames.end());
    kit_.Label("PromoCaption", panel, {880, 470, 160, 110}, "More from us", kTypeSmall);
    engine::Button& card = kit_.Button("PromoButton", panel, {1050, 466, 190, 120}, "New!", {0.95f, 0.6f, 0.2f, 1});
    // The button's object must own an Image, since the result is used without a check. The first
    // picture is there because BuildMainMenuScene refuses content with no promotion pictures.
    card.GetObject().GetComponent<engine::Image>()->SetSprite(ads.promImages.front());
    SceneKit::Bind(card, ads, "linkButtonClick");
    ads.randomImage = &card.GetObject();

    // The stage is a root object, not a child of the panel, so switching the panel does not switch
    // the 3D view. The menu handler therefore gets both references and has to keep the two in
    // step.
    engine::Object& stage = kit_.Make("mainMenu3DPanel", nullptr, {}, 0, false);
    menu_->mainMenu3DPanel = &stage;
    engine::Object& camera = kit_.Make("MenuCamera", &stage, {0, 4.5f, -24});
    camera.GetTransform().SetLocalEulerAngles({8, 0, 0});
    camera.AddComponent<engine::Camera>().depth = 1;
    BuildDepot(kit_, stage, content_);
    // The chosen bus waits in front of the depot, turned a little to show its front and side.
    int index = 0;
    // LastVehicle answers twice: the vehicle comes back as the result and its number through
    // index, which the model builder needs beside the data. This must run before ShowroomModel
    // reads index.
    const VehicleData& vehicle = LastVehicle(kit_.GetEngine(), content_, index);
    engine::Object& bus = ShowroomModel(stage, vehicle, "MenuBus", index);
    bus.GetTransform().SetLocalPosition({-6, 0, -5});
    bus.GetTransform().SetLocalEulerAngles({0, 40, 0});
  }

  // Serves both the main menu's single bus and the showroom's row of models. The door leaves hang
  // under a child of the model at the vehicle's own door offset, so moving, turning or hiding the
  // model takes the door along.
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
    // The captions name the present state while the operations switch to the other one: pressing
    // "Music: on" calls MusicOffBtn. Both controls share one rectangle, so the "off" one has to be
    // made first for the "on" one to lie over it.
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
    // The fields musicOff, soundOff and ghostOn are all filled the same way: each receives the
    // image of the "on" control, whatever its name suggests.
    Toggle(panel, {140, 150, 480, 80}, "Music", settings, "MusicOnBtn", "MusicOffBtn", settings.musicOff);
    Toggle(panel, {660, 150, 480, 80}, "Sound", settings, "SoundOnBtn", "SoundOffBtn", settings.soundOff);
    Toggle(panel, {390, 250, 500, 80}, "Ghost", settings, "GhostOnBtn", "GhostOffBtn", settings.ghostOn);
    kit_.Label("SchemeCaption", panel, {0, 350, 1280, 44}, "Steering", 30);
    static constexpr const char* kSchemes[] = {"Buttons", "Tilt", "Wheel", "Joystick"};
    static constexpr const char* kPictures[] = {"scheme-buttons", "scheme-tilt", "scheme-wheel", "scheme-stick"};
    auto& marks = panel.AddComponent<game::SchemeMarks>();
    for (int i = 0; i < 4; ++i) {
      // Without a tilt sensor the tilt scheme steers with the mouse, and says so.
      const bool mouseTilt = i == 1 && !kit_.GetEngine().GetInput().HasTiltSensor();
      // Four buttons 210 wide at a step of 230 leave gaps of 20: they start at 190, 420, 650 and
      // 880. The last ends at 1090, which leaves 190 free on the right, the same as on the left.
      const float x = 190 + static_cast<float>(i) * 230;
      const std::string name = std::string("Scheme") + kSchemes[i];
      // Marks are stored in scheme order, so entry i belongs to the button that passes i to
      // SetMobileController. The frame reaches 8 beyond the button on each side and encloses the
      // picture above it.
      marks.marks.push_back(&kit_.Picture(name + "Mark", panel, {x - 8, 394, 226, 166}, kGold, "outline", false));
      kit_.Picture(name + "Picture", panel, {x + 70, 404, 70, 60}, kSoftInk, kPictures[i]);
      // Only the caption changes for the mouse: the object is still named SchemeTilt and the
      // button still sends scheme 1.
      Action(panel, name, {x, 470, 210, 82}, mouseTilt ? "Tilt: mouse" : kSchemes[i], settings, "SetMobileController",
             kBlue, {std::to_string(i)});
    }
    Action(panel, "OkBtn", {540, 590, 200, 90}, "OK", *menu_, "OkBtnSettingPanel").action = kBackAction;
  }

  void Showroom() {
    engine::Object& panel = kit_.Panel("vehicleSelectionPanel", canvas_, {0, 0, 1280, 720}, kClear, false);
    menu_->vehicleSelectionPanel = &panel;
    auto& showroom = panel.AddComponent<game::VehicleSelectionHandler>();
    kit_.Panel("TitleBack", &panel, {390, 16, 500, 70}, kShade);
    kit_.Label("Title", panel, {390, 16, 500, 70}, "Choose your bus", 44, kGold);
    showroom.coinsTxt = &CoinBalance(panel);
    // Dragging anywhere over the stage turns it; the hint hides while the pointer is held.
    engine::Button& drag = kit_.Button("DragArea", panel, {300, 110, 680, 420}, "", kClear);
    // BindPress fills both ends of the press from one operation name, so the release entry is
    // renamed on the next line. That line relies on the binding having put an entry in
    // onPointerUp, as front() on an empty list is undefined.
    SceneKit::BindPress(drag, showroom, "PointerDownClick", {}, {});
    drag.onPointerUp.front().operation = "PointerUpClick";
    kit_.Panel("DragHintBack", &panel, {530, 496, 220, 40}, kShade);
    showroom.vehicleObjectP =
        &kit_.Label("DragHint", panel, {530, 496, 220, 40}, "Drag to turn", kTypeSmall).GetObject();
    showroom.prevVehicleBtn =
        &Action(panel, "PrevBtn", {200, 280, 90, 90}, "<", showroom, "PreviousVehicleBtn", kBlue).GetObject();
    showroom.nextVehicleBtn =
        &Action(panel, "NextBtn", {990, 280, 90, 90}, ">", showroom, "NextVehicleBtn", kBlue).GetObject();
    // The lock stands on the turntable before a bus that is not owned yet, not in the air.
    kit_.Panel("NameBack", &panel, {440, 90, 400, 44}, kShade);
    showroom.lockImg = &kit_.Picture("lockImg", panel, {600, 420, 80, 80}, {1, 1, 1, 1}, "lock");
    kit_.Panel("PriceBack", &panel, {990, 410, 260, 60}, kShade);
    kit_.Label("PriceCaption", panel, {1000, 420, 100, 40}, "Price", kTypeBody);
    kit_.Picture("PriceCoin", panel, {1100, 424, 32, 32}, kGold, "coin");
    showroom.vehiclePriceTxt = &kit_.Label("vehiclePriceTxt", panel, {1132, 420, 110, 40}, " 0 ", 28, kGold);
    SpecBars(panel, showroom);
    // Buy and Select occupy the same rectangle. The showroom handler receives both objects and
    // decides which of the two is visible, so a change to one rectangle belongs in the other as
    // well.
    showroom.buyBtn =
        &Action(panel, "BuyBtn", {990, 560, 260, 80}, "Buy", showroom, "BuySingleVehicleBtn", kAmber).GetObject();
    engine::Button& play = Action(panel, "PlayBtn", {990, 560, 260, 80}, "Select", showroom, "SelectedVehicle");
    // The showroom opens on the way on: Enter takes the bus on show, the arrows browse.
    play.focusFirst = true;
    // Select is bound to two targets: the showroom's SelectedVehicle, through Action, and here the
    // menu's PlayBtnVSP. Dropping either would leave one of the two handlers unaware of the press.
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
    // The camera hangs 5 up and 18 back from a pivot at the stage's origin, so turning the pivot
    // carries the camera in a circle around the bus while it keeps facing the middle.
    engine::Object& camera = kit_.Make("ShowroomCamera", &pivot, {0, 5, -18});
    camera.GetTransform().SetLocalEulerAngles({12, 0, 0});
    camera.AddComponent<engine::Camera>().depth = 1;
    turntable.targetObject = &target.GetTransform();
    turntable.cameraParentPivot = &pivot.GetTransform();
    BuildGarage(kit_, stage);
    engine::Object& particles = kit_.Make("particlesEffect", &stage, {0, 4, 0}, 0, false);
    kit_.Mesh("Confetti", particles, MeshShape::Sphere, {}, {6, 6, 6}, {1, 0.8f, 0.2f, 0.5f});
    showroom.particlesEffect = &particles;
    // The price and the four bar values are pushed in step with the model, so index v means the
    // same vehicle in all six lists. A vehicle skipped in one list would shift the values of those
    // behind it.
    for (size_t v = 0; v < content_.vehicles.size(); ++v) {
      const VehicleData& vehicle = content_.vehicles[v];
      engine::Object& model = ShowroomModel(stage, vehicle, "Model " + std::to_string(v), static_cast<int>(v));
      // Just the first bus starts visible; the others stand on the same spot and wait inactive.
      model.SetActive(v == 0);
      // The name is a child of the model, so it appears and disappears with its bus and needs no
      // handler. Its rectangle matches the NameBack panel, which stays in place for every bus.
      kit_.Label("Name", model, {440, 90, 400, 44}, vehicle.name, 30);
      showroom.vehiclesArray.push_back(&model);
      showroom.vehiclesPrice.push_back(vehicle.price);
      showroom.speedValue.push_back(vehicle.bars.speed);
      showroom.accelerationValue.push_back(vehicle.bars.acceleration);
      showroom.brakingValue.push_back(vehicle.bars.braking);
      showroom.handlingValue.push_back(vehicle.bars.handling);
    }
  }

  // Draws the four bars from one table and stores each fill image in its own field of the handler.
  // The fill amounts are not set here; the numbers behind them are collected in Showroom's vehicle
  // loop.
  void SpecBars(engine::Object& panel, game::VehicleSelectionHandler& showroom) {
    struct Bar {
      const char* caption;
      const char* name;
      // A pointer to member lets a table row name the handler field that its bar goes into, so a
      // further bar needs a row and a field but no further code in the loop.
      engine::Handle<engine::Image> game::VehicleSelectionHandler::*slot;
    };
    static constexpr Bar kBars[] = {
        {"Speed", "speedImg", &game::VehicleSelectionHandler::speedImg},
        {"Acceleration", "accelerationImg", &game::VehicleSelectionHandler::accelerationImg},
        {"Braking", "brakingImg", &game::VehicleSelectionHandler::brakingImg},
        {"Handling", "handlingImg", &game::VehicleSelectionHandler::handlingImg}};
    kit_.Panel("BarsBack", &panel, {190, 550, 490, 150}, kShade);
    for (size_t i = 0; i < std::size(kBars); ++i) {
      // Rows are 36 apart: the captions start at 560, 596, 632 and 668. The last one ends at 698,
      // just inside the backing panel, which ends at 700, so a fifth row would need a taller
      // panel.
      const float y = 560 + static_cast<float>(i) * 36;
      kit_.Label(std::string(kBars[i].caption) + "Caption", panel, {200, y, 180, 30}, kBars[i].caption, kTypeSmall);
      kit_.Picture(std::string(kBars[i].name) + "Back", panel, {390, y + 4, 280, 22}, {0.15f, 0.15f, 0.15f, 0.9f},
                   "bar-back");
      engine::Image& bar = kit_.Picture(kBars[i].name, panel, {390, y + 4, 280, 22}, kGreen, "bar-fill");
      bar.fillMethod = engine::FillMethod::Horizontal;
      showroom.*kBars[i].slot = &bar;
    }
  }

  /// A mode's card: its button under a picture of its world by day, its name and what it is like.
  engine::Button& ModeCard(engine::Object& panel, game::ModeSelectionHandler& modes, float x, std::string_view name,
                           std::string_view about, engine::Color color, int mode) {
    constexpr engine::Color kDaySky{0.62f, 0.8f, 1, 1};
    const std::string tag = mode == 0 ? "City" : "Offroad";
    // The button has no caption of its own because the name and description are separate labels
    // laid over it. The mode number goes along as text, "0" for the city and "1" for off-road.
    engine::Button& button =
        Action(panel, tag + "Btn", {x, 180, 400, 300}, "", modes, "SelectedMode", color, {std::to_string(mode)});
    kit_.Picture(tag + "Picture", panel, {x + 16, 196, 368, 184}, kDaySky,
                 mode == 0 ? "loading-city" : "loading-offroad");
    kit_.Label(tag + "Name", panel, {x, 388, 400, 44}, name, 34);
    kit_.Label(tag + "About", panel, {x, 432, 400, 36}, about, kTypeSmall);
    return button;
  }

  void ModeSelection() {
    engine::Object& panel = Screen("modeSelectionPanel", "Choose a mode");
    menu_->modeSelectionPanel = &panel;
    auto& modes = panel.AddComponent<game::ModeSelectionHandler>();
    // Each outline reaches 10 units beyond its card: the city card takes 190 to 590 across and its
    // frame 180 to 600. Moving a card in the ModeCard calls below means moving its frame here.
    modes.cityOutline = &kit_.Picture("cityOutline", panel, {180, 170, 420, 320}, kGold, "outline", false);
    modes.offroadOutline = &kit_.Picture("offroadOutline", panel, {680, 170, 420, 320}, kGold, "outline", false);
    auto& lastMode = panel.AddComponent<game::LastChoiceFocus>();
    lastMode.storedKey = game::PlayerPrefsHandler::selectedMode;
    // The cards are added in the order of the mode numbers they send, city 0 and off-road 1, so a
    // choice's position in the list equals its mode.
    lastMode.choices.push_back(&ModeCard(panel, modes, 190, "City", "Streets, traffic and town stops", kBlue, 0));
    lastMode.choices.push_back(
        &ModeCard(panel, modes, 690, "Off-Road", "Trails round lakes and hills", {0.55f, 0.4f, 0.2f, 1}, 1));
    engine::Button& play = Action(panel, "PlayBtn", {540, 540, 200, 80}, "Next", modes, "PlayBtn");
    // The button begins hidden and its object goes to the mode handler, which is left to show it;
    // focusWhenShown is set beforehand so that it already holds at the first showing.
    play.focusWhenShown = true;
    play.GetObject().SetActive(false);
    modes.playBtn = &play.GetObject();
    Action(panel, "BackBtn", {20, 620, 160, 70}, "Back", *menu_, "BackBtnMSP", kGrey).action = kBackAction;
  }

  void LevelSelection() {
    engine::Object& panel = Screen("levelSelectionPanel", "Choose a level");
    menu_->levelSelectionPanel = &panel;
    auto& levels = panel.AddComponent<game::LevelSelectionHandler>();
    auto& cards = panel.AddComponent<game::LevelCards>();
    FillCardData(cards);
    // The mode's name makes the title long: it stands right of the browser's full-screen button.
    engine::Object& title = *panel.FindChild("Title");
    // Screen made the title the full 1280 wide from the left edge; this narrows it to 460 through
    // 1260. Both values have to change together, or the text box runs off the right side.
    title.GetComponent<engine::Widget>()->x = 460;
    title.GetComponent<engine::Widget>()->width = 800;
    cards.titleTxt = title.GetComponent<engine::Text>();
    levels.coinsTxt = &CoinBalance(panel);
    auto& bests = panel.AddComponent<game::LevelBestTimes>();
    // Ten cards are made whatever the number of levels in either mode, as the one grid serves
    // both. The loop has to run before the one below, which reads the buttons it collected.
    for (int i = 0; i < 10; ++i) LevelCard(panel, levels, cards, bests, i);
    // After the grid's own opening, which opens the unlocked levels the focus may start on.
    auto& lastLevel = panel.AddComponent<game::LastChoiceFocus>();
    lastLevel.storedKey = game::PlayerPrefsHandler::SelectedLevelKey();
    for (const auto& button : levels.levelsArrayBtn)
      lastLevel.choices.push_back(button->GetComponent<engine::Button>());
    engine::Button& play = Action(panel, "PlayBtn", {540, 570, 200, 90}, "Start", levels, "PlayBtnCLick");
    play.focusWhenShown = true;
    play.GetObject().SetActive(false);
    levels.playBtn = &play.GetObject();
    Action(panel, "BackBtn", {20, 610, 160, 90}, "Back", *menu_, "BackBtnLSP", kGrey).action = kBackAction;
    // The link is passed to the operation as an argument, so the level handler needs no field of
    // its own for it.
    Action(panel, "AdCard", {1070, 566, 190, 140}, "Featured", levels, "AdCardLink", kFeatured,
           {content_.texts.levelAdCard});
    // The loading screen hangs under the canvas, not under this panel, so that closing the level
    // panel does not take it away.
    LoadingScreen(levels);
  }

  /// A level's card: its button under a picture of its world, the level's number, name, stops,
  /// time of day and weather, the lock while it is closed and the tick once it is done.
  void LevelCard(engine::Object& panel, game::LevelSelectionHandler& levels, game::LevelCards& cards,
                 game::LevelBestTimes& bests, int i) {
    // Five cards to a row: the remainder gives the column and the whole division the row. Card 7
    // lands in column 2, row 1, at x = 30 + 2 * 246 = 522 and y = 112 + 222 = 334. The last column
    // ends at 1014 + 236 = 1250.
    const float x = 30 + static_cast<float>(i % 5) * 246, y = 112 + static_cast<float>(i / 5) * 222;
    const std::string n = std::to_string(i);
    // The frame is made ahead of the button and is 8 larger on every side: 236 + 16 = 252 wide and
    // 206 + 16 = 222 high. Its own position starts 8 further left and up to match.
    engine::Object& outline =
        kit_.Picture("Outline " + n, panel, {x - 8, y - 8, 252, 222}, kGold, "outline", false).GetObject();
    engine::Button& button = Action(panel, "LevelBtn " + n, {x, y, 236, 206}, "", levels, "SelectLevel", kCard, {n});
    button.interactable = false;  // the grid starts all locked; opening the screen opens the unlocked levels
    button.GetObject().AddComponent<engine::ShineEffect>().SetEnabled(false);
    // The picture and the weather icon are made without a picture name, since one grid serves both
    // modes; LevelCards holds the images next to the data of each mode.
    cards.pictures.push_back(&kit_.Picture("Picture " + n, panel, {x + 8, y + 8, 220, 96}, {1, 1, 1, 1}));
    kit_.Panel("NumberBack " + n, &panel, {x + 14, y + 14, 48, 42}, kShade);
    // The player counts from 1, the code from 0: the card that sends "0" to SelectLevel shows 1.
    kit_.Label("Number " + n, panel, {x + 14, y + 14, 48, 42}, std::to_string(i + 1), 30);
    cards.weatherIcons.push_back(&kit_.Picture("Weather " + n, panel, {x + 144, y + 16, 36, 36}, {1, 1, 1, 1}));
    cards.timeIcons.push_back(&kit_.Picture("Time " + n, panel, {x + 184, y + 16, 36, 36}, kSunshine));
    // A strip along the foot of the picture: the stops, and the best time once there is one.
    kit_.Panel("Strip " + n, &panel, {x + 8, y + 70, 220, 34}, kShade);
    cards.stopsTxt.push_back(&kit_.Label("Stops " + n, panel, {x + 8, y + 70, 92, 34}, "", kTypeSmall, kSoftInk));
    bests.bestTimeTexts.push_back(
        &kit_.Label("BestTime " + n, panel, {x + 96, y + 70, 132, 34}, "", kTypeSmall, kGold));
    cards.nameTxt.push_back(&kit_.Label("Name " + n, panel, {x + 8, y + 108, 220, 90}, "", 23));
    engine::Object& lock = kit_.Picture("Lock " + n, panel, {x + 94, y + 20, 48, 48}, {1, 1, 1, 1}, "lock").GetObject();
    // The tick starts hidden and the lock visible, in line with a grid that begins locked. The
    // tick is handed over as an Image and switched by its enabled flag, the lock as an object.
    engine::Image& done = kit_.Picture("Done " + n, panel, {x + 68, y + 17, 36, 36}, kGreenLight, "tick");
    done.SetEnabled(false);
    levels.completedMarks.push_back(&done);
    levels.levelsArrayBtn.push_back(&button.GetObject());
    levels.levelsLockImages.push_back(&lock);
    levels.outlineImages.push_back(&outline);
    // The shine effect must already have been added above, or the lookup finds nothing to store.
    // Every list filled in this method gets one entry per call, so entry i stays with level i.
    levels.selectedLevelShiny.push_back(button.GetObject().GetComponent<engine::ShineEffect>());
  }

  void FillCardData(game::LevelCards& cards) {
    const std::vector<LevelData>* modes[] = {&content_.city, &content_.offroad};
    const std::vector<std::string>* names[] = {&content_.texts.cityNames, &content_.texts.offroadNames};
    cards.modePicture[0] = "loading-city";
    cards.modePicture[1] = "loading-offroad";
    cards.modeTitle[0] = "City: choose a level";
    cards.modeTitle[1] = "Off-road: choose a level";
    // Stops at the shorter of the two lists, so a level without a name or a name without a level
    // gets no card data. With 10 levels and 8 names, 8 cards are filled.
    for (int mode = 0; mode < 2; ++mode)
      for (size_t i = 0; i < modes[mode]->size() && i < names[mode]->size(); ++i)
        cards.modeCards[mode].push_back(CardOf((*modes[mode])[i], (*names[mode])[i]));
  }

  static game::LevelCard CardOf(const LevelData& level, const std::string& name) {
    // Both tables are indexed by the number of the enum value, so their order must follow the
    // enums. A new time of day or weather needs an entry here too, or the index runs past the end.
    static constexpr const char* kTimeIcons[] = {"sun-low", "sun", "sun-low", "moon"};  // dawn, day, dusk, night
    static constexpr const char* kWeatherIcons[] = {"", "fog", "rain"};                 // clear, fog, rain
    engine::Environment sky;
    // The atmosphere is applied to a throwaway environment just to learn the horizon colour, so
    // the card takes the same colour the level's own sky settings produce and no live environment
    // is touched.
    ApplyAtmosphere(level.atmosphere, sky);
    return {name, static_cast<int>(level.stops.size()), kTimeIcons[static_cast<int>(level.atmosphere.timeOfDay)],
            kWeatherIcons[static_cast<int>(level.atmosphere.weather)], sky.skyHorizon};
  }

  void LoadingScreen(game::LevelSelectionHandler& levels) {
    static constexpr Rect kTapButton{490, 470, 300, 70};
    engine::Object& screen = kit_.Panel("LoadingScreen", canvas_, {0, 0, 1280, 720}, kBackdrop, false);
    auto& loader = screen.AddComponent<game::SceneLoader>();
    // Both backgrounds start hidden and are handed to the loader. Each carries its own
    // "Loading..." label as a child, so the text shows together with whichever picture is switched
    // on.
    loader.cityBG = &kit_.Picture("cityBG", screen, {0, 0, 1280, 720}, {0.45f, 0.6f, 0.8f, 1}, "loading-city", false);
    loader.offroadBG =
        &kit_.Picture("offroadBG", screen, {0, 0, 1280, 720}, {0.7f, 0.55f, 0.35f, 1}, "loading-offroad", false);
    kit_.Picture("BarBack", screen, {340, 620, 600, 30}, {0.1f, 0.1f, 0.1f, 0.9f}, "bar-back");
    // The fill sits 4 units inside its backing on all sides: 344 to 936 within 340 to 940. It is
    // emptied here because progress has to grow from nothing.
    engine::Image& bar = kit_.Picture("fillImageBar", screen, {344, 624, 592, 22}, kGreen, "bar-fill");
    bar.fillMethod = engine::FillMethod::Horizontal;
    bar.SetFillAmount(0);
    loader.fillImageBar = &bar;
    // The loader moves the button's transform to these; the HUD draws a widget from its
    // rectangle alone, so the button stands at kTapButton on both pictures.
    loader.cityTapPos = &kit_.Make("cityTapPos", &screen, {0, 0, 0}).GetTransform();
    loader.offroadTapPos = &kit_.Make("offroadTapPos", &screen, {0, -70, 0}).GetTransform();
    // "Loading..." stands on each picture where the button will appear, so the button covers it
    // once the level is ready instead of both saying their piece at once.
    for (engine::Image* background : {loader.cityBG.Get(), loader.offroadBG.Get()})
      kit_.Label("Loading", background->GetObject(), kTapButton, "Loading...", 30);
    engine::Button& tap = Action(screen, "tapToContinueBtn", kTapButton, "Tap to continue", loader, "TabToContinue");
    // Hidden until loading has got far enough to continue; the loader receives the object below so
    // that it can show it.
    tap.GetObject().SetActive(false);
    loader.tapToContinueBtn = &tap.GetObject();
    levels.loadingScreen = &screen;
    levels.loadingScene = &loader;
  }

  // Borrowed for the length of the build: the caller owns both.
  SceneKit& kit_;
  const Content& content_;
  // These three stay null until Build fills them, so the private steps must not be called in
  // another order. They point at objects and components created through the kit and are not
  // deleted here.
  engine::Object* canvas_ = nullptr;
  game::MainMenuHandler* menu_ = nullptr;
  engine::Object* musicContainer_ = nullptr;
};

}  // namespace

// Returns an empty optional when the scene is built, and the reason as text when it cannot be. The
// check comes before the first object is made, so a refusal leaves no half-built menu behind.
std::optional<std::string> BuildMainMenuScene(engine::Engine& engine, const Content& content) {
  // Each condition guards a later step that takes an element without asking: Music uses the first
  // track, the promotion button the first picture, and the main menu needs a bus to put before the
  // depot.
  if (content.vehicles.empty() || content.menu.menuTracks.empty() || content.menu.promotionPictures.empty())
    return "MainMenu: no vehicles, menu tracks or promotion pictures";
  SceneKit kit(engine);
  MenuAssembly(kit, content).Build();
  return std::nullopt;
}

}  // namespace content
