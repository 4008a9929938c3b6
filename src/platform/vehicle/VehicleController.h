#pragma once
// The drivable vehicle on a bus root, next to its rigid body: a simple ground-plane driving
// model (throttle, brake, reverse, steering, top speed, grip) and a fuel tank drained by
// driving. It provides a child object named "All Audio Sources" with the engine sounds.
//
// The pedals and the wheel never jump: each follows its input at a finite rate, as a driver's
// foot and hands do, so a tap of a steering key gives a small correction and holding it winds
// the wheel to full lock. The lock itself shrinks with speed (a bus at speed cannot be thrown
// round a corner), while at a crawl it turns in the circle of a real bus.

#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/core/Input.h"
#include "platform/core/MathTypes.h"

namespace engine {

class AudioSource;
class Rigidbody;

class VehicleController : public Declared<VehicleController> {
 public:
  static constexpr std::string_view kAudioContainerName = "All Audio Sources";

  std::string_view ClassName() const override { return "VehicleController"; }

  // Tuning (world units, seconds, degrees).
  float topSpeed = 18;            ///< units per second forwards
  float reverseTopSpeed = 6;      ///< units per second backwards
  float acceleration = 6;         ///< units per second squared at full throttle
  float reverseAcceleration = 4;  ///< units per second squared at full reverse
  float brakeDeceleration = 14;   ///< units per second squared at full brake
  float rollingDrag = 1.5f;       ///< units per second squared with no pedal pressed
  float maxSteerAngle = 35;       ///< degrees at full lock, standing or at a crawl
  float topSpeedSteerAngle = 8;   ///< degrees at full lock at top speed (the lock narrows linearly)
  float steerRate = 2.5f;         ///< steering travel per second (1 = centre to full lock)
  float pedalRate = 3;            ///< throttle travel per second pressing it (twice that letting go)
  float brakeRate = 5;            ///< brake travel per second pressing it (twice that letting go)
  float wheelBase = 6;            ///< units between the axles; sets the turning circle
  float grip = 8;                 ///< how fast sideways slip is removed, per second
  float fuelPerUnit = 0.04f;      ///< tank units used per world unit driven

  /// Where the driver's eyes are, in the vehicle's own frame (the cockpit view).
  Vec3 cockpitOffset{0, 2, 2};
  /// Degrees the driver's eyes look down from level, at the road ahead and the dashboard.
  float cockpitPitch = 0;

  /// 0 empty .. 100 full; the game may raise it above 100.
  float fuel = 100;
  /// Player input reaches the vehicle only while it can be controlled (the driving camera's
  /// target with the driver on board).
  bool canControl = false;

  /// Signed speed along the vehicle's forward axis, units per second.
  float ForwardSpeed() const { return forwardSpeed_; }
  /// The steering of the last physics step, -1 (full left) .. 1 (full right): where the wheel
  /// has got to, which trails the input while it turns.
  float Steer() const { return pedals_.steer; }
  /// Degrees of wheel angle at full lock at this forward speed (units per second).
  float SteerLockAt(float speed) const;
  /// Whether the last physics step slowed the vehicle on purpose (brake, or the pedal against the motion).
  bool Braking() const { return braking_; }
  /// Units travelled along the forward axis since the scene began (backwards counts down).
  float Odometer() const { return odometer_; }
  /// The same in kilometres per hour (a world unit is a metre).
  float SpeedKmh() const { return forwardSpeed_ * 3.6f; }
  /// Where the vehicle stands in the world.
  Vec3 Position() const;
  /// Inputs for this physics step (the player's, or the built-in driver's); they win over the
  /// player's input for the next step only.
  void SetInputs(float throttle, float brake, float steer);
  /// Tank has fuel enough to pull.
  bool HasFuel() const { return fuel >= kEmptyTank; }
  /// The looping engine sound inside the audio container (empty if it was removed).
  AudioSource* EngineSound() const { return engineSound_.Get(); }

  static constexpr float kEmptyTank = 0.01f;

  /// Where the chosen scheme is kept across launches (the vehicle package's own key).
  static constexpr std::string_view kSchemeKey = "VehicleController.ControlScheme";
  /// Sets the engine's scheme, for every vehicle it drives, and keeps it in the store.
  static void ChooseScheme(Engine& engine, ControlScheme scheme);
  /// Takes the kept scheme back into the engine's input, when the store holds a valid one.
  static void RestoreScheme(Engine& engine);

