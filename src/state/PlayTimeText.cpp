/*
 * Turns a play time in seconds into text for the end screens.
 */
#include "state/PlayTimeText.h"

#include <algorithm>

#include "state/NumberText.h"

namespace game {

std::string PlayTimeText(float seconds) {
  // NaN fails the comparison and gives 0; the cap comes before the cast.
  const long whole = seconds > 0 ? static_cast<long>(std::min(seconds, 1e9f)) : 0;
  NumberText minutes, rest;
  std::string text(minutes.Int(whole / 60));
  text += whole % 60 < 10 ? ":0" : ":";
  text += rest.Int(whole % 60);
  return text;
}

}  // namespace game
