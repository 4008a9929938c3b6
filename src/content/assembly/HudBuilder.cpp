/*
 * Assembles the in-level canvas: one registry component holds handles to the labels, gauges and
 * panels made here, and a second component on the same canvas receives most of the button presses.
 * The build is a single pass over shared pointers, in which earlier steps leave objects that later
 * ones pick up, so the order of the steps matters. Buttons reach their operations by name, as
 * text. Positions are written in the units of one 1280 by 720 canvas, also for nested objects. The
 * caller gets back the canvas, the walking stick and the trip read-out for further wiring.
 */
#include "content/assembly/HudBuilder.h"

#include "content/looks/ClipSounds.h"
#include "content/looks/Palette.h"
#include "level/BestTimeText.h"
#include "level/FuelHandling.h"
#include "level/GameButtonController.h"
#include "level/LevelControlling.h"
#include "level/RunResults.h"
#include "level/TimeUPHandler.h"
#include "level/TripHud.h"
#include "platform/input/Joystick.h"
#include "platform/input/OnScreenControl.h"
#include "platform/ui/FocusNavigator.h"
#include "state/UiObjectController.h"

namespace content {
namespace {

using engine::Color;
using namespace palette;
// Carried by the button that dismisses a panel: OK, Resume or Later. The end screens and the
// refill offer give it to none of their buttons.
constexpr std::string_view kBackAction = engine::ButtonAction::kBack;

/// Gives an on-screen driving control its role, by which the engine finds and reads it.
void Role(engine::Object& control, engine::ControlRole role) {
  control.AddComponent<engine::OnScreenControl>().role = role;
}

// Works for one canvas only: the pointers below start null, are set as the build proceeds, and are
// then used without a check.
class HudAssembly {
 public:
  explicit HudAssembly(SceneKit& kit) : kit_(kit) {}

  // The registry and the button receiver come first because the steps below write into them or
  // bind to them. ReadOuts must precede Trip, which takes its distance panel; Trip must precede
  // Controls, which binds the camera button to it; EndScreens must precede Refill, which links the
  // result tables collected there.
  HudParts Build(const std::string& storePage) {
    canvas_ = &kit_.Panel("Canvas", nullptr, {0, 0, 1280, 720}, kClear);
    ui_ = &canvas_->AddComponent<game::UiObjectController>();
    buttons_ = &canvas_->AddComponent<game::GameButtonController>();
    buttons_->storePageAddress = storePage;
    ReadOuts();
    Trip();
    Controls();
    Joystick();
    Objective();
    Pause();
    EndScreens();
    RateUs();
    Refill();
    ui_->typingSound = &kit_.Sound("typingSound", *canvas_, "typing", 0.1f);
    // Made switched off while its track is set to play on awake, so the music waits until the
    // container in the registry is switched on.
    engine::Object& music = kit_.Make("musicContainer", canvas_, {}, 0, false);
    auto& track = music.AddComponent<engine::AudioSource>();
    track.clip = ClipNamed(kit_.GetEngine(), "level-music", 90);
    track.loop = true;
    track.playOnAwake = true;
    track.volume = 0.6f;
    ui_->musicContainer = &music;
    return {canvas_, joystick_, trip_};
  }

 private:
  // Passes straight on to the kit, adding only the defaults of green and no arguments. The button
  // comes back so that the caller can still give it an action or the first focus. The operation is
  // plain text, so renaming a method on the target means changing the text here too.
  engine::Button& Action(engine::Object& parent, std::string name, Rect rect, std::string_view caption,
                         engine::Component& target, std::string op, Color color = kGreen,
                         std::vector<std::string> args = {}) {
    return kit_.Action(parent, std::move(name), rect, caption, target, std::move(op), color, std::move(args));
  }
  // Makes a full-canvas shade, switched off, with a titled card in it, and returns the shade.
  // Switching the returned object therefore takes the card along, and callers hang their own
  // content on the shade beside the card. The title is placed from the card's canvas position: a
  // card at 390, 150 gets its title at 390, 170.
  engine::Object& Screen(std::string name, Rect card, std::string_view title, Color titleColor = kGold,
                         Color cardColor = kCard) {
    engine::Object& shade = kit_.Panel(std::move(name), canvas_, {0, 0, 1280, 720}, kShade, false);
    engine::Object& box = kit_.Panel("Card", &shade, card, cardColor);
    kit_.Label("Title", box, {card.x, card.y + 20, card.width, 60}, title, 44, titleColor);
    return shade;
  }

