#include "frontend/SchemeMarks.h"

#include "platform/core/FieldTable.h"
#include "platform/core/FieldWriter.h"
#include "platform/engine/Engine.h"
#include "state/SceneRefs.h"

namespace game {

void SchemeMarks::Update() {
  const auto chosen = static_cast<size_t>(GetEngine().GetInput().Scheme());
  for (size_t i = 0; i < marks.size(); ++i) SetImageObjectActive(marks[i], i == chosen);
}

void SchemeMarks::Describe(engine::FieldWriter& out) const {
  using Self = SchemeMarks;
  static constexpr engine::DumpField<Self> kFields[] = {{"marks", engine::Member<&Self::marks>}};
  engine::WriteFields(out, *this, kFields);
}

}  // namespace game
