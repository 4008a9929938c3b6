#pragma once
// Turns its object at constant rates about its local axes.

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Transform.h"

namespace game {

class SI_Spinner : public engine::Behaviour {
 public:
  /// Degrees per second about local x, y and z.
  engine::Vec3 m_spin;

  std::string_view ClassName() const override { return "SI_Spinner"; }
  bool IsGameComponent() const override { return true; }
  void Describe(engine::FieldWriter& out) const override;

  void Start() override;
  void Update() override;

 protected:
  engine::Handle<engine::Transform> m_transform;
};

}  // namespace game
