#pragma once
// Scrolls the water texture of this renderer's own material along u.

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/render/MeshRenderer.h"

namespace game {

class WaterMovement : public engine::Behaviour {
 public:
  float scrollSpeed = 0.5f;
  engine::Handle<engine::MeshRenderer> rend;

  std::string_view ClassName() const override { return "WaterMovement"; }
  bool IsGameComponent() const override { return true; }
  void Describe(engine::FieldWriter& out) const override;

  void Start() override;
  void Update() override;
};

}  // namespace game