  // Fills the registry's slots for coins, fuel, distance, parking and flash. The distance panel is
  // also remembered in a field, because Trip hands it on.
  void ReadOuts() {
    engine::Object& top = kit_.Panel("HudTop", canvas_, {0, 0, 1280, 130}, kClear);
    kit_.Panel("CoinsBack", &top, {20, 18, 230, 56}, kShade);
    kit_.Picture("CoinIcon", top, {28, 24, 44, 44}, kGold, "coin");
    ui_->coinsScoreTxt = &kit_.Label("coinsScoreTxt", top, {80, 24, 160, 44}, "0", 32, kGold);
    kit_.Picture("FuelIcon", top, {20, 84, 36, 36}, {0.9f, 0.9f, 0.9f, 1}, "fuel-can");
    kit_.Picture("FuelFrame", top, {62, 88, 200, 28}, {0.15f, 0.15f, 0.15f, 0.9f}, "gauge-frame");
    // Inset by 2 on each side of the frame: 200 by 28 outside leaves 196 by 24 for the fill, so
    // the border stays visible when the tank is full.
    engine::Image& gauge = kit_.Picture("fuel", top, {64, 90, 196, 24}, {0.95f, 0.6f, 0.1f, 1}, "gauge-fill");
    gauge.fillMethod = engine::FillMethod::Horizontal;
    gauge.SetFillAmount(1);  // above every low-fuel threshold on the first frame
    ui_->fuel = &gauge;
    ui_->fuelWarnImg = &kit_.Picture("fuelWarnImg", top, {270, 84, 36, 36}, kRed, "fuel-warning", false);
    engine::Object& timer = kit_.Panel("TimerPanel", &top, {540, 14, 200, 60}, kShade);
    // The countdown lives on the panel that shows it and owns the writing of its label, which
    // starts empty.
    auto& countdown = timer.AddComponent<game::TimeUPHandler>();
    countdown.timetext = &kit_.Label("timetext", timer, {540, 14, 200, 60}, "", 40);
    // Holds the backing and the unit text only. The number below is a child of the top bar, so
    // switching this panel does not switch the number.
    distancePanel_ = &kit_.Panel("DistanceBack", &top, {1010, 100, 260, 44}, kShade, false);
    kit_.Label("DistanceUnit", *distancePanel_, {1150, 100, 120, 44}, "m to stop", kTypeSmall);
    ui_->distRemaining = &kit_.Label("distRemaining", top, {1010, 100, 150, 44}, "", 30);
    // The parking gauge: the frame's object is switched; the fill sits inside it.
    engine::Image& frame = kit_.Picture("parkingImgOutside", *canvas_, {440, 560, 400, 44}, {0.1f, 0.1f, 0.1f, 0.85f},
                                        "parking-frame", false);
    // A child of the frame, so it appears and vanishes with it. The inset is 6 on each side: 400
    // by 44 becomes 388 by 32.
    engine::Image& fill =
        kit_.Picture("parkingImgFill", frame.GetObject(), {446, 566, 388, 32}, {0.2f, 0.85f, 0.3f, 1}, "parking-fill");
    fill.fillMethod = engine::FillMethod::Horizontal;
    // Starts empty, unlike the fuel gauge, since no parking has been done yet.
    fill.SetFillAmount(0);
    ui_->parkingImgOutside = &frame;
    ui_->parkingImgFill = &fill;
    // Also hung on the frame, to be switched with it, though it is drawn above: it ends at 556,
    // just clear of the frame's top at 560.
    kit_.Panel("ParkingCaptionBack", &frame.GetObject(), {540, 520, 200, 36}, kShade);
    kit_.Label("ParkingCaption", frame.GetObject(), {540, 520, 200, 36}, "Parking...", kTypeBody);
    ui_->blinkImg = &kit_.Picture("blinkImg", *canvas_, {0, 0, 1280, 720}, {1, 1, 1, 0.5f}, "flash", false);
  }

