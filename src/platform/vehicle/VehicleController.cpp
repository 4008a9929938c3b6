#include "platform/vehicle/VehicleController.h"

#include <cmath>
#include <numbers>

#include "platform/assets/AssetTable.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/FloatMath.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/store/PlayerPrefs.h"

namespace engine {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
/// Below this forward speed a backwards pedal selects reverse instead of braking.
constexpr float kReverseBelowSpeed = 0.5f;
/// A body found this far from where it was sent was put there on purpose, not pushed by a wall.
constexpr float kPlacedDistance = 1.0f;

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

/// Moves `value` towards zero by at most `amount`.
float TowardsZero(float value, float amount) {
  if (value > 0) return std::max(0.0f, value - amount);
  return std::min(0.0f, value + amount);
}

}  // namespace

void VehicleController::ChooseScheme(Engine& engine, ControlScheme scheme) {
  engine.GetInput().SetScheme(scheme);
  engine.Prefs().SetInt(kSchemeKey, static_cast<int32_t>(scheme));
}

void VehicleController::RestoreScheme(Engine& engine) {
  // A kept value that names no scheme (an older or damaged store) leaves the scheme as it is.
  int32_t kept = engine.Prefs().GetInt(kSchemeKey, -1);
  if (kept >= static_cast<int32_t>(ControlScheme::TouchButtons) &&
      kept <= static_cast<int32_t>(ControlScheme::Joystick))
    engine.GetInput().SetScheme(static_cast<ControlScheme>(kept));
}

void VehicleController::SetInputs(float throttle, float brake, float steer) {
  pending_ = {Clamp(throttle, -1, 1), Clamp(brake, 0, 1), Clamp(steer, -1, 1)};
  inputsSet_ = true;
}

void VehicleController::Awake() {
  RestoreScheme(GetEngine());
  EnsureAudioContainer();
}

void VehicleController::EnsureAudioContainer() {
  Object* container = GetObject().FindChild(kAudioContainerName);
  if (!container) container = &GetEngine().Tree().CreateObject(std::string(kAudioContainerName), &GetObject());
  Object* engineObject = container->FindChild("engine");
  if (!engineObject) engineObject = &GetEngine().Tree().CreateObject("engine", container);
  AudioSource* sound = engineObject->GetComponent<AudioSource>();
  if (!sound) {
    sound = &engineObject->AddComponent<AudioSource>();
    sound->clip = GetEngine().Assets().ClipNamed("engine", 2.0f, ClipSound::Engine);
    sound->loop = true;
    sound->playOnAwake = true;
    if (engineObject->ActiveInHierarchy()) sound->Play();
  }
  engineSound_ = sound;
}

VehicleController::Pedals VehicleController::TakeInputs() {
  Pedals pedals;
  if (inputsSet_) {
    pedals = pending_;
  } else if (canControl) {
    const DrivingInput& input = GetEngine().GetInput().Driving();
    pedals = {Clamp(input.throttle, -1, 1), Clamp(input.brake, 0, 1), Clamp(input.steer, -1, 1)};
  }
  inputsSet_ = false;
  return pedals;
}

float VehicleController::SteerLockAt(float speed) const {
  float share = topSpeed > 0 ? Clamp(std::fabs(speed) / topSpeed, 0, 1) : 0;
  return maxSteerAngle + (topSpeedSteerAngle - maxSteerAngle) * share;
}

void VehicleController::FollowInputs(const Pedals& asked, float dt) {
  // A rate of zero or less (a broken tuning) would freeze the wheel or the pedal where it is.
  auto step = [dt](float rate) { return (rate > 0 ? rate : 1000.0f) * dt; };
  // A foot comes off a pedal quicker than it presses it down.
  auto pedal = [&](float at, float wanted, float rate) {
    return MoveTowards(at, wanted, step(rate) * (std::fabs(wanted) < std::fabs(at) ? 2 : 1));
  };
  pedals_.throttle = pedal(pedals_.throttle, asked.throttle, pedalRate);
  pedals_.brake = pedal(pedals_.brake, asked.brake, brakeRate);
  pedals_.steer = MoveTowards(pedals_.steer, asked.steer, step(steerRate));
}

