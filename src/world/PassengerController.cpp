#include "world/PassengerController.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "state/AudioManagerMM.h"
#include "state/BusCabin.h"
#include "state/LevelSignals.h"
#include "state/NumberText.h"
#include "state/PlayerPrefsHandler.h"
#include "state/RouteSignals.h"
#include "state/SceneRefs.h"
#include "state/StopPlan.h"
#include "state/UiObjectController.h"

namespace game {

engine::Handle<PassengerController>& PassengerController::instance(engine::Engine& engine) {
  return engine.Instances().Of<PassengerController>();
}

namespace {

constexpr float kHandBackSeconds = 1.5f;

void LogSeatCount(engine::Engine& engine, int seated) {
  NumberText line;
  engine.Log(line.Labelled("PassengerNo :", seated));
}

}  // namespace

void PassengerController::OnEnable() {
  ActiveNow = true;
  walk = true;
  instance(GetEngine()) = this;
  levelNo = Prefs(*this).SelectedLevel();
}

void PassengerController::Start() {
  Bus = GetEngine().Tree().FindWithTag("Player");
  if (auto* mover = GetObject().GetComponent<engine::PathMover>()) mover->StopMoving();
  animator = GetObject().GetComponentInChildren<engine::Animator>();
  SetBool(animator, "walk", walk);
  SetBool(animator, "sitt", sitdown);
  thisInstance = &GetObject();
  MoveNow(true);
}

engine::PathMover* PassengerController::Mover() const {
  engine::Object* self = thisInstance.Get();
  return self ? self->GetComponent<engine::PathMover>() : nullptr;
}

void PassengerController::MoveNow(bool temp) {
  if (!ActiveNow) return;
  SetBool(animator, "walk", true);
  if (!temp) SetBool(animator, "sitt", false);
  if (engine::PathMover* mover = Mover()) mover->StartMoving();
}

// ---- Sitting --------------------------------------------------------------------------------

bool PassengerController::TakeSeat() {
  if (sitAlready) return false;
  sitAlready = true;
  engine::PathMover* mover = Mover();
  lastindex = mover ? mover->CurrentIndex() : 0;
  SetBool(animator, "sitt", true);
  SetBool(animator, "walk", false);
  if (engine::Object* bus = Bus.Get()) GetTransform().SetParent(&bus->GetTransform(), true);
  if (mover) {
    mover->reverse = true;
    mover->StopMoving();
    mover->SetEnabled(false);
  }
  GetTransform().SetLocalRotation(engine::Quat::Identity());
  return true;
}

void PassengerController::SitNow() {
  if (!TakeSeat()) return;
  LevelSignals* level = LevelSignals::Find(GetEngine());
  if (!level) return;
  FollowStopPlan(level->PassengerSeated());
}

void PassengerController::FollowStopPlan(int seated) {
  RouteSignals* layout = RouteSignals::Find(GetEngine());
  switch (StopPlanFor(Prefs(*this).SelectedMode(), levelNo)) {
    case StopPlan::SingleStop:
      if (seated != 3) return;
      ActivatingControls();
      if (!layout) return;
      layout->SetStopArrowActive(0, false);
      layout->SettingParkingPosition(1);
      return;
    case StopPlan::TwoStop:
      LogSeatCount(GetEngine(), seated);
      if (seated == 2) {
        ActivatingControls();
        if (!layout) return;
        layout->SettingParkingPosition(1);
        layout->SetStopArrowActive(0, false);
      } else if (seated == 3) {
        ActivatingControls();
        if (!layout) return;
        layout->SetStopArrowActive(1, false);
        layout->SettingParkingPosition(2);
      }
      return;
    case StopPlan::None:
      return;
  }
}

void PassengerController::SitNowDriver() {
  if (!TakeSeat()) return;
  if (LevelSignals* level = LevelSignals::Find(GetEngine())) SetActive(level->DummyDriver(), false);
  if (BusCabin* bus = BusCabin::Find(GetEngine())) SetActive(bus->SeatedDriver(), true);
}

void PassengerController::ActivatingControls() { StartSequence(HandBackSequence()); }

engine::Task PassengerController::HandBackSequence() {
  co_await engine::WaitSeconds{kHandBackSeconds};
  BusCabin* bus = BusCabin::Find(GetEngine());
  if (bus) SetBool(bus->DoorAnimator(), "door_open", false);
  AudioManagerMM::PlaySound(GetEngine(), &AudioManagerMM::doorClose);
  if (UiObjectController* ui = UiObjectController::Instance(GetEngine())) SetActive(ui->gamePlayControlsPanel, true);
  if (LevelSignals* level = LevelSignals::Find(GetEngine())) SetActive(level->VehicleCam(), true);
  if (!bus) co_return;
  if (Prefs(*this).SoundOnOff() != 1) SetActive(bus->VehicleAudio(), true);
  SetActive(bus->BoardingCam(), false);
  if (engine::Rigidbody* body = bus->Body()) body->SetKinematic(false);
}

// ---- Leaving --------------------------------------------------------------------------------

void PassengerController::walkNow() {
  // A walker that never walked in has no path to walk back along.
  engine::PathMover* mover = Mover();
  if (!mover) return;
  mover->SetEnabled(true);
  mover->startIndex = std::max(lastindex - 1, 0);
  mover->reverse = true;
  SetBool(animator, "sitt", false);
  SetBool(animator, "walk", true);
  exitedPerson = true;
  GetTransform().SetParent(civilianParent.Get(), true);
  mover->StartMoving();
}

void PassengerController::StopAndTurnArround() {
  if (!exitedPerson) return;
  SetBool(animator, "iswalk", false);
  SetBool(animator, "walk", false);
  SetBool(animator, "isidle", true);
  SetBool(animator, "isstand", false);
  const engine::Vec3 angles = GetTransform().LocalEulerAngles();
  GetTransform().SetLocalEulerAngles({angles.x, 0, angles.z});
}

// ---- Named operations and dump --------------------------------------------------------------

}  // namespace game
