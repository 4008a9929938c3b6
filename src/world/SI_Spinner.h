#pragma once
// Turns its object at constant rates about its local axes.

#include <string_view>

#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Transform.h"

namespace game {

class SI_Spinner : public engine::Declared<SI_Spinner> {
 public:
  /// Degrees per second about local x, y and z.
  engine::Vec3 m_spin;

  std::string_view ClassName() const override { return "SI_Spinner"; }
  bool IsGameComponent() const override { return true; }

  void Start() override;
  void Update() override;

 protected:
  engine::Handle<engine::Transform> m_transform;

 public:
  static constexpr engine::DumpField<SI_Spinner> kFields[] = {
      engine::Field<&SI_Spinner::m_spin>("m_spin"),
      engine::Field<&SI_Spinner::m_transform>("m_transform"),
  };
};

}  // namespace game
