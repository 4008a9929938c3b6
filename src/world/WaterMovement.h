/*
 * Derives the texture offset from total game time on each update instead of adding up steps, so no
 * scroll position is stored.
 */
#pragma once
// Scrolls the water texture of this renderer's own material along u.

#include <string_view>

#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/render/MeshRenderer.h"

namespace game {

class WaterMovement : public engine::Declared<WaterMovement> {
 public:
  // Offset per unit of game time: at 0.5, a game time of 4 gives 2.
  float scrollSpeed = 0.5f;
  // Filled by Start; while it is empty, Update does nothing.
  engine::Handle<engine::MeshRenderer> rend;

  std::string_view ClassName() const override { return "WaterMovement"; }
  bool IsGameComponent() const override { return true; }

  void Start() override;
  void Update() override;

  static constexpr engine::DumpField<WaterMovement> kFields[] = {
      engine::Field<&WaterMovement::scrollSpeed>("scrollSpeed"),
      engine::Field<&WaterMovement::rend>("rend"),
  };
};

}  // namespace game