  // Needs the distance panel from ReadOuts. The texts given here are placeholders that stand until
  // the trip component writes its own.
  void Trip() {
    engine::Object& panel = kit_.Panel("TripHud", canvas_, {20, 130, 200, 136}, kShade);
    trip_ = &panel.AddComponent<game::TripHud>();
    trip_->speedText = &kit_.Label("speedText", panel, {20, 132, 200, 48}, "0 km/h", 34);
    trip_->stopText = &kit_.Label("stopText", panel, {20, 180, 200, 40}, "Stop 1/1", 26);
    trip_->aboardText = &kit_.Label("aboardText", panel, {20, 222, 200, 40}, "0/3 aboard", 26);
    // Turn by turn, under the countdown where the eye already goes.
    engine::Object& guide = kit_.Panel("NavPanel", canvas_, {430, 80, 420, 80}, kShade, false);
    // The turn and way texts are children of this panel, so switching the one object shows or
    // hides the whole guidance.
    trip_->navPanel = &guide;
    trip_->distancePanel = distancePanel_;
    trip_->turnText = &kit_.Label("turnText", guide, {430, 82, 420, 42}, "", 32, kGold);
    trip_->wayText = &kit_.Label("wayText", guide, {430, 124, 420, 32}, "", 22);
  }

  // The whole driving layer hangs on one panel that starts switched off, so a single switch brings
  // up or removes buttons, pedals and wheel together.
  void Controls() {
    engine::Object& controls = kit_.Panel("gamePlayControlsPanel", canvas_, {0, 0, 1280, 720}, kClear, false);
    ui_->gamePlayControlsPanel = &controls;
    // Driving keeps the keys on the road: these have controls of their own, out of the focus order.
    Action(controls, "PauseBtn", {1190, 18, 72, 72}, "II", *buttons_, "PauseBtnPressed", kBlue).action =
        engine::ButtonAction::kPause;
    Action(controls, "RadioBtn", {1100, 18, 72, 72}, "FM", *buttons_, "RadioButton", kBlue).action =
        engine::ButtonAction::kRadio;
    // Bound to the trip read-out instead of the button receiver, which is why Trip has to have run
    // before this.
    Action(controls, "CameraBtn", {1010, 18, 72, 72}, "Cam", *trip_, "NextCameraView", kBlue).action =
        engine::ButtonAction::kCamera;
    // Made with the plain button call because it needs both ends of a press: going down passes
    // true to the operation and letting go passes false, where the other buttons act once.
    engine::Button& horn = kit_.Button("HornBtn", controls, {1140, 380, 110, 110}, "Horn", kBlue);
    horn.action = engine::ButtonAction::kHorn;
    SceneKit::BindPress(horn, *buttons_, "HornBtn", {"true"}, {"false"});
    // Pedals and steering of the touch scheme; the pointer controls read them by their roles.
    using engine::ControlRole;
    // These four have no operation bound to them. A pedal is a state that is read while it is
    // held, so the role is their whole connection to the driving input.
    Role(kit_.Button("SteerLeft", controls, {30, 560, 130, 130}, "<", {0.3f, 0.3f, 0.35f, 0.85f}).GetObject(),
         ControlRole::SteerLeft);
    Role(kit_.Button("SteerRight", controls, {180, 560, 130, 130}, ">", {0.3f, 0.3f, 0.35f, 0.85f}).GetObject(),
         ControlRole::SteerRight);
    Role(kit_.Button("Brake", controls, {960, 570, 130, 120}, "Brake", {0.6f, 0.2f, 0.2f, 0.85f}).GetObject(),
         ControlRole::Brake);
    Role(kit_.Button("Throttle", controls, {1110, 530, 140, 160}, "Go", {0.2f, 0.55f, 0.25f, 0.85f}).GetObject(),
         ControlRole::Throttle);
    // The steering wheel and the driving joystick of their own schemes; the screen shows the one
    // the settings chose and turns it into driving input.
    Role(kit_.Panel("SteeringWheel", &controls, {50, 450, 240, 240}, {0.2f, 0.2f, 0.24f, 0.85f}), ControlRole::Wheel);
    // Shares its centre, 170, 570, with the steering wheel and lies over the steering buttons'
    // corner, so the schemes cannot sensibly be shown together.
    Role(kit_.Panel("DriveJoystick", &controls, {60, 460, 220, 220}, {1, 1, 1, 0.35f}), ControlRole::DrivingStick);
    // The registry still gets a picture for each of these slots, so that code reaching through
    // them finds an object even while nothing is drawn.
    ui_->leftIndicator = &kit_.Picture("leftIndicator", controls, {520, 90, 50, 40}, kGreen, "indicator-left");
    ui_->rightIndicator = &kit_.Picture("rightIndicator", controls, {710, 90, 50, 40}, kGreen, "indicator-right");
    ui_->hazardImg = &kit_.Picture("hazardImg", controls, {615, 90, 50, 40}, kRed, "hazard");
    ui_->leftArrowInd = &kit_.Picture("leftArrowInd", controls, {340, 600, 60, 60}, kGold, "arrow-left");
    ui_->rightArrowInd = &kit_.Picture("rightArrowInd", controls, {880, 600, 60, 60}, kGold, "arrow-right");
    // Nothing in the game lights these yet; they stay in the layout, not drawn.
    for (auto* slot :
         {&ui_->leftIndicator, &ui_->rightIndicator, &ui_->hazardImg, &ui_->leftArrowInd, &ui_->rightArrowInd})
      (*slot)->SetEnabled(false);
  }