void VehicleController::FixedUpdate() {
  FollowInputs(TakeInputs(), std::max(0.0f, GetEngine().Schedule().DeltaTime()));
  if (!HasFuel()) pedals_.throttle = 0;  // a dry engine stops pulling at once
  const Pedals& pedals = pedals_;
  braking_ = pedals.brake > 0.05f || (pedals.throttle < -0.05f && forwardSpeed_ > kReverseBelowSpeed) ||
             (pedals.throttle > 0.05f && forwardSpeed_ < -kReverseBelowSpeed);
  Rigidbody* body = GetObject().GetComponent<Rigidbody>();
  if (!body) {
    if (!reportedNoBody_) GetEngine().ReportError("VehicleController on '" + GetObject().Path() + "' has no Rigidbody");
    reportedNoBody_ = true;
    return;
  }
  float dt = GetEngine().Schedule().DeltaTime();
  if (body->IsKinematic() || dt <= 0) {
    // Frozen (held in a bay): no moves, and it starts again from standstill.
    velocity_ = Vec3::Zero();
    forwardSpeed_ = 0;
    hasRequest_ = false;
    return;
  }
  AcceptPushBack(*body, dt);
  Drive(*body, pedals, dt);
  if (AudioSource* sound = engineSound_.Get()) sound->pitch = 1 + std::fabs(forwardSpeed_) / std::max(1.0f, topSpeed);
}

/// A wall that pushed the bus back took away the speed it could not make good.
void VehicleController::AcceptPushBack(Rigidbody& body, float dt) {
  if (!hasRequest_) return;
  hasRequest_ = false;
  Vec3 actual = body.GetTransform().Position();
  Vec3 offset = Flat(actual - requested_);
  if (offset.SqrLength() < 1e-8f) return;
  if (offset.Length() > kPlacedDistance) {
    velocity_ = Vec3::Zero();  // placed elsewhere by the game: start from rest there
    forwardSpeed_ = 0;
    return;
  }
  Vec3 made = velocity_ + offset / dt;
  if (made.SqrLength() < velocity_.SqrLength()) velocity_ = made;
}

float VehicleController::NextForwardSpeed(float speed, const Pedals& pedals, float dt) const {
  float throttle = pedals.throttle;
  if (throttle > 0) {
    if (speed < 0)
      speed = TowardsZero(speed, brakeDeceleration * throttle * dt);
    else if (speed < topSpeed)
      speed = std::min(topSpeed, speed + acceleration * throttle * dt);
  } else if (throttle < 0) {
    if (speed > kReverseBelowSpeed)
      speed = TowardsZero(speed, brakeDeceleration * -throttle * dt);
    else if (speed > -reverseTopSpeed)
      speed = std::max(-reverseTopSpeed, speed + reverseAcceleration * throttle * dt);
  }
  if (pedals.brake > 0) speed = TowardsZero(speed, brakeDeceleration * pedals.brake * dt);
  if (throttle == 0 && pedals.brake == 0) speed = TowardsZero(speed, rollingDrag * dt);
  // Above top speed (raised from outside), nothing pulls it further and drag brings it down.
  if (speed > topSpeed) speed = TowardsZero(speed, rollingDrag * dt);
  return speed;
}

void VehicleController::Drive(Rigidbody& body, const Pedals& pedals, float dt) {
  Transform& transform = body.GetTransform();
  Vec3 position = transform.Position();
  Quat rotation = transform.Rotation();
  Vec3 forward = Flat(rotation * Vec3::Forward()).Normalized();
  Vec3 right = Vec3::Cross(Vec3::Up(), forward);

  float speed = NextForwardSpeed(Vec3::Dot(velocity_, forward), pedals, dt);
  float sideways = Vec3::Dot(velocity_, right) * std::max(0.0f, 1 - grip * dt);

  // Bicycle model: yaw rate = v / wheelBase * tan(steer angle).
  float steerRadians = pedals.steer * SteerLockAt(speed) * kDegToRad;
  float yawDegrees = wheelBase > 0 ? speed / wheelBase * engine::Tan(steerRadians) * dt / kDegToRad : 0;
  Quat turned = (Quat::AngleAxis(yawDegrees, Vec3::Up()) * rotation).Normalized();
  Vec3 newForward = Flat(turned * Vec3::Forward()).Normalized();
  Vec3 newRight = Vec3::Cross(Vec3::Up(), newForward);

  velocity_ = newForward * speed + newRight * sideways;
  forwardSpeed_ = speed;
  odometer_ += speed * dt;
  Vec3 step = velocity_ * dt;
  requested_ = position + step;
  hasRequest_ = true;
  fuel = std::max(0.0f, fuel - step.Length() * fuelPerUnit);

  body.MovePosition(requested_);
  body.MoveRotation(turned);
}

