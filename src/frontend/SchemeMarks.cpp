/*
 * Lights the mark whose index equals the current scheme number, every frame, and hides the others.
 */
#include "frontend/SchemeMarks.h"

#include "platform/engine/Engine.h"
#include "state/SceneRefs.h"

namespace game {

void SchemeMarks::Update() {
  const auto chosen = static_cast<size_t>(GetEngine().GetInput().Scheme());
  // A number past the end of the list hides them all.
  for (size_t i = 0; i < marks.size(); ++i) SetImageObjectActive(marks[i], i == chosen);
}

}  // namespace game