  // The on-foot counterpart of the driving layer, on a panel of its own so that the two can be
  // switched separately.
  void Joystick() {
    engine::Object& panel = kit_.Panel("leftJoyStickPanel", canvas_, {0, 0, 1280, 720}, kClear);
    ui_->leftJoyStickPanel = &panel;
    engine::Object& stick = kit_.Panel("LeftJoystick", &panel, {60, 300, 240, 240}, {1, 1, 1, 0.35f});
    // Returned to the caller in the parts. The role set next is what lets the on-screen control
    // code find the same object.
    joystick_ = &stick.AddComponent<engine::Joystick>();
    Role(stick, engine::ControlRole::WalkStick);
    kit_.Panel("WalkHintBack", &panel, {440, 640, 400, 40}, kShade);
    kit_.Label("WalkHint", panel, {440, 640, 400, 40}, "Walk to the door of the bus", kTypeBody);
  }

  // Covers the canvas with a shade and puts the task text on a card. Title, text and button belong
  // to the card, so they go with the panel.
  void Objective() {
    engine::Object& panel = kit_.Panel("objectivePanel", canvas_, {0, 0, 1280, 720}, kShade);
    ui_->objectivePanel = &panel;
    engine::Object& card = kit_.Panel("Card", &panel, {290, 190, 700, 340}, kCard);
    kit_.Label("Title", card, {290, 205, 700, 56}, "Objective", 42, kGold);
    // Starts empty: the typing appends to whatever the label holds.
    ui_->objectiveText = &kit_.Label("objectiveText", card, {330, 275, 620, 140}, "", 30);
    engine::Button& ok = Action(card, "okBtnOPanel", {540, 440, 200, 64}, "OK", *buttons_, "OKBtnOPPressed");
    ok.action = kBackAction;
    // Kept as an object and not as a button, so the registry can switch it apart from the rest of
    // the panel.
    ui_->okBtnOPanel = &ok.GetObject();
  }

