#include "state/UiObjectController.h"

#include "platform/engine/Engine.h"

namespace game {

UiObjectController* UiObjectController::Instance(engine::Engine& engine) { return instance(engine).Lookup(); }

void UiObjectController::Awake() {
  if (!instance(GetEngine()).Get()) {
    instance(GetEngine()).Store(*this);
    return;
  }
  if (!instance(GetEngine()).Holds(this)) GetEngine().Tree().Destroy(GetObject());
}

}  // namespace game
