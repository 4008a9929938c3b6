#include "level/TripHud.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "bus/PlayerHandler.h"
#include "level/LevelControlling.h"
#include "level/LevelWiseControllingCity.h"
#include "platform/vehicle/VehicleController.h"
#include "state/UiObjectController.h"

namespace game {
namespace {

/// "<before><a><middle><b><after>" written into a stack buffer, so the frame never allocates.
struct PairText {
  char buffer[64];
  std::string_view Write(std::string_view before, long a, std::string_view middle, long b, std::string_view after) {
    char* at = buffer;
    char* const end = buffer + sizeof buffer;
    auto put = [&](std::string_view text) { at += text.copy(at, static_cast<size_t>(end - at)); };
    put(before);
    at = std::to_chars(at, end, a).ptr;
    put(middle);
    if (b >= 0) at = std::to_chars(at, end, b).ptr;
    put(after);
    return {buffer, static_cast<size_t>(at - buffer)};
  }
};

void Show(const engine::Handle<engine::Text>& label, std::string_view text) {
  if (engine::Text* shown = label.Get()) shown->SetValue(text);
}

}  // namespace

void TripHud::NextCameraView() {
  LevelControlling* level = LevelControlling::Instance(GetEngine());
  engine::Object* camera = level ? level->vehicleCam.Get() : nullptr;
  if (auto* driving = camera ? camera->GetComponent<engine::DrivingCamera>() : nullptr) driving->NextView();
}

void TripHud::Start() { Refresh(); }

void TripHud::Update() { Refresh(); }

void TripHud::Refresh() {
  const LevelControlling* level = LevelControlling::Instance(GetEngine());
  const LevelWiseControllingCity* layout = LevelWiseControllingCity::Instance(GetEngine());
  const PlayerHandler* bus = PlayerHandler::Instance(GetEngine());
  const engine::VehicleController* vehicle = level ? level->SelectedVehicleController() : nullptr;
  PairText text;

  const int speed = vehicle ? static_cast<int>(std::lround(std::fabs(vehicle->SpeedKmh()))) : 0;
  if (speed != shownSpeed_) Show(speedText, text.Write({}, speed, " km/h", -1, {}));
  shownSpeed_ = speed;

  // The stop being driven to, counted from 1; once the last is reached it stays on the last.
  const int stops = layout ? static_cast<int>(layout->vehicleParkPos.size()) : 0;
  const int stop = std::clamp((bus ? bus->parkingNumber : 0) + 1, std::min(1, stops), stops);
  if (stop != shownStop_ || stops != shownStops_) Show(stopText, text.Write("Stop ", stop, "/", stops, {}));
  shownStop_ = stop, shownStops_ = stops;

  const int passengers = layout ? static_cast<int>(layout->civilainsToPick.size()) : 0;
  const int aboard = level ? std::clamp(level->passengerNo, 0, passengers) : 0;
  if (aboard != shownAboard_ || passengers != shownPassengers_)
    Show(aboardText, text.Write({}, aboard, "/", passengers, " aboard"));
  shownAboard_ = aboard, shownPassengers_ = passengers;
  RefreshInstruction(vehicle);
  RefreshDistancePanel();
}

void TripHud::RefreshDistancePanel() {
  const UiObjectController* ui = UiObjectController::Instance(GetEngine());
  const engine::Text* distance = ui ? ui->distRemaining.Get() : nullptr;
  const bool wanted = distance && !distance->Value().empty();
  if (engine::Object* panel = distancePanel.Get(); panel && panel->ActiveSelf() != wanted) panel->SetActive(wanted);
}

void TripHud::RefreshInstruction(const engine::VehicleController* vehicle) {
  const engine::RouteLine* line = routeLine.Get();
  // Given while the bus is driven: on foot, paused or on an end screen there is nothing to follow.
  const UiObjectController* ui = UiObjectController::Instance(GetEngine());
  const bool controlsUp = ui && ui->gamePlayControlsPanel && ui->gamePlayControlsPanel->ActiveInHierarchy();
  RouteInstruction next;
  if (line && vehicle && vehicle->canControl && controlsUp)
    next = RouteInstruction::Along(line->points, vehicle->GetTransform().Position());
  if (instructionShown_ && next == shown_) return;
  std::array<char, RouteInstruction::kTextRoom> buffer;
  Show(turnText, next.Text(buffer));
  Show(wayText, next.WayText(buffer));
  const bool wanted = next.kind != RouteInstruction::Kind::None;
  if (engine::Object* panel = navPanel.Get(); panel && panel->ActiveSelf() != wanted) panel->SetActive(wanted);
  shown_ = next;
  instructionShown_ = true;
}

}  // namespace game
