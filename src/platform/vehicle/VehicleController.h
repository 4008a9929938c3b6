#pragma once
// The drivable vehicle on a bus root, next to its rigid body: a simple ground-plane driving
// model (throttle, brake, reverse, steering, top speed, grip) and a fuel tank drained by
// driving. It provides a child object named "All Audio Sources" with the engine sounds.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/MathTypes.h"

namespace engine {

class AudioSource;
class PlayerPrefs;
class Rigidbody;

/// Which on-screen widgets feed the vehicles (one global choice).
enum class ControlScheme { TouchButtons = 0, Tilt = 1, SteeringWheel = 2, Joystick = 3 };

class VehicleController : public Behaviour {
 public:
  static constexpr std::string_view kAudioContainerName = "All Audio Sources";

  std::string_view ClassName() const override { return "VehicleController"; }

  // Tuning (world units, seconds, degrees).
  float topSpeed = 18;           ///< units per second forwards
  float reverseTopSpeed = 6;     ///< units per second backwards
  float acceleration = 6;        ///< units per second squared at full throttle
  float brakeDeceleration = 14;  ///< units per second squared at full brake
  float rollingDrag = 1.5f;      ///< units per second squared with no pedal pressed
  float maxSteerAngle = 35;      ///< degrees at full lock
  float wheelBase = 6;           ///< units between the axles; sets the turning circle
  float grip = 8;                ///< how fast sideways slip is removed, per second
  float fuelPerUnit = 0.04f;     ///< tank units used per world unit driven

  /// Where the driver's eyes are, in the vehicle's own frame (the cockpit view).
  Vec3 cockpitOffset{0, 2, 2};

  /// 0 empty .. 100 full; the game may raise it above 100.
  float fuel = 100;
  /// Player input reaches the vehicle only while it can be controlled (the driving camera's
  /// target with the driver on board).
  bool canControl = false;

  /// Signed speed along the vehicle's forward axis, units per second.
  float ForwardSpeed() const { return forwardSpeed_; }
  /// The steering of the last physics step, -1 (full left) .. 1 (full right).
  float Steer() const { return lastPedals_.steer; }
  /// Whether the last physics step slowed the vehicle on purpose (brake, or the pedal against the motion).
  bool Braking() const { return braking_; }
  /// Units travelled along the forward axis since the scene began (backwards counts down).
  float Odometer() const { return odometer_; }
  /// The same in kilometres per hour (a world unit is a metre).
  float SpeedKmh() const { return forwardSpeed_ * 3.6f; }
  /// Fuel, control, world `position` and `speed` in km/h, for dumps.
  void Describe(FieldWriter& out) const override;
  /// Inputs for this physics step (the player's, or the built-in driver's); they win over the
  /// player's input for the next step only.
  void SetInputs(float throttle, float brake, float steer);
  /// Tank has fuel enough to pull.
  bool HasFuel() const { return fuel >= kEmptyTank; }
  /// The looping engine sound inside the audio container (empty if it was removed).
  AudioSource* EngineSound() const { return engineSound_.Get(); }

  static constexpr float kEmptyTank = 0.01f;

  static ControlScheme GlobalScheme();
  static void SetGlobalScheme(ControlScheme scheme);
  /// Where the chosen scheme is kept across launches (the vehicle package's own key).
  static constexpr std::string_view kSchemeKey = "VehicleController.ControlScheme";
  /// Sets the scheme for every vehicle and keeps it in the store.
  static void ChooseScheme(PlayerPrefs& prefs, ControlScheme scheme);
  /// Takes the kept scheme back, when the store holds a valid one.
  static void RestoreScheme(PlayerPrefs& prefs);

  void Awake() override;
  void FixedUpdate() override;

 private:
  struct Pedals {
    float throttle = 0, brake = 0, steer = 0;
  };
  Pedals TakeInputs();
  void AcceptPushBack(Rigidbody& body, float dt);
  float NextForwardSpeed(float speed, const Pedals& pedals, float dt) const;
  void Drive(Rigidbody& body, const Pedals& pedals, float dt);
  void EnsureAudioContainer();

  Pedals pending_;
  Pedals lastPedals_;
  bool braking_ = false;
  float odometer_ = 0;
  bool inputsSet_ = false;
  float forwardSpeed_ = 0;
  Vec3 velocity_;   ///< world units per second on the ground plane
  Vec3 requested_;  ///< where the last physics move asked to go
  bool hasRequest_ = false;
  bool reportedNoBody_ = false;
  Handle<AudioSource> engineSound_;
};

/// The views the driving camera offers, in the order NextView goes through them.
enum class DrivingView { Chase = 0, FarChase = 1, Cockpit = 2 };

/// The driving camera: follows its target vehicle from behind and above (the chase view, and
/// a far one), or sits at its driver's eyes (the cockpit view).
class DrivingCamera : public Behaviour {
 public:
  static constexpr int kViewCount = 3;

  std::string_view ClassName() const override { return "DrivingCamera"; }

  Handle<VehicleController> target;
  float distance = 14;  ///< units behind the target (chase view)
  float height = 6;     ///< units above the target (chase view)
  float farDistance = 30;
  float farHeight = 13;
  float followRate = 4;  ///< per second
  DrivingView view = DrivingView::Chase;

  void SetTarget(VehicleController* vehicle);
  /// Goes on to the next view, after the last back to the chase view.
  void NextView();
  /// "NextView": the operation a button or a key is bound to.
  CallResult Call(std::string_view operation, const Args& args) override;
  void LateUpdate() override;

 private:
  void FollowFromBehind(const Transform& followed, float back, float up);
  void SitInCockpit(const VehicleController& vehicle);

  bool snapNext_ = true;  ///< jump to the first pose behind a new target instead of sweeping there
};

}  // namespace engine
