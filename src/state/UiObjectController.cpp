#include "state/UiObjectController.h"

#include "platform/core/Engine.h"

namespace game {

UiObjectController* UiObjectController::Instance(engine::Engine& engine) { return instance(engine).Lookup(); }

void UiObjectController::Awake() {
  if (!instance(GetEngine()).Get()) {
    instance(GetEngine()).Store(*this);
    return;
  }
  if (!instance(GetEngine()).Holds(this)) GetEngine().Destroy(GetObject());
}

}  // namespace game
