#include "runner/RouteFollower.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/FloatMath.h"

namespace runner {

namespace {

constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

engine::Vec3 Flat(engine::Vec3 v) { return {v.x, 0, v.z}; }

float FlatDistance(engine::Vec3 a, engine::Vec3 b) { return Flat(a - b).Length(); }

}  // namespace

float SignedYawBetween(engine::Vec3 from, engine::Vec3 to) {
  // Left-handed, y up: the right of forward (0, 0, 1) is (1, 0, 0).
  float cross = from.z * to.x - from.x * to.z;
  float dot = from.x * to.x + from.z * to.z;
  return engine::Atan2(cross, dot) * kRadToDeg;
}

void RouteFollower::SetRoute(std::vector<engine::Vec3> points) {
  points_ = std::move(points);
  segment_ = 0;
  along_ = 0;
  remaining_ = 0;
  fresh_ = true;
  stuckSince_ = reverseUntil_ = -1;
  sidestep_ = 0;
}

void RouteFollower::Project(engine::Vec3 position) {
  if (points_.size() < 2) {
    segment_ = 0;
    along_ = 0;
    remaining_ = points_.empty() ? 0 : FlatDistance(position, points_[0]);
    return;
  }
  // A fresh route searches all of it; afterwards only a few segments on, so a line that
  // doubles back is never skipped.
  size_t first = fresh_ ? 0 : segment_;
  size_t last = fresh_ ? points_.size() - 1 : std::min(points_.size() - 1, segment_ + 3);
  fresh_ = false;
  float best = INFINITY;
  for (size_t i = first; i < last; ++i) {
    engine::Vec3 a = Flat(points_[i]), b = Flat(points_[i + 1]);
    engine::Vec3 ab = b - a;
    float length = ab.Length();
    float t = length > 0 ? std::clamp(engine::Vec3::Dot(Flat(position) - a, ab) / length, 0.0f, length) : 0;
    float distance = FlatDistance(position, a + ab * (length > 0 ? t / length : 0));
    if (distance < best - 1e-4f) {
      best = distance;
      segment_ = i;
      along_ = t;
    }
  }
  remaining_ = -along_;
  for (size_t i = segment_; i + 1 < points_.size(); ++i) remaining_ += FlatDistance(points_[i], points_[i + 1]);
}

engine::Vec3 RouteFollower::PointAhead(float distance) const {
  if (points_.empty()) return {};
  float left = distance + along_;
  for (size_t i = segment_; i + 1 < points_.size(); ++i) {
    float length = FlatDistance(points_[i], points_[i + 1]);
    if (left <= length && length > 0) return engine::Vec3::Lerp(points_[i], points_[i + 1], left / length);
    left -= length;
  }
  return points_.back();
}

/// The sharpest turn, in degrees, between the heading now and the line over the next stretch.
float RouteFollower::BendAhead(const VehiclePose& pose, float distance) const {
  float sharpest = 0;
  engine::Vec3 previous = pose.position;
  for (float d = 4; d <= distance; d += 4) {
    engine::Vec3 point = PointAhead(d);
    engine::Vec3 step = Flat(point - previous);
    if (step.SqrLength() > 0.25f) sharpest = std::max(sharpest, std::fabs(SignedYawBetween(pose.forward, step)));
    previous = point;
  }
  return sharpest;
}

Pedals RouteFollower::Follow(const VehiclePose& pose, const VehicleLimits& limits, double now) {
  Pedals pedals = Pursue(pose, limits);
  bool pushing = pedals.throttle > 0.2f && std::fabs(pose.speed) < 0.3f;
  if (!pushing || Reversing(now)) stuckSince_ = -1;
  if (pushing && stuckSince_ < 0 && !Reversing(now)) stuckSince_ = now;
  if (stuckSince_ >= 0 && now - stuckSince_ > kStuckSeconds) {
    reverseUntil_ = now + kReverseSeconds;
    stuckSince_ = -1;
    // Then round it, beside the line, unless the end is too near to come back in time.
    if (remaining_ > kSidestepLength + 10) {
      sidestep_ = side_ * kSidestep;
      sidestepUntil_ = remaining_ - kSidestepLength;
      side_ = -side_;
    }
  }
  // Backing off with the wheels turned the other way points the nose away from the obstacle.
  if (Reversing(now)) return {-1, 0, -pedals.steer};
  return pedals;
}

Pedals RouteFollower::Pursue(const VehiclePose& pose, const VehicleLimits& limits) {
  if (points_.empty()) return {0, 1, 0};
  Project(pose.position);
  float speed = std::max(0.0f, pose.speed);
  float lookahead = std::clamp(speed * 0.9f, 5.0f, 14.0f);
  engine::Vec3 target = PointAhead(lookahead);
  if (sidestep_ != 0 && remaining_ < sidestepUntil_) sidestep_ = 0;
  if (sidestep_ != 0) {
    engine::Vec3 along = Flat(PointAhead(lookahead + 1) - target).Normalized();
    target += engine::Vec3::Cross(engine::Vec3::Up(), along) * sidestep_;
  }
  engine::Vec3 toTarget = Flat(target - pose.position);
  float reach = std::max(toTarget.Length(), 1.0f);

  // Pure pursuit: the arc through the target point gives the wheel angle.
  float alpha = SignedYawBetween(pose.forward, toTarget) / kRadToDeg;
  float wheel = engine::Atan(2 * limits.wheelBase * engine::Sin(alpha) / reach) * kRadToDeg;
  Pedals pedals;
  pedals.steer = std::clamp(wheel / std::max(limits.maxSteerAngle, 1.0f), -1.0f, 1.0f);
  // A target behind gives no arc worth the name: turn at full lock towards its side.
  if (std::fabs(alpha) > std::numbers::pi_v<float> / 2) pedals.steer = alpha < 0 ? -1.0f : 1.0f;
  if (remaining_ < kArrivedWithin) return {0, 1, pedals.steer};

  float cruise = std::min(limits.topSpeed, 15.0f);
  float bend = BendAhead(pose, std::max(20.0f, speed * 2.5f));
  float wanted = cruise - (cruise - kCrawlSpeed) * std::clamp(bend / 70.0f, 0.0f, 1.0f);
  // Comfortable braking to arrive at the end at a crawl.
  float stopping = std::sqrt(2 * 0.35f * limits.braking * std::max(remaining_ - 1.5f, 0.0f)) + kCrawlSpeed * 0.6f;
  wanted = std::min(wanted, stopping);

  float error = wanted - speed;
  if (error > 0) {
    pedals.throttle = std::clamp(error * 0.5f, 0.25f, 1.0f);
  } else if (error < -1.0f) {
    pedals.brake = std::clamp(-error * 0.25f, 0.1f, 1.0f);
  }
  return pedals;
}

engine::Vec2 JoystickToward(engine::Quat bodyRotation, engine::Vec3 from, engine::Vec3 to, float slowWithin) {
  engine::Vec3 world = Flat(to - from);
  float distance = world.Length();
  if (distance < 1e-3f) return {};
  engine::Vec3 local = bodyRotation.Inverse() * (world / distance);
  // The game walks along (|cos t| x, |sin t| y) of the stick angle t: square roots undo it.
  float jx = std::copysign(std::sqrt(std::fabs(local.x)), local.x);
  float jy = std::copysign(std::sqrt(std::fabs(local.z)), local.z);
  float length = std::sqrt(jx * jx + jy * jy);
  if (length < 1e-6f) return {};
  float strength = std::clamp(distance / std::max(slowWithin, 1e-3f), 0.35f, 1.0f);
  return {jx / length * strength, jy / length * strength};
}

}  // namespace runner
