#include "runner/Autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/assembly/RouteGuide.h"
#include "frontend/MainMenuHandler.h"
#include "frontend/VehicleSelectionHandler.h"
#include "level/LevelControlling.h"
#include "level/StoredChoice.h"
#include "platform/ads/AdsService.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "runner/ButtonPress.h"
#include "runner/DirectHands.h"
#include "state/PlayerPrefsHandler.h"
#include "state/UiObjectController.h"

namespace runner {

namespace {

/// Real seconds a player takes between two presses; panels settle in the meantime.
constexpr double kPressGap = 0.3;

bool Shown(const engine::Handle<engine::Object>& panel) {
  const engine::Object* object = panel.Get();
  return object && object->ActiveInHierarchy();
}

engine::Vec3 Flat(engine::Vec3 v) { return {v.x, 0, v.z}; }

float FlatDistance(engine::Vec3 a, engine::Vec3 b) { return Flat(a - b).Length(); }

struct RefillOption {
  std::string_view operation;
  int price;
};
/// Largest first: one refill is all the level offers.
constexpr std::array<RefillOption, 5> kRefills{{{"EightyLiterFuelAdded", 25000},
                                                {"SixtyLiterFuelAdded", 20000},
                                                {"ThirtyLiterFuelAdded", 3500},
                                                {"TwentyLiterFuelAdded", 2500},
                                                {"TenLiterFuelAdded", 1500}}};

}  // namespace

std::string_view OutcomeName(AutopilotOutcome outcome) {
  switch (outcome) {
    case AutopilotOutcome::Playing:
      return "playing";
    case AutopilotOutcome::Completed:
      return "completed";
    case AutopilotOutcome::Failed:
      return "failed";
    case AutopilotOutcome::TimeUp:
      return "time up";
    case AutopilotOutcome::Blocked:
      return "blocked";
  }
  return "unknown";
}

Autopilot::Autopilot(engine::Engine& engine, AutopilotGoal goal, std::unique_ptr<PlayerHands> hands)
    : engine_(engine), goal_(goal), hands_(hands ? std::move(hands) : std::make_unique<DirectHands>(engine)) {}

Autopilot::~Autopilot() = default;

void Autopilot::Release() { hands_->Release(); }

void Autopilot::SetPhase(std::string_view phase) {
  if (phase_ != phase) phase_.assign(phase);
}

void Autopilot::Note(const std::string& note) {
  if (onNote_) onNote_(note);
}

void Autopilot::Finish(AutopilotOutcome outcome, const std::string& note) {
  outcome_ = outcome;
  Release();
  SetPhase("done");
  Note(note);
}

bool Autopilot::CanPress(std::string_view operation, const std::vector<std::string>& args) const {
  return FindButton(engine_, ButtonAction::Click, operation, args).pressable != nullptr;
}

bool Autopilot::Press(std::string_view operation, const std::vector<std::string>& args) {
  if (lastPress_ >= 0 && engine_.Schedule().RealTime() - lastPress_ < kPressGap) return false;
  engine::Button* button = FindButton(engine_, ButtonAction::Click, operation, args).pressable;
  if (!button || !hands_->Tap(*button)) return false;
  lastPress_ = engine_.Schedule().RealTime();
  return true;
}

void Autopilot::Tick() {
  hands_->BeginFrame();
  if (outcome_ != AutopilotOutcome::Playing) return;
  // A video plays to its end; the player waits for it.
  if (engine_.Ads().RewardedShowing()) return SetPhase("watching a video");
  if (auto* ui = game::UiObjectController::Instance(engine_))
    if (auto* level = game::LevelControlling::Instance(engine_)) return PlayLevel(*ui, *level);
  if (auto* menu = game::MainMenuHandler::instance(engine_).Get()) return PlayMenu(*menu);
  SetPhase("waiting");
}

// ---- Front end ---------------------------------------------------------------------------

void Autopilot::PlayMenu(game::MainMenuHandler& menu) {
  SetPhase("menu");
  if (Press("TabToContinue")) return;
  std::string_view screen = Shown(menu.levelSelectionPanel)     ? "levels"
                            : Shown(menu.modeSelectionPanel)    ? "modes"
                            : Shown(menu.vehicleSelectionPanel) ? "showroom"
                            : Shown(menu.exitPanel)             ? "exit"
                            : Shown(menu.settingPanel)          ? "settings"
                            : Shown(menu.mainMenuPanel)         ? "main"
                                                                : "splash";
  if (screen_ != screen) {
    screen_.assign(screen);
    modeChosen_ = levelChosen_ = false;
  }
  if (screen == "exit") Press("NotNowBtnExitPanel");
  if (screen == "settings") Press("OkBtnSettingPanel");
  if (screen == "main") Press("StartBtnMMP");
  if (screen == "showroom") PlayShowroom();
  if (screen == "modes") PlayModeSelection();
  if (screen == "levels") PlayLevelSelection();
}

void Autopilot::PlayShowroom() {
  auto* showroom = engine_.Tree().FindObjectOfType<game::VehicleSelectionHandler>();
  if (!showroom) return;
  game::PlayerPrefsHandler prefs(engine_.Prefs());
  int count = static_cast<int>(showroom->vehiclesArray.size());
  int wanted = goal_.vehicle >= 0 ? goal_.vehicle : prefs.VehicleSelected();
  if (wanted < 0 || wanted >= count) {
    Note("vehicle " + std::to_string(wanted) + " is not in the showroom; taking vehicle 0");
    wanted = goal_.vehicle = 0;
  }
  if (showroom->vehicleNumber < wanted) return void(Press("NextVehicleBtn"));
  if (showroom->vehicleNumber > wanted) return void(Press("PreviousVehicleBtn"));
  if (Press("OKUnlockDialogBtn")) return;
  if (Shown(showroom->playBtn)) return void(Press("PlayBtnVSP"));
  int price = wanted < static_cast<int>(showroom->vehiclesPrice.size()) ? showroom->vehiclesPrice[wanted] : 0;
  if (prefs.CoinsEarned() >= price && CanPress("BuySingleVehicleBtn")) {
    if (Press("BuySingleVehicleBtn"))
      Note("bought vehicle " + std::to_string(wanted) + " for " + std::to_string(price));
    return;
  }
  Note("vehicle " + std::to_string(wanted) + " costs " + std::to_string(price) + " coins; taking vehicle 0");
  goal_.vehicle = 0;
}

void Autopilot::PlayModeSelection() {
  game::PlayerPrefsHandler prefs(engine_.Prefs());
  int mode = goal_.mode >= 0 ? goal_.mode : prefs.SelectedMode();
  if (!modeChosen_) {
    modeChosen_ = Press("SelectedMode", {std::to_string(mode)});
    return;
  }
  Press("PlayBtn");
}

void Autopilot::PlayLevelSelection() {
  game::PlayerPrefsHandler prefs(engine_.Prefs());
  int level = goal_.level >= 0 ? goal_.level : game::PlayedLevel(prefs.SelectedLevel());
  std::vector<std::string> args{std::to_string(level)};
  if (!levelChosen_) {
    ButtonSearch search = FindButton(engine_, ButtonAction::Click, "SelectLevel", args);
    if (!search.pressable && search.foundUnpressable)
      return Finish(AutopilotOutcome::Blocked, "level " + std::to_string(level + 1) + " is locked");
    levelChosen_ = Press("SelectLevel", args);
    return;
  }
  if (Press("PlayBtnCLick")) SetPhase("loading");
}

// ---- A level -----------------------------------------------------------------------------

void Autopilot::StartRun(game::LevelControlling& level) {
  run_ = &level;
  reachedApproach_ = false;
  lastFootPosition_ = {};
  footCheckAt_ = sidestepUntil_ = 0;
  guide_.Reset();
  follower_.SetRoute({});
  leg_ = -1;
  boarded_ = parked_ = false;
  stopsReached_ = 0;
}

void Autopilot::PlayLevel(game::UiObjectController& ui, game::LevelControlling& level) {
  if (!run_.Is(&level)) StartRun(level);
  if (Shown(ui.levelCompletePanel)) return Finish(AutopilotOutcome::Completed, "level completed");
  if (Shown(ui.levelFailPanel)) return Finish(AutopilotOutcome::Failed, "level failed");
  if (Shown(ui.timeUpPanel)) return Finish(AutopilotOutcome::TimeUp, "time up");
  if (AnswerPanels(ui)) return;
  if (Shown(level.driver)) return Walk(level);
  engine::VehicleController* vehicle = level.SelectedVehicleController();
  if (vehicle && vehicle->canControl) return Drive(level);
  Release();
  FollowBay(level);
}

/// Screens that wait for a press; true while one is up.
bool Autopilot::AnswerPanels(game::UiObjectController& ui) {
  if (Shown(ui.levelPausePanel)) return SetPhase("paused"), Press("ResumeBtnPressed"), true;
  if (Shown(ui.notEnoughCashPanel)) return Press("OkBtnNotEnoughCashP"), true;
  if (Shown(ui.fuelUpgradePanel)) return Press("OkBtnFuelUpgardeP"), true;
  if (Shown(ui.fuelPanel)) return ChooseRefill(), true;
  if (Shown(ui.objectivePanel)) {
    Release();
    SetPhase("objective");
    Press("OKBtnOPPressed");
    return true;
  }
  return false;
}

void Autopilot::ChooseRefill() {
  Release();
  SetPhase("refill");
  int coins = game::PlayerPrefsHandler(engine_.Prefs()).CoinsEarned();
  for (const RefillOption& option : kRefills) {
    if (coins < option.price || !CanPress(option.operation)) continue;
    if (Press(option.operation)) Note("refill: paid " + std::to_string(option.price) + " coins");
    return;
  }
  if (Press("WatchVideoFuelAdded")) Note("refill: watching a video");
}

void Autopilot::Walk(game::LevelControlling& level) {
  SetPhase("walking");
  engine::Object* driver = level.driver.Get();
  engine::Object* bus = level.SelectedVehicle();
  if (!driver || !bus) return Release();
  engine::Object* door = bus->FindChild(content::RouteGuide::kDoorTriggerName);
  engine::Vec3 doorAt = door ? door->GetTransform().Position() : bus->GetTransform().Position();
  // Round the bus to a point outside its door first, then step in.
  engine::Vec3 outward = Flat(doorAt - bus->GetTransform().Position()).Normalized();
  engine::Vec3 approach = doorAt + outward * 2.5f;
  engine::Vec3 at = driver->GetTransform().Position();
  if (FlatDistance(at, approach) < 1.0f) reachedApproach_ = true;
  engine::Vec3 target = reachedApproach_ ? doorAt : approach;

  double now = engine_.Schedule().GameTime();
  if (now >= footCheckAt_) {
    // Walking into something: step sideways for a moment.
    if (FlatDistance(at, lastFootPosition_) < 0.15f && footCheckAt_ > 0) sidestepUntil_ = now + 0.6;
    lastFootPosition_ = at;
    footCheckAt_ = now + 0.75;
  }
  if (now < sidestepUntil_) {
    engine::Vec3 toward = Flat(target - at);
    target = at + engine::Vec3{toward.z, 0, -toward.x};
  }
  hands_->Walk(JoystickToward(driver->GetTransform().Rotation(), at, target, 2.0f));
}

void Autopilot::FollowBay(game::LevelControlling& level) {
  engine::Rigidbody* body = level.SelectedVehicleBody();
  bool held = boarded_ && body && body->IsKinematic();
  if (held && !parked_) {
    ++stopsReached_;
    Note("reached stop " + std::to_string(stopsReached_));
  }
  parked_ = held;
  SetPhase(held ? "at a stop" : boarded_ ? "waiting" : "boarding");
}

void Autopilot::Drive(game::LevelControlling& level) {
  SetPhase("driving");
  engine::Object* bus = level.SelectedVehicle();
  engine::VehicleController* vehicle = level.SelectedVehicleController();
  engine::Transform* bay = level.parkingPointObject.Get();
  if (!bus || !vehicle || !bay) return Release();
  if (!hands_->CanSteer()) return Finish(AutopilotOutcome::Blocked, "this control scheme does not steer by touch");
  if (!boarded_) {
    boarded_ = true;
    Note("boarded");
  }
  engine::Rigidbody* body = level.SelectedVehicleBody();
  if (body && body->IsKinematic()) {
    // Held in the bay while the gauge fills and the passengers board.
    Release();
    return FollowBay(level);
  }
  parked_ = false;

  engine::Vec3 bayAt = bay->Position();
  if (!guide_) guide_ = engine_.Tree().FindObjectOfType<content::RouteGuide>();
  const content::RouteGuide* guide = guide_.Get();
  int leg = -1;
  float nearest = INFINITY;
  for (size_t k = 0; guide && k < guide->legs.size(); ++k) {
    if (guide->legs[k].empty()) continue;
    float distance = FlatDistance(guide->legs[k].back(), bayAt);
    if (distance < nearest) nearest = distance, leg = static_cast<int>(k);
  }
  if (leg != leg_ || follower_.Route().empty()) {
    leg_ = leg;
    std::vector<engine::Vec3> route;
    if (leg >= 0) route = guide->legs[leg];
    if (route.empty()) route.push_back(bus->GetTransform().Position());
    if (FlatDistance(route.back(), bayAt) > 0.5f) route.push_back(bayAt);
    follower_.SetRoute(std::move(route));
  }

  engine::Transform& pose = bus->GetTransform();
  VehiclePose now{pose.Position(), Flat(pose.Rotation() * engine::Vec3::Forward()).Normalized(),
                  vehicle->ForwardSpeed()};
  VehicleLimits limits{vehicle->topSpeed, vehicle->wheelBase, vehicle->SteerLockAt(vehicle->ForwardSpeed()),
                       vehicle->brakeDeceleration};
  Pedals pedals = follower_.Follow(now, limits, engine_.Schedule().GameTime());
  hands_->Drive({pedals.throttle, pedals.brake, pedals.steer});
}

}  // namespace runner
