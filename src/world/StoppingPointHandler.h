#pragma once
// A stopping zone: its mover and wheels halt while the bus is inside, and drive on 1.8 s
// after the bus has left.

#include <string_view>
#include <vector>

#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/core/Task.h"
#include "world/HeliFanRotation.h"
#include "world/WayPointHandler.h"

namespace game {

class StoppingPointHandler : public engine::Declared<StoppingPointHandler> {
 public:
  static constexpr float kResumeDelaySeconds = 1.8f;

  engine::Handle<WayPointHandler> wph;
  bool entered = false;
  std::vector<engine::Handle<HeliFanRotation>> wheelRot;
  /// The zone that started last; every waypoint mover reads its `entered`.
  static engine::Handle<StoppingPointHandler>& instance(engine::Engine& engine);

  void WheelRotationEnableDisable(bool wheelState);

  std::string_view ClassName() const override { return "StoppingPointHandler"; }
  bool IsGameComponent() const override { return true; }
  /// Answers the trigger alone; every traffic loop has several, none walked each frame.
  unsigned FrameHooks() const override { return 0; }

  void Start() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  engine::Task ResumeAfterDelay();

 public:
  static constexpr engine::Operation<StoppingPointHandler> kOperations[] = {
      engine::Bind<&StoppingPointHandler::WheelRotationEnableDisable>("WheelRotationEnableDisable"),
  };
  static constexpr engine::DumpField<StoppingPointHandler> kFields[] = {
      engine::Field<&StoppingPointHandler::wph>("wph"),
      engine::Field<&StoppingPointHandler::entered>("entered"),
      engine::Field<&StoppingPointHandler::wheelRot>("wheelRot"),
  };
};

}  // namespace game