Vec3 VehicleController::Position() const { return GetTransform().Position(); }

// ---- Driving camera -----------------------------------------------------------------------

void DrivingCamera::SetTarget(VehicleController* vehicle) {
  VehicleController* previous = target.Get();
  if (previous && previous != vehicle) previous->canControl = false;
  if (vehicle) vehicle->canControl = true;
  target = vehicle;
  if (previous != vehicle) {
    snapNext_ = true;
    if (Running()) LateUpdate();  // the new target is in view from the next frame drawn
  }
}

void DrivingCamera::OnEnable() {
  snapNext_ = true;
  LateUpdate();
}

void DrivingCamera::NextView() {
  view = static_cast<DrivingView>((static_cast<int>(view) + 1) % kViewCount);
  snapNext_ = true;  // a cut to the new view, not a sweep across the street
}

void DrivingCamera::LateUpdate() {
  VehicleController* vehicle = target.Get();
  if (!vehicle) return;
  DrawLayersOf(view);
  switch (view) {
    case DrivingView::Chase:
      FollowFromBehind(*vehicle, distance, height);
      break;
    case DrivingView::FarChase:
      FollowFromBehind(*vehicle, farDistance, farHeight);
      break;
    case DrivingView::Cockpit:
      SitInCockpit(*vehicle);
      break;
  }
}

Vec3 DrivingCamera::SightPoint(const Transform& followed) {
  constexpr float kSightHeight = 1.5f;  ///< units above the bus's ground point: its windows
  return followed.Position() + Vec3::Up() * kSightHeight;
}

void DrivingCamera::FollowFromBehind(const VehicleController& vehicle, float back, float up) {
  const Transform& followed = vehicle.GetTransform();
  const Vec3 focus = followed.Position();
  const Vec3 behind = Flat(followed.Forward()).Normalized();
  const Vec3 wanted = focus - behind * back + Vec3::Up() * up;
  const Vec3 sight = SightPoint(followed);

  const float dt = GetEngine().Schedule().DeltaTime();
  const bool snap = snapNext_;
  snapNext_ = false;
  auto ease = [&](float rate) { return snap ? 1.0f : 1.0f - engine::Exp(-rate * dt); };
  free_ = Vec3::Lerp(free_, wanted, ease(followRate));
  // In at once as far as the view needs (a wall on screen hides the bus), out again gently.
  const float clear = ClearShare(sight, free_);
  boom_ = std::min(clear, boom_ + (1 - boom_) * ease(easeOutRate));
  const Vec3 at = sight + (free_ - sight) * boom_;

  aside_ += (vehicle.Steer() * lookIntoTurn - aside_) * ease(followRate);
  const Vec3 right = Vec3::Cross(Vec3::Up(), behind);
  Transform& own = GetTransform();
  own.SetPosition(at);
  const Vec3 look = focus + Vec3::Up() * (up * 0.25f) + right * aside_ - at;
  if (look.SqrLength() > 1e-6f) own.SetRotation(Quat::LookRotation(look));
}

float DrivingCamera::ClearShare(Vec3 sight, Vec3 free) const {
  constexpr float kCameraRadius = 0.3f;  ///< units: the near plane's reach round the eye
  const float length = (free - sight).Length();
  if (length < 1e-4f) return 1;
  const float hit = GetEngine().GetPhysics().SweepStatic(sight, free, kCameraRadius);
  if (hit < 0) return 1;
  return Clamp((hit - clearance) / length, 0, 1);
}

void DrivingCamera::Hold(DrivingView shown) {
  view = shown;
  DrawLayersOf(shown);
}

void DrivingCamera::DrawLayersOf(DrivingView shown) {
  // The driver's eyes are inside the body: they see the cab round them instead, and the views
  // from behind see the body and not the cab inside it.
  if (auto* camera = GetObject().GetComponent<Camera>())
    camera->layers = shown == DrivingView::Cockpit ? layer::kWorld | layer::kCockpit : layer::kOutsideViews;
}

/// Fixed to the vehicle: the driver's eyes turn with it.
void DrivingCamera::SitInCockpit(const VehicleController& vehicle) {
  const Transform& body = vehicle.GetTransform();
  Transform& own = GetTransform();
  own.SetPosition(body.TransformPoint(vehicle.cockpitOffset));
  own.SetRotation(body.Rotation() * Quat::Euler(vehicle.cockpitPitch, 0, 0));
  snapNext_ = true;  // leaving the cockpit cuts straight to the view behind
}

}  // namespace engine