  // Three buttons of 300 in a card of 500, centred by starting at 390 + 100 = 490, and 90 apart so
  // that 20 stays free between them.
  void Pause() {
    engine::Object& pause = Screen("levelPausePanel", {390, 150, 500, 420}, "Paused");
    ui_->levelPausePanel = &pause;
    Action(pause, "ResumeBtn", {490, 260, 300, 70}, "Resume", *buttons_, "ResumeBtnPressed").action = kBackAction;
    Action(pause, "RestartBtn", {490, 350, 300, 70}, "Restart", *buttons_, "RestartBtnPressed", kBlue);
    Action(pause, "HomeBtn", {490, 440, 300, 70}, "Home", *buttons_, "HomeBtnPressed", kRed);
  }

  /// The Part's coins and time, then the run line by line, then the way on. The card leaves a
  /// line free under its title for what the screen says of the run's end.
  void EndScreen(engine::Object& screen, engine::Handle<engine::Text>& coins, engine::Handle<engine::Text>& time,
                 bool withNext, int reward) {
    // The coins and time handles are passed by reference because each screen has its own pair of
    // slots in the registry. The assignments here fill the caller's slots.
    kit_.Label("CoinsCaption", screen, {360, 176, 260, 44}, "Coins", 30);
    kit_.Picture("CoinsIcon", screen, {628, 182, 32, 32}, kGold, "coin");
    coins = &kit_.Label("CoinsValue", screen, {664, 176, 220, 44}, "0", 34, kGold);
    kit_.Label("TimeCaption", screen, {360, 222, 260, 44}, "Time", 30);
    time = &kit_.Label("TimeValue", screen, {664, 222, 220, 44}, "0:0", 34);
    auto& results = screen.AddComponent<game::RunResults>();
    results.levelReward = reward;
    // Remembered so that Refill, which runs later, can give each table its link to the fuel
    // component.
    results_.push_back(&results);
    struct Line {
      const char* name;
      const char* caption;
      engine::Handle<engine::Text> game::RunResults::*value;
    };
    // The order of the rows carries meaning: the loop below treats the first five as amounts that
    // count up, index 4 as the total in gold, and the last two as plain text set slightly apart. A
    // row added or moved means adjusting those indexes.
    static constexpr Line kLines[] = {
        {"CoinBoxes", "Coin boxes", &game::RunResults::coinBoxesTxt},
        {"CheckPoints", "Checkpoints", &game::RunResults::checkPointsTxt},
        {"Reward", "Level reward", &game::RunResults::rewardTxt},
        {"Fuel", "Fuel bought", &game::RunResults::fuelTxt},
        {"Total", "This run", &game::RunResults::totalTxt},
        {"Played", "Time used", &game::RunResults::timeTxt},
        {"Route", "Served", &game::RunResults::routeTxt},
    };
    kit_.Panel("ResultsBack", &screen, {350, 272, 580, 254}, kShade);
    for (size_t i = 0; i < std::size(kLines); ++i) {
      // Rows are 35 apart, with 4 more before the last two. Row 4 lies at 416, row 5 at 276 + 175
      // + 4 = 455 and row 6 at 490, ending at 524, just inside the backing that ends at 526.
      const float y = 276 + static_cast<float>(i) * 35 + (i >= 5 ? 4 : 0);
      const Color ink = i == 4 ? kGold : kSoftInk;
      kit_.Label(std::string(kLines[i].name) + "Caption", screen, {366, y, 250, 34}, kLines[i].caption, kTypeSmall,
                 ink);
      engine::Text& value =
          kit_.Label(std::string(kLines[i].name) + "Value", screen, {624, y, 290, 34}, "", kTypeSmall, ink);
      // Checked by row index: the time and route rows hold text that is no single amount, so they
      // get no counting.
      if (i < 5) value.countUpSeconds = game::RunResults::kCountSeconds;
      // Writes through the member pointer of the row, so this one loop fills seven differently
      // named fields.
      results.*kLines[i].value = &value;
    }
    const float y = 546, width = 170, gap = 16;
    const int count = withNext ? 3 : 2;
    // Centres the row on the canvas middle. Three buttons take 3 * 170 + 2 * 16 = 542 and start at
    // 369; two take 356 and start at 462.
    const float left = 640 - (static_cast<float>(count) * width + static_cast<float>(count - 1) * gap) / 2;
    auto place = [&](int i) { return Rect{left + static_cast<float>(i) * (width + gap), y, width, 90}; };
    Action(screen, "HomeBtn", place(0), "Home", *buttons_, "HomeBtnPressed", kRed);
    engine::Button& retry = Action(screen, "RestartBtn", place(1), "Retry", *buttons_, "RestartBtnPressed", kBlue);
    // The way on is where the focus starts: going home by a stray press would hide the result.
    if (withNext)
      Action(screen, "NextBtn", place(2), "Next", *buttons_, "NextBtnPressed").focusFirst = true;
    else
      retry.focusFirst = true;
  }

