#include "level/LevelWiseControllingCity.h"

#include "bus/PlayerHandler.h"
#include "level/LevelControlling.h"
#include "platform/engine/Engine.h"
#include "platform/path/PathMover.h"
#include "state/SceneRefs.h"
#include "world/PassengerController.h"

namespace game {

namespace {

template <class T>
T* Entry(const std::vector<engine::Handle<T>>& list, int index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<size_t>(index)].Get();
}

void MoveTo(engine::Object& object, const engine::Transform& pose) {
  engine::Transform& transform = object.GetTransform();
  transform.SetPosition(pose.Position());
  transform.SetRotation(pose.Rotation());
}

}  // namespace

LevelWiseControllingCity* LevelWiseControllingCity::Instance(engine::Engine& engine) {
  return instance(engine).Lookup();
}

void LevelWiseControllingCity::Awake() {
  if (instance(GetEngine()).Get()) return;
  instance(GetEngine()).Store(*this);
  RegisterSignals();
}

void LevelWiseControllingCity::OnEnable() {
  PlaceVehicleAndDriver();
  PlacePassengers();
}

void LevelWiseControllingCity::PlaceVehicleAndDriver() {
  LevelControlling* level = LevelControlling::Instance(GetEngine());
  if (!level) return;
  engine::Object* vehicle = level->SelectedVehicle();
  if (vehicle && startPos) MoveTo(*vehicle, *startPos);
  if (level->driver && driverPos) MoveTo(*level->driver, *driverPos);
}

void LevelWiseControllingCity::PlacePassengers() {
  for (size_t i = 0; i < civilainsToPick.size(); ++i) {
    engine::Object* passenger = civilainsToPick[i].Get();
    if (!passenger) continue;
    passenger->SetActive(true);
    engine::Transform* waiting = Entry(passengerPickPos, static_cast<int>(i));
    if (!waiting) {
      GetEngine().ReportError("LevelWiseControllingCity: a passenger has no waiting place");
      continue;
    }
    MoveTo(*passenger, *waiting);
  }
}

void LevelWiseControllingCity::PassengerControlFunc(int civilianNo) {
  engine::Object* passenger = Entry(civilainsToPick, civilianNo);
  PassengerController* walker = passenger ? passenger->GetComponent<PassengerController>() : nullptr;
  if (!walker) {
    GetEngine().ReportError("LevelWiseControllingCity: no passenger to release at this number");
    return;
  }
  walker->SetEnabled(true);
  PlayerHandler* bus = PlayerHandler::Instance(GetEngine());
  engine::PathMover* mover = passenger->GetComponent<engine::PathMover>();
  if (mover && bus) mover->SetPath(bus->PassengerPath(civilianNo));
}

void LevelWiseControllingCity::PassengerReverseFunc() {
  for (const engine::Handle<engine::Object>& entry : civilainsToPick) {
    engine::Object* passenger = entry.Get();
    if (PassengerController* walker = passenger ? passenger->GetComponent<PassengerController>() : nullptr)
      walker->walkNow();
  }
}

void LevelWiseControllingCity::SettingParkingPosition(int parkNo) {
  LevelControlling* level = LevelControlling::Instance(GetEngine());
  engine::Transform* point = level ? level->parkingPointObject.Get() : nullptr;
  engine::Transform* stop = Entry(vehicleParkPos, parkNo);
  if (point) point->GetObject().SetActive(true);
  if (engine::Object* arrow = Entry(arrowsPickPointWise, parkNo)) arrow->SetActive(true);
  if (!point || !stop) {
    GetEngine().ReportError("LevelWiseControllingCity: no parking point or no stop at this number");
    return;
  }
  MoveTo(point->GetObject(), *stop);
}

void LevelWiseControllingCity::SetStopArrowActive(int stop, bool active) {
  if (stop >= 0 && static_cast<size_t>(stop) < arrowsPickPointWise.size())
    SetActive(arrowsPickPointWise[static_cast<size_t>(stop)], active);
}

}  // namespace game
