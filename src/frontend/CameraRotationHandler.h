#pragma once
// The showroom turntable: a drag turns the stage by hand (5 pixels per degree), otherwise it
// spins slowly; the camera pivot eases after the stage.

#include <string_view>

#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Transform.h"

namespace game {

class CameraRotationHandler : public engine::Declared<CameraRotationHandler> {
 public:
  engine::Handle<engine::Transform> cameraParentPivot;
  engine::Handle<engine::Transform> targetObject;
  /// Idle spin in degrees per second, and the pivot's catch-up rate per second.
  float cameraSpeed = 0;
  /// Pointer position (screen pixels) at the previous frame of a drag.
  engine::Vec3 prevPos;

  static constexpr float kPixelsPerDegree = 5.0f;

  std::string_view ClassName() const override { return "CameraRotationHandler"; }
  bool IsGameComponent() const override { return true; }

  void Update() override;

  static constexpr engine::DumpField<CameraRotationHandler> kFields[] = {
      engine::Field<&CameraRotationHandler::cameraParentPivot>("cameraParentPivot"),
      engine::Field<&CameraRotationHandler::targetObject>("targetObject"),
      engine::Field<&CameraRotationHandler::cameraSpeed>("cameraSpeed"),
      engine::Field<&CameraRotationHandler::prevPos>("prevPos"),
  };
};

}  // namespace game
