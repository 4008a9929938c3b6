#include "state/PlayerPrefsHandler.h"

#include "platform/core/Engine.h"

namespace game {

PlayerPrefsHandler Prefs(const engine::Component& component) {
  return PlayerPrefsHandler(component.GetEngine().Prefs());
}

}  // namespace game
