#include "frontend/CameraRotationHandler.h"

#include "platform/engine/Engine.h"

namespace game {

// A drag that starts on a showroom button turns the stage too: the pointer is read directly.
void CameraRotationHandler::Update() {
  engine::Transform* target = targetObject.Get();
  const float deltaTime = GetEngine().Schedule().DeltaTime();
  if (engine::Transform* pivot = cameraParentPivot.Get(); pivot && target) {
    const float fraction = engine::Clamp01(cameraSpeed * deltaTime);
    pivot->SetRotation(engine::Quat::Slerp(pivot->Rotation(), target->Rotation(), fraction));
  }
  const engine::PointerState& pointer = GetEngine().GetInput().Pointer();
  const engine::Vec3 position{pointer.position.x, pointer.position.y, 0};
  if (pointer.wentDown) {
    prevPos = position;
    return;
  }
  if (pointer.held) {
    if (target) target->Rotate(engine::Vec3::Up(), (position.x - prevPos.x) / kPixelsPerDegree);
    prevPos = position;
    return;
  }
  if (target) target->Rotate(engine::Vec3::Up(), cameraSpeed * deltaTime);
}

}  // namespace game
