#pragma once
// The bus: its stop cycle (bay, parking gauge, door sequence, route end), its start-up,
// the map camera, coin boxes, checkpoints and water. One per drivable vehicle root.

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "bus/PickupRecord.h"
#include "platform/anim/Animator.h"
#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/path/PathMover.h"
#include "state/BusCabin.h"
#include "state/SceneSlot.h"

namespace engine {
class Rigidbody;
class Collider;
}  // namespace engine

namespace game {

class PlayerHandler : public engine::Declared<PlayerHandler, BusCabin> {
 public:
  static constexpr float kParkingStep = 0.005f;
  static constexpr int kCoinBoxReward = 20;
  static constexpr int kCheckPointReward = 10;
  /// Pickups collected within their last second; they switch off after that, so a few suffice.
  static constexpr size_t kPickupRecordCapacity = PickupRecord::kCapacity;

  engine::Handle<engine::Animator> animatorDoor;
  engine::Handle<engine::Object> vehicelAudioOff;
  float parkingAmount = 0;
  bool levelComplete = false;
  bool parkOneTime = false;
  std::vector<engine::Handle<engine::Path>> pathForPassenger;
  engine::Handle<engine::Path> driverPath;
  engine::Handle<engine::Object> cutSceneCamEntering;
  engine::Handle<engine::Object> dummyDriverPos;
  engine::Handle<engine::Object> dummyDriverSit;
  bool directionSet = false;
  bool parkingState = false;
  int parkingNumber = 0;
  int levelNo = 0;
  int coinsAndChkPointScore = 0;
  /// What this run collected, for the end screen's lines.
  int coinBoxesCollected = 0;
  int checkPointsPassed = 0;

  /// The bus of the running scene, or nullptr.
  static PlayerHandler* Instance(engine::Engine& engine);

  /// Hands the dummy driver to the bus (1.1 s after start-up).
  void SettingPos();
  engine::Rigidbody* Body() const override;
  const engine::Handle<engine::Animator>& DoorAnimator() const override { return animatorDoor; }
  const engine::Handle<engine::Object>& VehicleAudio() const override { return vehicelAudioOff; }
  const engine::Handle<engine::Object>& BoardingCam() const override { return cutSceneCamEntering; }
  const engine::Handle<engine::Object>& SeatedDriver() const override { return dummyDriverSit; }
  /// The boarding path of passenger n, or nullptr when the bus has none for it.
  engine::Path* PassengerPath(int passenger) const;

  std::string_view ClassName() const override { return "PlayerHandler"; }
  bool IsGameComponent() const override { return true; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  void CountStop();
  void ParkInBay(engine::Object& bay);
  void CompleteStop(engine::Object& bay);
  void DispatchPassengers();
  void SnapOntoBay(const engine::Object& bay);
  void RouteEnd();
  void FindVehicleSound();
  void FollowWithMapCamera();
  void ShowDistanceRemaining();
  void CollectCoinBox(engine::Object& box);
  void PassCheckPoint(engine::Object& checkPoint);
  void ShowCoins();

  engine::Task ControlAndDoorOpenClose();
  engine::Task WaitForParticlesEffect();
  engine::Task ActivatingAndDeactivating(engine::Handle<engine::Object> pickup);

  PickupRecord pickups_;
  bool duplicate_ = false;

  static SceneSlot<PlayerHandler> instance(engine::Engine& engine) { return SceneSlot<PlayerHandler>(engine); }
  /// Every bus of the engine, running or not: the level asks for the bus before it runs.
  static engine::Roster<PlayerHandler>& roster(engine::Engine& engine) {
    return engine.Instances().Shared<engine::Roster<PlayerHandler>>();
  }

 protected:
  void OnAttached() override;

 public:
  static constexpr engine::Operation<PlayerHandler> kOperations[] = {
      engine::Bind<&PlayerHandler::SettingPos>("SettingPos"),
  };
  static constexpr engine::DumpField<PlayerHandler> kFields[] = {
      engine::Field<&PlayerHandler::animatorDoor>("animatorDoor"),
      engine::Field<&PlayerHandler::vehicelAudioOff>("vehicelAudioOff"),
      engine::Field<&PlayerHandler::parkingAmount>("parkingAmount"),
      engine::Field<&PlayerHandler::levelComplete>("levelComplete"),
      engine::Field<&PlayerHandler::parkOneTime>("parkOneTime"),
      engine::Field<&PlayerHandler::pathForPassenger>("pathForPassenger"),
      engine::Field<&PlayerHandler::driverPath>("driverPath"),
      engine::Field<&PlayerHandler::cutSceneCamEntering>("cutSceneCamEntering"),
      engine::Field<&PlayerHandler::dummyDriverPos>("dummyDriverPos"),
      engine::Field<&PlayerHandler::dummyDriverSit>("dummyDriverSit"),
      engine::Field<&PlayerHandler::directionSet>("directionSet"),
      engine::Field<&PlayerHandler::parkingState>("parkingState"),
      engine::Field<&PlayerHandler::parkingNumber>("parkingNumber"),
      engine::Field<&PlayerHandler::levelNo>("levelNo"),
      engine::Field<&PlayerHandler::coinsAndChkPointScore>("coinsAndChkPointScore"),
  };
};

}  // namespace game
