#include "bus/BusInsideControlling.h"

#include "bus/PlayerHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/path/PathMover.h"
#include "platform/physics/Collider.h"
#include "platform/vehicle/VehicleController.h"
#include "state/AudioManagerMM.h"
#include "state/LevelSignals.h"
#include "state/PlayerPrefsHandler.h"
#include "state/RouteSignals.h"
#include "state/SceneRefs.h"
#include "state/UiObjectController.h"

namespace game {

namespace {
constexpr float kDoorOpenSeconds = 2.0f;
constexpr float kDrivingViewSeconds = 1.0f;
constexpr float kDriverGoneSeconds = 1.0f;
/// The walking driver's child hidden at boarding.
constexpr size_t kHiddenChild = 1;
}  // namespace

void BusInsideControlling::OnTriggerEnter(engine::Collider& other) {
  if (other.GetObject().CompareTag("BusEnterPoint")) StartSequence(ControlAndDoorOpenClose(&other.GetObject()));
}

engine::Task BusInsideControlling::ControlAndDoorOpenClose(engine::Handle<engine::Object> doorTrigger) {
  if (engine::Object* trigger = doorTrigger.Get()) OpenDoorAndSendDummyDriver(*trigger);
  co_await engine::WaitSeconds{kDoorOpenSeconds};
  if (PlayerHandler* bus = PlayerHandler::Instance(GetEngine())) SetBool(bus->animatorDoor, "door_open", false);
  AudioManagerMM::PlaySound(GetEngine(), &AudioManagerMM::doorClose);
  co_await engine::WaitSeconds{kDrivingViewSeconds};
  ShowDrivingView();
  co_await engine::WaitSeconds{kDriverGoneSeconds};
  RemoveWalkingDriver();
}

void BusInsideControlling::OpenDoorAndSendDummyDriver(engine::Object& doorTrigger) {
  UiObjectController* ui = UiObjectController::Instance(GetEngine());
  PlayerHandler* bus = PlayerHandler::Instance(GetEngine());
  LevelSignals* level = LevelSignals::Find(GetEngine());
  if (ui) SetActive(ui->leftJoyStickPanel, false);
  AudioManagerMM::PlaySound(GetEngine(), &AudioManagerMM::doorOpen);
  if (bus) SetBool(bus->animatorDoor, "door_open", true);
  SetActive(robotCam, false);
  if (engine::Object* dummy = level ? level->DummyDriver().Get() : nullptr) {
    dummy->SetActive(true);
    if (auto* mover = dummy->GetComponent<engine::PathMover>()) mover->SetPath(bus ? bus->driverPath.Get() : nullptr);
  }
  if (GetObject().ChildCount() > kHiddenChild) GetObject().Child(kHiddenChild).SetActive(false);
  if (bus) SetActive(bus->cutSceneCamEntering, true);
  doorTrigger.SetActive(false);
  if (engine::Object* steps = footSound.Get()) {
    if (auto* source = steps->GetComponent<engine::AudioSource>()) source->SetEnabled(false);
  }
}

void BusInsideControlling::ShowDrivingView() {
  UiObjectController* ui = UiObjectController::Instance(GetEngine());
  PlayerHandler* bus = PlayerHandler::Instance(GetEngine());
  LevelSignals* level = LevelSignals::Find(GetEngine());
  if (ui) SetActive(ui->gamePlayControlsPanel, true);
  if (bus) SetActive(bus->cutSceneCamEntering, false);
  if (level) {
    SetActive(level->VehicleCam(), true);
    engine::Object* camera = level->VehicleCam().Get();
    if (auto* driving = camera ? camera->GetComponent<engine::DrivingCamera>() : nullptr)
      driving->SetTarget(level->SelectedVehicleController());
  }
  if (RouteSignals* layout = RouteSignals::Find(GetEngine())) layout->SettingParkingPosition(0);
  if (bus) bus->parkingState = true;
}

void BusInsideControlling::RemoveWalkingDriver() {
  const bool soundOn = Prefs(*this).SoundOnOff() != 1;
  PlayerHandler* bus = PlayerHandler::Instance(GetEngine());
  SetActive(footSound, false);
  // This sequence belongs to the driver: it ends with him, so everything after this line
  // must not wait.
  GetObject().SetActive(false);
  if (bus) SetActive(bus->vehicelAudioOff, soundOn);
}

}  // namespace game