  // The three outcomes share a card size and EndScreen, differing in title, reward and registry
  // slots. Only the completed screen offers Next. The title ends at 140 and the coins row starts
  // at 176, which leaves room for the extra line at 136.
  void EndScreens() {
    // Hides the palette colour of the same name inside this function. The default card colour of
    // Screen is resolved where Screen is declared, so the cards still get the colour.
    constexpr Rect kCard{330, 60, 620, 600};
    engine::Object& complete = Screen("levelCompletePanel", kCard, "Level Complete!");
    ui_->levelCompletePanel = &complete;
    EndScreen(complete, ui_->lcCoinsEarnedTxt, ui_->lcTimeTxt, true, game::LevelControlling::kCompletedReward);
    // This run against the best, on the line the card keeps free under its title.
    complete.AddComponent<game::BestTimeText>().bestTimeTxt =
        &kit_.Label("bestTimeTxt", complete, {kCard.x, 136, kCard.width, 36}, "", kTypeBody, kGold);
    engine::Object& failed = Screen("levelFailPanel", kCard, "Level Failed", kAlertInk);
    ui_->levelFailPanel = &failed;
    EndScreen(failed, ui_->lfCoinsEarnedTxt, ui_->lfTimeTxt, false, game::LevelControlling::kFailedReward);
    // Why the run ended, on the line the card keeps free under its title.
    ui_->lfCauseTxt = &kit_.Label("lfCauseTxt", failed, {kCard.x, 136, kCard.width, 36}, "", kTypeBody, kSoftInk);
    engine::Object& timeUp = Screen("timeUpPanel", kCard, "Time Up", kAlertInk);
    ui_->timeUpPanel = &timeUp;
    EndScreen(timeUp, ui_->tuCoinsEarnedTxt, ui_->tuTimeTxt, false, game::LevelControlling::kTimeUpReward);
  }

  // Two buttons side by side, 20 apart. Later carries the back action as well, so backing out
  // means declining.
  void RateUs() {
    engine::Object& rate = Screen("rateUsPanel", {390, 200, 500, 320}, "Enjoying the ride?");
    ui_->rateUsPanel = &rate;
    kit_.Label("Ask", rate, {410, 290, 460, 60}, "Rate the game in the store", 28);
    Action(rate, "RateNowBtn", {430, 400, 200, 70}, "Rate now", *buttons_, "RateNow");
    engine::Button& later = Action(rate, "LaterBtn", {650, 400, 200, 70}, "Later", *buttons_, "Later", kBlue);
    later.action = kBackAction;
    // A stray press goes back to the result, never out to the store.
    later.focusFirst = true;
  }

