#include "frontend/LastChoiceFocus.h"

#include "platform/engine/Engine.h"
#include "platform/store/PlayerPrefs.h"

namespace game {

// A stored choice that is not one of this screen's (out of range, or a level locked in this
// mode) leaves the focus where the screen starts it.
void LastChoiceFocus::OnEnable() {
  const int last = GetEngine().Prefs().GetInt(storedKey, 0);
  for (size_t i = 0; i < choices.size(); ++i)
    if (engine::Button* choice = choices[i].Get())
      choice->focusFirst = static_cast<int>(i) == last && choice->interactable;
}

}  // namespace game
