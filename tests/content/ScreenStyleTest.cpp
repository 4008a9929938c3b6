// Every text of the menus and the HUD is readable: against what is drawn behind it, its colour
// keeps a contrast of at least 4.5:1, and it is set no smaller than the style's smallest size.
// The 3D world behind a translucent panel is taken as mid grey, the brightness of the game's
// skies and streets on average.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/assembly/SceneRegistration.h"
#include "content/data/ContentLoader.h"
#include "content/looks/Palette.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace content {
namespace {

using engine::Color;

/// Relative luminance of an sRGB colour.
float Luminance(Color c) {
  auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float Contrast(Color a, Color b) {
  float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Over(Color below, Color above) {
  const float a = above.a;
  return {below.r + (above.r - below.r) * a, below.g + (above.g - below.g) * a, below.b + (above.b - below.b) * a, 1};
}

struct Label {
  std::string path;
  Color ink, behind;
  float fontSize;
};

/// Walks the scene in drawing order (tree order), keeping what each widget paints where a
/// label's middle is, as the renderer draws them: panels and buttons as their colour, pictures
/// only where they are a plain panel (an icon covers part of its rectangle).
class Screens {
 public:
  explicit Screens(engine::Engine& engine) : engine_(engine) {}

  std::vector<Label> Labels() {
    std::vector<Label> labels;
    std::vector<const engine::Widget*> painted;
    engine_.Tree().VisitAll([&](engine::Object& object) {
      const auto* widget = object.GetComponent<engine::Widget>();
      if (!widget) return;
      const auto* text = object.GetComponent<engine::Text>();
      const auto* image = object.GetComponent<engine::Image>();
      const auto* button = object.GetComponent<engine::Button>();
      if (text && !text->Value().empty() && !(image && !image->Sprite().empty())) {
        Color behind{0.5f, 0.5f, 0.5f, 1};
        for (const engine::Widget* under : painted)
          if (Covers(*under, *widget)) behind = Over(behind, under->color);
        const bool onItsOwn = button || image;
        if (onItsOwn) behind = Over(behind, widget->color);
        labels.push_back({Path(object), onItsOwn ? Color{1, 1, 1, 1} : widget->color, behind, text->fontSize});
      }
      const bool paints = button || (image && image->Sprite().empty()) || (!text && !image);
      if (paints && widget->color.a > 0) painted.push_back(widget);
    });
    return labels;
  }

 private:
  static bool Covers(const engine::Widget& under, const engine::Widget& label) {
    return under.Contains({label.x + label.width / 2, label.y + label.height / 2});
  }
  static std::string Path(const engine::Object& object) {
    std::string path = object.Name();
    for (const engine::Object* up = object.Parent(); up; up = up->Parent()) path = up->Name() + "/" + path;
    return path;
  }
  engine::Engine& engine_;
};

class ScreenStyle : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { ASSERT_EQ(RegisterScenes(engine, DefaultDataDir()), std::nullopt); }
  engine::Engine engine;
};

TEST_P(ScreenStyle, EveryTextIsReadableOnWhatIsBehindIt) {
  ASSERT_TRUE(engine.Tree().LoadSceneNow(GetParam()));
  engine.Frame(0.05f);
  const std::vector<Label> labels = Screens(engine).Labels();
  ASSERT_FALSE(labels.empty());
  for (const Label& label : labels) {
    EXPECT_GE(Contrast(label.ink, label.behind), 4.5f) << label.path;
    EXPECT_GE(label.fontSize, palette::kTypeSmall) << label.path;
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScreenStyle, ::testing::Values("MainMenu", "GamePlay 1"),
                         [](const auto& info) { return std::string(info.param).substr(0, 4); });

}  // namespace
}  // namespace content
