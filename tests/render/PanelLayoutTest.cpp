// Every screen of both scenes fits: no two buttons of one panel overlap (a pair that shows in
// turn in one place is named below), no caption is wider than its button, and the rows of
// buttons on a dialog's card sit in the card's middle.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/assembly/SceneRegistration.h"
#include "content/data/ContentLoader.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "render/FontAtlas.h"

namespace render::testing {
namespace {

/// Buttons that share a place and never show together: a setting's on and off states, the
/// showroom's buy and select.
const std::set<std::pair<std::string, std::string>> kShownInTurn = {{"MusicOffState", "MusicOnState"},
                                                                    {"SoundOffState", "SoundOnState"},
                                                                    {"GhostOffState", "GhostOnState"},
                                                                    {"BuyBtn", "PlayBtn"}};

/// A caption keeps this much room on each side of its button (reference pixels).
constexpr float kCaptionMargin = 6;

struct Placed {
  const engine::Object* object;
  const engine::Widget* widget;
};

bool Overlap(const engine::Widget& a, const engine::Widget& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string PathOf(const engine::Object& object) {
  return object.Parent() ? PathOf(*object.Parent()) + "/" + object.Name() : object.Name();
}

class PanelLayout : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    ASSERT_EQ(content::RegisterScenes(engine_, content::DefaultDataDir()), std::nullopt);
    ASSERT_TRUE(engine_.Tree().LoadSceneNow(GetParam()));
  }
  /// Every button of the scene, running or not, by the panel it sits on.
  std::map<const engine::Object*, std::vector<Placed>> ButtonsByPanel() const {
    std::map<const engine::Object*, std::vector<Placed>> panels;
    engine_.Tree().VisitAll([&](engine::Object& object) {
      const auto* widget = object.GetComponent<engine::Widget>();
      if (widget && object.GetComponent<engine::Button>()) panels[object.Parent()].push_back({&object, widget});
    });
    return panels;
  }

  engine::Engine engine_;
};

TEST_P(PanelLayout, NoTwoButtonsOfAPanelOverlap) {
  for (const auto& [panel, buttons] : ButtonsByPanel())
    for (size_t i = 0; i < buttons.size(); ++i)
      for (size_t j = i + 1; j < buttons.size(); ++j) {
        const std::string a = buttons[i].object->Name(), b = buttons[j].object->Name();
        if (kShownInTurn.count({a, b}) || kShownInTurn.count({b, a})) continue;
        EXPECT_FALSE(Overlap(*buttons[i].widget, *buttons[j].widget))
            << PathOf(*buttons[i].object) << " overlaps " << PathOf(*buttons[j].object);
      }
}

TEST_P(PanelLayout, EveryCaptionFitsOnOneLineOfItsButton) {
  FontAtlas font;
  if (!font.Load(FontAtlas::kDefaultFont)) GTEST_SKIP() << "no font to measure with";
  engine_.Tree().VisitAll([&](engine::Object& object) {
    const auto* widget = object.GetComponent<engine::Widget>();
    const auto* caption = object.GetComponent<engine::Text>();
    if (!widget || !caption || !object.GetComponent<engine::Button>() || caption->Value().empty()) return;
    const float width = font.Measure(caption->Value()) * caption->fontSize / FontAtlas::kBakedPixels;
    EXPECT_LE(width, widget->width - 2 * kCaptionMargin)
        << PathOf(object) << ": \"" << caption->Value() << "\" is " << width << " wide";
  });
}

TEST_P(PanelLayout, RowsOfButtonsSitInTheMiddleOfTheirCard) {
  // A dialog is a backdrop with a card and the dialog's buttons beside it.
  engine_.Tree().VisitAll([&](engine::Object& dialog) {
    const engine::Object* card = nullptr;
    for (const auto& child : dialog.Children())
      if (child->Name() == "Card" && child->GetComponent<engine::Widget>()) card = child.get();
    if (!card) return;
    const engine::Widget& box = *card->GetComponent<engine::Widget>();
    std::map<float, std::pair<float, float>> rows;  // top -> left and right of the row
    for (const auto& child : dialog.Children()) {
      const auto* widget = child->GetComponent<engine::Widget>();
      if (!widget || !child->GetComponent<engine::Button>()) continue;
      auto [row, fresh] = rows.try_emplace(widget->y, widget->x, widget->x + widget->width);
      if (!fresh)
        row->second = {std::min(row->second.first, widget->x), std::max(row->second.second, widget->x + widget->width)};
    }
    for (const auto& [top, span] : rows)
      EXPECT_NEAR((span.first + span.second) / 2, box.x + box.width / 2, 1.0)
          << PathOf(dialog) << ": the row at " << top << " is off the card's middle";
  });
}

INSTANTIATE_TEST_SUITE_P(BothScenes, PanelLayout, ::testing::Values("MainMenu", "GamePlay 1"), [](const auto& info) {
  return std::string(info.param) == "MainMenu" ? "MainMenu" : "GamePlay";
});

}  // namespace
}  // namespace render::testing