  void Awake() override;
  void FixedUpdate() override;

 private:
  struct Pedals {
    float throttle = 0, brake = 0, steer = 0;
  };
  Pedals TakeInputs();
  /// Moves the pedals and the wheel towards what is asked, each at its own rate.
  void FollowInputs(const Pedals& asked, float dt);
  void AcceptPushBack(Rigidbody& body, float dt);
  float NextForwardSpeed(float speed, const Pedals& pedals, float dt) const;
  void Drive(Rigidbody& body, const Pedals& pedals, float dt);
  void EnsureAudioContainer();

  Pedals pending_;
  Pedals pedals_;  ///< where the pedals and the wheel are, after following the inputs
  bool braking_ = false;
  float odometer_ = 0;
  bool inputsSet_ = false;
  float forwardSpeed_ = 0;
  Vec3 velocity_;   ///< world units per second on the ground plane
  Vec3 requested_;  ///< where the last physics move asked to go
  bool hasRequest_ = false;
  bool reportedNoBody_ = false;
  Handle<AudioSource> engineSound_;

 public:
  /// Fuel, control, world position and speed in km/h, for dumps.
  static constexpr DumpField<VehicleController> kFields[] = {
      Field<&VehicleController::fuel>("fuel"),
      Field<&VehicleController::canControl>("canControl"),
      Field<&VehicleController::Position>("position"),
      Field<&VehicleController::SpeedKmh>("speed"),
  };
};

/// The views the driving camera offers, in the order NextView goes through them.
enum class DrivingView { Chase = 0, FarChase = 1, Cockpit = 2 };

/// The driving camera: follows its target vehicle from behind and above (the chase view, and
/// a far one), or sits at its driver's eyes (the cockpit view).
///
/// The chase views keep the bus in sight: when a building, wall, fence or hill comes between
/// the bus and where the camera would be, the camera stands in front of it, on the line to the
/// bus, and eases back out once that line is clear. They look a little into a turn.
class DrivingCamera : public Declared<DrivingCamera> {
 public:
  static constexpr int kViewCount = 3;

  std::string_view ClassName() const override { return "DrivingCamera"; }

  Handle<VehicleController> target;
  float distance = 14;  ///< units behind the target (chase view)
  float height = 6;     ///< units above the target (chase view)
  float farDistance = 30;
  float farHeight = 13;
  float followRate = 4;       ///< per second
  float easeOutRate = 1.5f;   ///< per second: how fast a pulled-in view goes back out once clear
  float clearance = 0.6f;     ///< units kept between the camera and what it was pulled in by
  float lookIntoTurn = 2.5f;  ///< units the view looks aside at full lock
  DrivingView view = DrivingView::Chase;

  /// The point of the bus the chase views keep in sight (and the camera's line runs to).
  static Vec3 SightPoint(const Transform& followed);

  void SetTarget(VehicleController* vehicle);
  /// Goes on to the next view, after the last back to the chase view.
  void NextView();
  /// Shows `shown` from now on, drawing its parts at once: a picture drawn before the next frame
  /// (a run watched while paused) shows the body from outside, or the cab from inside.
  void Hold(DrivingView shown);
  /// Switched on (the driving view back after a stop), it stands at its place at once: the
  /// frame drawn next must not show where it was left.
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void FollowFromBehind(const VehicleController& vehicle, float back, float up);
  /// The share of the way from the bus to `free` the camera can stand at with a clear view.
  float ClearShare(Vec3 sight, Vec3 free) const;
  void SitInCockpit(const VehicleController& vehicle);
  /// Which layers the camera on this object draws in `shown`.
  void DrawLayersOf(DrivingView shown);

  bool snapNext_ = true;  ///< jump to the first pose behind a new target instead of sweeping there
  Vec3 free_;             ///< where the chase view would stand with nothing in the way
  float boom_ = 1;        ///< share of the way from the bus to free_ the camera stands at
  float aside_ = 0;       ///< units the view looks aside into the turn now

 public:
  /// What a button or a key is bound to.
  static constexpr Operation<DrivingCamera> kOperations[] = {Bind<&DrivingCamera::NextView>("NextView")};
};

}  // namespace engine
