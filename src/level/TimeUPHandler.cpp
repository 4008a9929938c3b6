#include "level/TimeUPHandler.h"

#include <array>
#include <cstdio>

#include "level/LevelControlling.h"
#include "platform/engine/Engine.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SceneRefs.h"

namespace game {

namespace {

struct Allowance {
  int mins;
  float secs;
};

/// Time allowance per level index, the same in both modes.
constexpr std::array<Allowance, 10> kAllowances{{
    {8, 50},
    {2, 50},
    {2, 55},
    {3, 10},
    {3, 20},
    {3, 30},
    {3, 40},
    {3, 50},
    {3, 50},
    {3, 55},
}};

}  // namespace

float TimeUPHandler::AllowanceSeconds(int level) {
  if (static_cast<unsigned>(level) > 9) return 0;
  const Allowance& allowance = kAllowances[static_cast<size_t>(level)];
  return static_cast<float>(allowance.mins * 60) + allowance.secs;
}

void TimeUPHandler::Start() {
  level = Prefs(*this).SelectedLevel();
  Gametime();
}

void TimeUPHandler::Gametime() {
  if (static_cast<unsigned>(level) > 9) return;
  mins = kAllowances[static_cast<size_t>(level)].mins;
  secs = kAllowances[static_cast<size_t>(level)].secs;
}

// A minute rolls over once the seconds fall below 1 and the next one starts at 59, so the
// label never shows ":00"; time-up comes in the frame the last minute's seconds fall below 1.
void TimeUPHandler::Update() {
  secs -= GetEngine().Schedule().DeltaTime();
  if (mins == 0 && static_cast<int>(secs) == 0) {
    if (LevelControlling* level = LevelControlling::Instance(GetEngine())) level->TimeUpPanel();
  }
  if (static_cast<int>(secs) == 0 && mins >= 0) {
    mins -= 1;
    secs = 59;
  }
  WriteLabel();
}

// Past time-up the counters keep running (minute -1 marks the run as over) but the label
// stays at zero: a countdown never shows a negative minute.
void TimeUPHandler::WriteLabel() const {
  if (mins < 0) {
    SetText(timetext, "00 : 00");
    return;
  }
  const int wholeSecs = static_cast<int>(secs);
  char label[32];
  const int length = std::snprintf(label, sizeof label, "0%d%s%d", mins, wholeSecs > 9 ? " : " : " : 0", wholeSecs);
  if (length > 0) SetText(timetext, std::string_view(label, static_cast<size_t>(length)));
}

}  // namespace game
