#pragma once
// The settings panel shows which steering scheme is in use by an outline round its button, read
// from the vehicle package every frame the panel is open, so it shows the scheme however it was
// chosen.

#include <string_view>
#include <vector>

#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"

namespace game {

class SchemeMarks : public engine::Declared<SchemeMarks> {
 public:
  /// One per scheme, in the vehicle package's order: shown on the scheme in use.
  std::vector<engine::Handle<engine::Image>> marks;

  std::string_view ClassName() const override { return "SchemeMarks"; }
  bool IsGameComponent() const override { return true; }

  void Update() override;

  static constexpr engine::DumpField<SchemeMarks> kFields[] = {
      engine::Field<&SchemeMarks::marks>("marks"),
  };
};

}  // namespace game
