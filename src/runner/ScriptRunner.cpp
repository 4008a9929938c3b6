#include "runner/ScriptRunner.h"

#include <cmath>

#include "platform/ads/AdsService.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/vehicle/VehicleController.h"
#include "runner/Autopilot.h"
#include "runner/ButtonPress.h"
#include "runner/HumanHands.h"
#include "runner/StateDump.h"
#include "runner/StopSignals.h"
#include "runner/TouchHands.h"

namespace runner {

namespace {

bool ValueMatches(const Json& actual, const std::string& wanted) {
  if (actual.is_string()) return actual.get<std::string>() == wanted;
  if (actual.is_boolean())
    return (wanted == "true" && actual.get<bool>()) || (wanted == "false" && !actual.get<bool>());
  if (actual.is_number()) {
    char* end = nullptr;
    double value = std::strtod(wanted.c_str(), &end);
    return !wanted.empty() && end == wanted.c_str() + wanted.size() && value == actual.get<double>();
  }
  if (actual.is_null()) return wanted == "null";
  return actual.dump() == wanted;
}

std::string Joined(const std::string& name, const std::vector<std::string>& args) {
  std::string text = name;
  for (const std::string& arg : args) text += " " + arg;
  return text;
}

}  // namespace

bool EventMatches(const Json& line, std::string_view event, const std::vector<FieldMatch>& matches) {
  auto found = line.find("event");
  if (found == line.end() || !found->is_string() || found->get<std::string>() != event) return false;
  for (const FieldMatch& match : matches) {
    auto field = line.find(match.field);
    if (field == line.end() || !ValueMatches(*field, match.value)) return false;
  }
  return true;
}

ScriptRunner::ScriptRunner(engine::Engine& engine, TraceWriter& trace, ScriptHost& host)
    : engine_(engine), trace_(trace), host_(host) {
  // A script decides when a rewarded video ends.
  engine_.Ads().SetManualRewardedFinish(true);
}

ScriptRunner::~ScriptRunner() = default;

bool ScriptRunner::Run(const Script& script) {
  for (const ScriptError& error : script.errors)
    trace_.Error("line " + std::to_string(error.line) + ": " + error.message);
  if (!script.errors.empty()) return false;
  for (const Command& command : script.commands)
    if (!Execute(command) || StopSignal()) return false;
  return true;
}

void ScriptRunner::Step() {
  if (autopilot_) autopilot_->Tick();
  host_.AdvanceFrame();
}

bool ScriptRunner::Fail(const Command& command, const std::string& message) {
  trace_.Error("line " + std::to_string(command.line) + ": " + message);
  return false;
}

bool ScriptRunner::Execute(const Command& command) {
  engine::Input& input = engine_.GetInput();
  const auto& v = command.values;
  switch (command.kind) {
    case CommandKind::Store:
      engine_.Prefs().SetIntQuietly(command.name, command.count);
      return true;
    case CommandKind::Boot:
      return Boot(command);
    case CommandKind::Frames:
      for (int i = 0; i < command.count && !StopSignal(); ++i) Step();
      return true;
    case CommandKind::Seconds: {
      auto frames = static_cast<long>(std::ceil(v[0] / host_.FrameSeconds() - 1e-4));
      for (long i = 0; i < frames && !StopSignal(); ++i) Step();
      return true;
    }
    case CommandKind::Until:
      return RunUntil(command);
    case CommandKind::Click:
    case CommandKind::Press:
    case CommandKind::Release:
      return PressButton(command);
    case CommandKind::Joystick:
      input.SetJoystick({v[0], v[1]});
      return true;
    case CommandKind::Drive:
      input.SetDriving({v[0], v[1], v[2]});
      // A script takes the wheel of the chosen bus at once, the driver on board or not.
      if (engine::VehicleController* vehicle = ChosenVehicle()) vehicle->canControl = true;
      return true;
    case CommandKind::Axes:
      input.SetAxes(v[0], v[1]);
      return true;
    case CommandKind::PointerDown:
    case CommandKind::PointerMove:
    case CommandKind::PointerUp:
      MovePointer(command);
      return true;
    case CommandKind::Nav:
      return Navigate(command);
    case CommandKind::Fuel:
      return SetFuel(command);
    case CommandKind::Call:
      return CallOperation(command);
    case CommandKind::AdsRewarded:
      engine_.Ads().SetRewardedAvailable(command.flag);
      return true;
    case CommandKind::AdsComplete:
      if (!engine_.Ads().RewardedShowing()) return Fail(command, "no rewarded video is showing");
      engine_.Ads().FinishRewarded(command.flag);
      return true;
    case CommandKind::Autopilot:
      // Switching on again after it has finished starts a fresh player from where the game is.
      if (command.flag && (!autopilot_ || autopilot_->Outcome() != AutopilotOutcome::Playing))
        StartAutopilot(command.name);
      // The built-in player watches a video to its end, as a person would; the script gets the
      // say again when it takes over.
      engine_.Ads().SetManualRewardedFinish(!command.flag);
      if (!command.flag && autopilot_) {
        autopilot_->Release();
        autopilot_.reset();
      }
      return true;
    case CommandKind::Dump:
      trace_.Emit("state", DumpState(engine_));
      return true;
    case CommandKind::Screenshot:
      if (!host_.Screenshot(command.name)) return Fail(command, "screenshot needs the desktop game");
      return true;
  }
  return Fail(command, "command not handled");
}

void ScriptRunner::StartAutopilot(const std::string& hands) {
  if (hands == "human") {
    autopilot_ = std::make_unique<Autopilot>(engine_, AutopilotGoal{}, std::make_unique<HumanHands>(engine_));
    return;
  }
  if (hands != "touch") {
    autopilot_ = std::make_unique<Autopilot>(engine_);
    return;
  }
  // Its fingers take the path of the script's own `pointer` commands.
  auto fingers = std::make_unique<TouchHands>(
      engine_, [this](FingerAction action, int finger, engine::Vec2 at) { MoveFinger(action, finger, at); });
  autopilot_ = std::make_unique<Autopilot>(engine_, AutopilotGoal{}, std::move(fingers));
  // Why a touch player stops short (a button it cannot reach, say) belongs in the trace.
  autopilot_->SetNoteListener([this](const std::string& note) { trace_.Emit("autopilot", {{"note", note}}); });
}

bool ScriptRunner::Boot(const Command& command) {
  if (!engine_.Tree().LoadSceneNow(command.name)) return Fail(command, "cannot boot scene '" + command.name + "'");
  Step();
  return true;
}

bool ScriptRunner::RunUntil(const Command& command) {
  bool matched = false;
  int listener = trace_.AddListener([&](const Json& line) {
    if (EventMatches(line, command.name, command.matches)) matched = true;
  });
  // The timeout counts real time: a paused game (time scale 0) still runs out of it.
  auto frames = static_cast<long>(std::ceil(command.values[0] / host_.FrameSeconds() - 1e-4));
  for (long i = 0; i < frames && !matched && !StopSignal(); ++i) Step();
  if (StopSignal()) return false;
  trace_.RemoveListener(listener);
  if (matched) return true;
  std::string what = command.name;
  for (const FieldMatch& match : command.matches) what += " " + match.field + "=" + match.value;
  return Fail(command, "timed out waiting for " + what);
}

bool ScriptRunner::PressButton(const Command& command) {
  ButtonAction action = command.kind == CommandKind::Click   ? ButtonAction::Click
                        : command.kind == CommandKind::Press ? ButtonAction::Down
                                                             : ButtonAction::Up;
  ButtonSearch search = FindButton(engine_, action, command.name, command.args);
  if (!search.pressable)
    return Fail(command, search.foundUnpressable
                             ? "the button for " + Joined(command.name, command.args) + " is not interactable"
                             : "no running button is bound to " + Joined(command.name, command.args));
  if (action == ButtonAction::Click) search.pressable->Click();
  if (action == ButtonAction::Down) search.pressable->PointerDown();
  if (action == ButtonAction::Up) search.pressable->PointerUp();
  return true;
}

engine::VehicleController* ScriptRunner::ChosenVehicle() const {
  engine::VehicleController* vehicle = nullptr;
  engine_.Tree().VisitRunning([&](engine::Object& object) {
    if (!object.CompareTag("Player")) return true;
    auto* controller = object.GetComponent<engine::VehicleController>();
    if (controller && controller->Running()) vehicle = controller;
    return vehicle == nullptr;
  });
  return vehicle;
}

void ScriptRunner::MovePointer(const Command& command) {
  // The headless screen is the reference layout, so script pixels are the layout's.
  const FingerAction action = command.kind == CommandKind::PointerDown   ? FingerAction::Down
                              : command.kind == CommandKind::PointerMove ? FingerAction::Move
                                                                         : FingerAction::Up;
  MoveFinger(action, command.count, {command.values[0], command.values[1]});
}

void ScriptRunner::MoveFinger(FingerAction action, int finger, engine::Vec2 at) {
  const bool wasDriving = pointers_.HoldsDrivingControl();
  const bool wasWalking = pointers_.WalkStick() != engine::Vec2{};
  if (action == FingerAction::Down) pointers_.Down(engine_, finger, at);
  if (action == FingerAction::Move) pointers_.Move(engine_, finger, at);
  if (action == FingerAction::Up) pointers_.Up(engine_, finger);
  // The fingers steer only while they hold a control (and once more, to let it go); otherwise
  // `drive` and `joystick` keep the say.
  engine::Input& input = engine_.GetInput();
  if (wasDriving || pointers_.HoldsDrivingControl()) input.SetDriving(pointers_.Driving());
  if (wasWalking || pointers_.WalkStick() != engine::Vec2{}) input.SetJoystick(pointers_.WalkStick());
}

bool ScriptRunner::Navigate(const Command& command) {
  engine::FocusNavigator& focus = engine_.Focus();
  static constexpr std::pair<std::string_view, engine::NavDirection> kMoves[] = {
      {"up", engine::NavDirection::Up},
      {"down", engine::NavDirection::Down},
      {"left", engine::NavDirection::Left},
      {"right", engine::NavDirection::Right}};
  for (auto [word, direction] : kMoves)
    if (command.name == word) {
      // At the edge of a screen the focus stays, as it does for a player.
      if (!focus.Focused()) return Fail(command, "nav " + command.name + ": no button on the screen");
      focus.Move(direction);
      return true;
    }
  if (command.name == "press" && !focus.Press()) return Fail(command, "nav press: no button on the screen");
  if (command.name == "back" && !focus.Back()) return Fail(command, "nav back: the screen has no way back");
  return true;
}

bool ScriptRunner::SetFuel(const Command& command) {
  engine::VehicleController* vehicle = ChosenVehicle();
  if (!vehicle) return Fail(command, "no running vehicle tagged \"Player\"");
  vehicle->fuel = command.values[0];
  return true;
}

bool ScriptRunner::CallOperation(const Command& command) {
  size_t dot = command.name.find('.');
  std::string_view className = std::string_view(command.name).substr(0, dot);
  std::string_view operation = std::string_view(command.name).substr(dot + 1);
  engine::Component* target = nullptr;
  engine_.Tree().VisitRunning([&](engine::Object& object) {
    for (const auto& component : object.Components())
      if (component->Running() && component->ClassName() == className) {
        target = component.get();
        return false;
      }
    return true;
  });
  if (!target) return Fail(command, "no running " + std::string(className));
  switch (target->Call(operation, engine::Args(command.args))) {
    case engine::CallResult::Done:
      return true;
    case engine::CallResult::UnknownOperation:
      return Fail(command, std::string(className) + " has no operation " + std::string(operation));
    case engine::CallResult::BadArguments:
      return Fail(command, "bad arguments for " + Joined(command.name, command.args));
  }
  return false;
}

}  // namespace runner
