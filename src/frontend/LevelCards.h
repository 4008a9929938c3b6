#pragma once
// What each card of the level screen tells beside its button: the level's name, how many
// stops it has, its time of day and weather, a picture of its world, and a greyed look while
// it is locked. The screen's title names the mode. Refreshed whenever the screen opens, as
// the mode may have changed since.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/core/MathTypes.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

/// One level as its card shows it.
struct LevelCard {
  std::string name;         ///< "Old Town at dusk"
  int stops = 2;            ///< stops on the route, the drop-off included
  std::string timeIcon;     ///< sprite: "sun", "sun-low" or "moon"
  std::string weatherIcon;  ///< sprite: "rain" or "fog"; empty on a clear day
  engine::Color sky;        ///< the picture's tint: the level's sky at the horizon
};

class LevelCards : public engine::Declared<LevelCards> {
 public:
  /// Per mode (0 city, 1 off-road), ten cards each, and the picture each mode's world is drawn with.
  std::vector<LevelCard> modeCards[2];
  std::string modePicture[2];
  std::string modeTitle[2];

  engine::Handle<engine::Text> titleTxt;
  std::vector<engine::Handle<engine::Text>> nameTxt;
  std::vector<engine::Handle<engine::Text>> stopsTxt;
  std::vector<engine::Handle<engine::Image>> pictures;
  std::vector<engine::Handle<engine::Image>> timeIcons;
  std::vector<engine::Handle<engine::Image>> weatherIcons;

  std::string_view ClassName() const override { return "LevelCards"; }
  bool IsGameComponent() const override { return true; }

  void OnEnable() override;

 private:
  void ShowCard(size_t index, const LevelCard& card, std::string_view picture, bool open);

 public:
  static constexpr engine::DumpField<LevelCards> kFields[] = {
      engine::Field<&LevelCards::titleTxt>("titleTxt"),
      engine::Field<&LevelCards::nameTxt>("nameTxt"),
      engine::Field<&LevelCards::stopsTxt>("stopsTxt"),
  };
};

}  // namespace game
