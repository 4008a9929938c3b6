#pragma once
// Runs one play of a level: switches on the chosen world, level and vehicle, counts play
// time, applies the fuel rules and ends the run as completed, failed or timed out.

#include <string>
#include <string_view>
#include <vector>

#include "level/LevelUnlock.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "state/LevelSignals.h"
#include "state/PlayTimeText.h"
#include "state/SceneSlot.h"

namespace engine {
class VehicleController;
class Rigidbody;
}  // namespace engine

namespace game {

class LevelControlling : public engine::Declared<LevelControlling, LevelSignals> {
 public:
  static constexpr int kCompletedReward = 500;
  static constexpr int kFailedReward = 150;
  static constexpr int kTimeUpReward = 100;
  static constexpr unsigned kRatePromptMask = game::kRatePromptMask;
  static constexpr float kAudioFadeSeconds = 1.2f;
  static constexpr float kEndScreenTimeScale = 0.0001f;

  engine::Handle<engine::Object> cityMode;
  const engine::Material* citySkyBoxMat = nullptr;
  std::vector<engine::Handle<engine::Object>> levelsContainerCity;
  engine::Handle<engine::Object> offRoadMode;
  const engine::Material* offRoadSkyBoxMat = nullptr;
  std::vector<engine::Handle<engine::Object>> levelsContainerOffroad;
  engine::Handle<engine::Transform> parkingPointObject;
  std::vector<engine::Handle<engine::Object>> playerContainer;
  engine::Handle<engine::Object> driver;
  engine::Handle<engine::Object> dummyDriver;
  std::vector<std::string> levelsObjective;
  engine::Handle<engine::Object> vehicleCam;
  bool oneTimeFuel = false;
  bool oneTimeFail = false;
  bool oneTimeWarnImg = false;
  int passengerNo = 0;
  float total_time_play = 0;
  engine::Handle<engine::Object> mapCamCity;
  engine::Handle<engine::Object> mapCamOffroad;

  /// The controller of the running gameplay scene, or nullptr.
  static LevelControlling* Instance(engine::Engine& engine);

  void LevelCompleted() override;
  /// Fails the run with no cause named (the operation content and scripts call).
  void LevelFailed() { LevelFailed(FailCause::Unknown); }
  void LevelFailed(FailCause cause) override;
  /// What the failed screen says under its title; empty when the cause is unknown.
  static std::string_view FailCauseText(FailCause cause);
  int PassengerSeated() override;
  void TimeUpPanel();

  /// The chosen vehicle (`VehicleSelected` of `playerContainer`), or nullptr.
  engine::Object* SelectedVehicle() const;
  engine::VehicleController* SelectedVehicleController() const override;
  engine::Rigidbody* SelectedVehicleBody() const;
  const engine::Handle<engine::Object>& DummyDriver() const override { return dummyDriver; }
  const engine::Handle<engine::Object>& VehicleCam() const override { return vehicleCam; }
  engine::Object* MapCam(int mode) const override;
  engine::Transform* ParkingPoint() const override { return parkingPointObject.Get(); }
  /// True once completed, failed or time-up has ended this run.
  bool LevelEnded() const { return levelEnded_; }
  /// The end-screen play time (see PlayTimeText).
  static std::string TimeText(float seconds) { return PlayTimeText(seconds); }

  std::string_view ClassName() const override { return "LevelControlling"; }
  bool IsGameComponent() const override { return true; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  void SanitiseStoredChoice();
  void SwitchOnModeWorld();
  void ApplyFuelRules();
  void RefreshFuelGauge();
  void SetBusAudio(bool on);
  /// Claims the end of the run; false when another end came first.
  bool EndRun();
  void OfferRating();
  engine::Task AudioFade(engine::Handle<engine::AudioSource> sound);

  std::string levelsObjectiveStore;
  int totalrew = 0;
  bool levelEnded_ = false;

  static SceneSlot<LevelControlling> instance(engine::Engine& engine) { return SceneSlot<LevelControlling>(engine); }

 public:
  static constexpr engine::Operation<LevelControlling> kOperations[] = {
      engine::Bind<&LevelControlling::LevelCompleted>("LevelCompleted"),
      // The authored call names no cause: the overload without one.
      engine::Bind<static_cast<void (LevelControlling::*)()>(&LevelControlling::LevelFailed)>("LevelFailed"),
      engine::Bind<&LevelControlling::TimeUpPanel>("TimeUpPanel"),
  };
  static constexpr engine::DumpField<LevelControlling> kFields[] = {
      engine::Field<&LevelControlling::cityMode>("cityMode"),
      engine::Field<&LevelControlling::citySkyBoxMat>("citySkyBoxMat"),
      engine::Field<&LevelControlling::levelsContainerCity>("levelsContainerCity"),
      engine::Field<&LevelControlling::offRoadMode>("offRoadMode"),
      engine::Field<&LevelControlling::offRoadSkyBoxMat>("offRoadSkyBoxMat"),
      engine::Field<&LevelControlling::levelsContainerOffroad>("levelsContainerOffroad"),
      engine::Field<&LevelControlling::parkingPointObject>("parkingPointObject"),
      engine::Field<&LevelControlling::playerContainer>("playerContainer"),
      engine::Field<&LevelControlling::driver>("driver"),
      engine::Field<&LevelControlling::dummyDriver>("dummyDriver"),
      engine::Field<&LevelControlling::levelsObjective>("levelsObjective"),
      engine::Field<&LevelControlling::levelsObjectiveStore>("levelsObjectiveStore"),
      engine::Field<&LevelControlling::vehicleCam>("vehicleCam"),
      engine::Field<&LevelControlling::totalrew>("totalrew"),
      engine::Field<&LevelControlling::oneTimeFuel>("oneTimeFuel"),
      engine::Field<&LevelControlling::oneTimeFail>("oneTimeFail"),
      engine::Field<&LevelControlling::oneTimeWarnImg>("oneTimeWarnImg"),
      engine::Field<&LevelControlling::passengerNo>("passengerNo"),
      engine::Field<&LevelControlling::total_time_play>("total_time_play"),
      engine::Field<&LevelControlling::mapCamCity>("mapCamCity"),
      engine::Field<&LevelControlling::mapCamOffroad>("mapCamOffroad"),
  };
};

}  // namespace game
