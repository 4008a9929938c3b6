#include "bus/PlayerHandler.h"

#include "bus/BusTracking.h"
#include "bus/StopDispatch.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleController.h"
#include "state/AudioManagerMM.h"
#include "state/LevelSignals.h"
#include "state/NumberText.h"
#include "state/PlayerPrefsHandler.h"
#include "state/RouteSignals.h"
#include "state/SceneRefs.h"
#include "state/StopPlan.h"
#include "state/UiObjectController.h"

namespace game {

namespace {

constexpr float kDoorStepSeconds = 0.5f;
constexpr float kRouteEndSeconds = 3.0f;
constexpr float kSettingPosDelaySeconds = 1.1f;
constexpr float kPickupLingerSeconds = 1.0f;

/// Writes `value` in decimal into `label` without touching the heap.
void SetNumber(const engine::Handle<engine::Text>& label, long value) {
  NumberText text;
  SetText(label, text.Int(value));
}

void SetChildActive(engine::Object& parent, size_t index, bool active) {
  if (index < parent.ChildCount()) parent.Child(index).SetActive(active);
}

engine::Object* FindInChildren(engine::Object& root, std::string_view name) {
  for (const auto& child : root.Children()) {
    if (child->Name() == name) return child.get();
    if (engine::Object* found = FindInChildren(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

PlayerHandler* PlayerHandler::Instance(engine::Engine& engine) { return instance(engine).Lookup(roster(engine)); }

void PlayerHandler::OnAttached() { roster(GetEngine()).Join(*this); }

void PlayerHandler::Awake() {
  if (PlayerHandler* current = instance(GetEngine()).Get(); current && current != this) {
    duplicate_ = true;
    GetEngine().Tree().Destroy(GetObject());
    return;
  }
  instance(GetEngine()).Store(*this);
  RegisterCabin();
}

// ---- Start-up -------------------------------------------------------------------------------

void PlayerHandler::Start() {
  if (duplicate_) return;
  parkingAmount = 0;
  coinsAndChkPointScore = 0;
  parkingNumber = 0;
  FindVehicleSound();
  SetActive(vehicelAudioOff, false);
  Invoke([this] { SettingPos(); }, kSettingPosDelaySeconds);
  levelNo = Prefs(*this).SelectedLevel();
}

void PlayerHandler::FindVehicleSound() {
  // The bus's own container first; another live vehicle's would silence the wrong bus.
  const std::string_view name = engine::VehicleController::kAudioContainerName;
  engine::Object* container = FindInChildren(GetObject(), name);
  if (!container) container = GetEngine().Tree().Find(name);
  if (!container) GetEngine().ReportError("PlayerHandler: no \"All Audio Sources\" object for the bus");
  vehicelAudioOff = container;
}

void PlayerHandler::SettingPos() {
  LevelSignals* level = LevelSignals::Find(GetEngine());
  engine::Object* dummy = level ? level->DummyDriver().Get() : nullptr;
  if (!dummy) return;
  if (engine::Object* marker = dummyDriverPos.Get()) {
    marker->GetTransform().SetPosition(dummy->GetTransform().Position());
    marker->GetTransform().SetRotation(dummy->GetTransform().Rotation());
  }
  dummy->GetTransform().SetParent(&GetTransform(), true);
}

engine::Rigidbody* PlayerHandler::Body() const { return GetObject().GetComponent<engine::Rigidbody>(); }

engine::Path* PlayerHandler::PassengerPath(int passenger) const {
  if (passenger < 0 || static_cast<size_t>(passenger) >= pathForPassenger.size()) return nullptr;
  return pathForPassenger[static_cast<size_t>(passenger)].Get();
}

// ---- Every frame ----------------------------------------------------------------------------

void PlayerHandler::Update() {
  if (duplicate_) return;
  FollowWithMapCamera();
  ShowDistanceRemaining();
}

void PlayerHandler::FollowWithMapCamera() {
  LevelSignals* level = LevelSignals::Find(GetEngine());
  if (engine::Object* camera = level ? level->MapCam(Prefs(*this).SelectedMode()) : nullptr)
    FollowFromAbove(*camera, GetTransform().Position());
}

void PlayerHandler::ShowDistanceRemaining() {
  if (!parkingState) return;
  LevelSignals* level = LevelSignals::Find(GetEngine());
  UiObjectController* ui = UiObjectController::Instance(GetEngine());
  engine::Transform* bay = level ? level->ParkingPoint() : nullptr;
  if (!bay || !ui) return;
  game::ShowDistanceRemaining(ui->distRemaining, bay->Position(), GetTransform().Position());
}

// ---- Contacts -------------------------------------------------------------------------------

void PlayerHandler::OnTriggerEnter(engine::Collider& other) {
  if (duplicate_) return;
  engine::Object& touched = other.GetObject();
  if (touched.CompareTag("Park")) CountStop();
  if (touched.CompareTag("Water")) {
    if (LevelSignals* level = LevelSignals::Find(GetEngine())) level->LevelFailed(FailCause::Water);
  }
  if (touched.CompareTag("CoinBox")) CollectCoinBox(touched);
  if (touched.CompareTag("CheckPoint")) PassCheckPoint(touched);
}

void PlayerHandler::OnTriggerStay(engine::Collider& other) {
  if (duplicate_) return;
  if (other.GetObject().CompareTag("Park")) ParkInBay(other.GetObject());
}

// ---- Stop cycle -----------------------------------------------------------------------------

void PlayerHandler::CountStop() {
  if (!parkOneTime) {
    parkOneTime = true;
    ++parkingNumber;
  }
  NumberText line;
  GetEngine().Log(line.Labelled("Parking :", parkingNumber));
}

void PlayerHandler::ParkInBay(engine::Object& bay) {
  if (engine::Vec3::Dot(GetTransform().Forward(), bay.GetTransform().Forward()) > 0) {
    directionSet = true;
  } else {
    GetEngine().Log("ParkProperly");
  }
  UiObjectController* ui = UiObjectController::Instance(GetEngine());
  if (ui) SetImageObjectActive(ui->parkingImgOutside, true);
  if (engine::Rigidbody* body = Body()) body->SetKinematic(true);
  parkingAmount += kParkingStep;
  if (parkingAmount <= 1) {
    if (ui) {
      SetFill(ui->parkingImgFill, parkingAmount);
      SetActive(ui->gamePlayControlsPanel, false);
    }
    return;
  }
  CompleteStop(bay);
}

void PlayerHandler::CompleteStop(engine::Object& bay) {
  bay.SetActive(false);
  DispatchPassengers();
  StartSequence(ControlAndDoorOpenClose());
  UiObjectController* ui = UiObjectController::Instance(GetEngine());
  if (ui) SetImageObjectActive(ui->blinkImg, true);
  SnapOntoBay(bay);
  if (ui) SetImageObjectActive(ui->parkingImgOutside, false);
  RouteSignals* layout = RouteSignals::Find(GetEngine());
  const size_t stops = layout ? layout->StopCount() : 0;
  if (static_cast<size_t>(parkingNumber) == stops && !levelComplete) RouteEnd();
}

void PlayerHandler::DispatchPassengers() {
  if (RouteSignals* layout = RouteSignals::Find(GetEngine()))
    DispatchPassengersAt(*layout, StopPlanFor(Prefs(*this).SelectedMode(), levelNo), parkingNumber);
}

void PlayerHandler::SnapOntoBay(const engine::Object& bay) {
  const engine::Transform& target = bay.GetTransform();
  engine::Transform& bus = GetTransform();
  bus.SetPosition({target.Position().x, bus.Position().y, target.Position().z});
  bus.SetRotation(target.Rotation());
}

void PlayerHandler::RouteEnd() {
  levelComplete = true;
  if (RouteSignals* layout = RouteSignals::Find(GetEngine())) layout->PassengerReverseFunc();
  StartSequence(WaitForParticlesEffect());
}

engine::Task PlayerHandler::ControlAndDoorOpenClose() {
  co_await engine::WaitSeconds{kDoorStepSeconds};
  if (LevelSignals* level = LevelSignals::Find(GetEngine())) SetActive(level->VehicleCam(), false);
  SetActive(vehicelAudioOff, false);
  SetActive(cutSceneCamEntering, true);
  if (UiObjectController* ui = UiObjectController::Instance(GetEngine())) SetImageObjectActive(ui->blinkImg, false);
  SetBool(animatorDoor, "door_open", true);
  co_await engine::WaitSeconds{kDoorStepSeconds};
  AudioManagerMM::PlaySound(GetEngine(), &AudioManagerMM::doorOpen);
  if (UiObjectController* ui = UiObjectController::Instance(GetEngine())) SetFill(ui->parkingImgFill, 0);
  parkingAmount = 0;
  parkOneTime = false;
}

engine::Task PlayerHandler::WaitForParticlesEffect() {
  co_await engine::WaitSeconds{kRouteEndSeconds};
  if (LevelSignals* level = LevelSignals::Find(GetEngine())) level->LevelCompleted();
}

// ---- Pickups --------------------------------------------------------------------------------

void PlayerHandler::CollectCoinBox(engine::Object& box) {
  if (!pickups_.FirstCollection(box)) return;
  SetChildActive(box, 0, true);
  SetChildActive(box, 1, false);
  SetChildActive(box, 2, false);
  AudioManagerMM::PlaySound(GetEngine(), &AudioManagerMM::coinPickSound);
  Prefs(*this).AddCoins(kCoinBoxReward);
  ++coinBoxesCollected;
  ShowCoins();
  StartSequence(ActivatingAndDeactivating(&box));
}

void PlayerHandler::PassCheckPoint(engine::Object& checkPoint) {
  if (!pickups_.FirstCollection(checkPoint)) return;
  SetChildActive(checkPoint, 0, true);
  AudioManagerMM::PlaySound(GetEngine(), &AudioManagerMM::checkPointSound);
  Prefs(*this).AddCoins(kCheckPointReward);
  ++checkPointsPassed;
  ShowCoins();
  if (auto* mesh = checkPoint.GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(false);
  StartSequence(ActivatingAndDeactivating(&checkPoint));
}

void PlayerHandler::ShowCoins() {
  if (UiObjectController* ui = UiObjectController::Instance(GetEngine()))
    SetNumber(ui->coinsScoreTxt, Prefs(*this).CoinsEarned());
}

engine::Task PlayerHandler::ActivatingAndDeactivating(engine::Handle<engine::Object> pickup) {
  co_await engine::WaitSeconds{kPickupLingerSeconds};
  SetActive(pickup, false);
}

// ---- Named operations and dump --------------------------------------------------------------

}  // namespace game
