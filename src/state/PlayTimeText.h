#pragma once
// The play time on the end screens.

#include <string>

namespace game {

/// Minutes as they come, seconds always two digits: 125 s read "2:05". Negative or absurd
/// times read as 0 and as a billion seconds at most.
std::string PlayTimeText(float seconds);

}  // namespace game
