#include "state/PlayerPrefsHandler.h"

#include "platform/engine/Engine.h"

namespace game {

PlayerPrefsHandler Prefs(const engine::Component& component) {
  return PlayerPrefsHandler(component.GetEngine().Prefs());
}

}  // namespace game