  // Builds the fuel offer and the two panels that answer a purchase. It has to follow EndScreens:
  // with no tables collected yet, the loop below would link nothing and give no sign of it.
  void Refill() {
    engine::Object& offer = Screen("fuelPanel", {240, 100, 800, 520}, "Low fuel!", kAlertInk);
    ui_->fuelPanel = &offer;
    auto& refill = offer.AddComponent<game::FuelHandling>();
    for (game::RunResults* results : results_) results->refill = &refill;
    // The captions are only text. Litres and prices are not handed to the fuel component, so
    // changing a figure here changes what the player reads, not what the operation does.
    struct Option {
      const char* name;
      const char* caption;
      const char* op;
      Color color;
    };
    // Five paid refills and the video, three to a row in the middle of the card.
    static constexpr Option kOptions[] = {{"Fuel10Btn", "10 L  1500", "TenLiterFuelAdded", kBlue},
                                          {"Fuel20Btn", "20 L  2500", "TwentyLiterFuelAdded", kBlue},
                                          {"Fuel30Btn", "30 L  3500", "ThirtyLiterFuelAdded", kBlue},
                                          {"Fuel60Btn", "60 L  20000", "SixtyLiterFuelAdded", kBlue},
                                          {"Fuel80Btn", "80 L  25000", "EightyLiterFuelAdded", kBlue},
                                          {"FuelVideoBtn", "Video: 50 L", "WatchVideoFuelAdded", kGreen}};
    // Three columns take 3 * 230 + 2 * 20 = 730, so the first starts at 640 - 365 = 275 and the
    // last ends at 1005, inside the card's 240 to 1040.
    constexpr float kWidth = 230, kGap = 20, kLeft = 640 - (3 * kWidth + 2 * kGap) / 2;
    for (size_t i = 0; i < std::size(kOptions); ++i) {
      // The remainder gives the column and the quotient the row: option 4 falls in column 1 of row
      // 1, at 525, 320.
      const float x = kLeft + static_cast<float>(i % 3) * (kWidth + kGap), y = 210 + static_cast<float>(i / 3) * 110;
      Action(offer, kOptions[i].name, {x, y, kWidth, 90}, kOptions[i].caption, refill, kOptions[i].op,
             kOptions[i].color);
    }
    kit_.Label("OfferHint", offer, {280, 450, 720, 50}, "Buy fuel with coins or watch a video", 26);

    // Hangs on the canvas, not on the offer, so it can stay up after the offer is switched off.
    // The same holds for the panel on missing coins.
    engine::Object& upgraded = Screen("fuelUpgradePanel", {390, 200, 500, 320}, "Tank refilled", kGold, kSolidCard);
    ui_->fuelUpgradePanel = &upgraded;
    kit_.Label("PaidCaption", upgraded, {420, 290, 220, 50}, "Coins paid", 28);
    ui_->fuelpriceDecutedTxt = &kit_.Label("fuelpriceDecutedTxt", upgraded, {650, 290, 200, 50}, "0", 32, kGold);
    Action(upgraded, "OkBtn", {540, 420, 200, 70}, "OK", *buttons_, "OkBtnFuelUpgardeP").action = kBackAction;

    engine::Object& broke =
        Screen("notEnoughCashPanel", {390, 200, 500, 320}, "Not enough coins", kAlertInk, kSolidCard);
    ui_->notEnoughCashPanel = &broke;
    Action(broke, "OkBtn", {540, 420, 200, 70}, "OK", *buttons_, "OkBtnNotEnoughCashP").action = kBackAction;
  }

  SceneKit& kit_;
  engine::Object* canvas_ = nullptr;
  game::UiObjectController* ui_ = nullptr;
  game::GameButtonController* buttons_ = nullptr;
  game::TripHud* trip_ = nullptr;
  // Set by ReadOuts and read by Trip.
  engine::Object* distancePanel_ = nullptr;
  engine::Joystick* joystick_ = nullptr;
  // Gains one entry per EndScreen call and is read once, in Refill.
  std::vector<game::RunResults*> results_;
};

}  // namespace

// The assembly is a temporary that dies with this call, so the returned parts may point only at
// objects of the scene, never at its members.
HudParts BuildHud(SceneKit& kit, const std::string& storePage) { return HudAssembly(kit).Build(storePage); }

}  // namespace content
