// The sprite names of the HUD and the menus stand for the pictures a front end draws: every
// picture the scenes show as an icon is drawn with its look, also after the promotion card changes.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "content/assembly/SceneRegistration.h"
#include "content/data/ContentLoader.h"
#include "content/looks/SpriteIcons.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Image.h"

namespace content {
namespace {

using engine::IconKind;

TEST(SpriteIcons, CardCaptionsAreTheNameAfterThePrefixInCapitalisedWords) {
  static constexpr struct {
    std::string_view sprite, caption;
  } kCases[] = {
      {"promo-harbour-ferry", "Harbour Ferry"},
      {"promo_night-tram", "Night Tram"},
      {"promo-mIxed--case", "MIxed Case"},
      {"promo-2", "Game 2"},
      {"promo-12-3", "Game 12 3"},
      {"promo", "Game"},
      {"promo-", "Game"},
  };
  for (const auto& c : kCases) EXPECT_EQ(CardCaption(c.sprite), c.caption) << c.sprite;
}

TEST(SpriteIcons, PromotionPicturesAreCardsAndUnknownNamesHaveNoIcon) {
  for (std::string_view sprite : {"promo-alpine-coach", "promo-7"}) {
    engine::IconLook look = IconFor(sprite);
    EXPECT_EQ(look.kind, IconKind::Card) << sprite;
    EXPECT_EQ(look.caption, CardCaption(sprite)) << sprite;
    EXPECT_LT(look.hue, engine::IconLook::kCardHues) << sprite;
    EXPECT_EQ(IconFor(sprite), look) << "the same name, the same card";
  }
  for (std::string_view sprite : {"", "StartBtn", "bar-fill", "coins", "Coin"})
    EXPECT_EQ(IconFor(sprite), engine::IconLook{}) << sprite;
}

class SceneIcons : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(RegisterScenes(engine, DefaultDataDir()), std::nullopt); }
  /// Runs a scene for a while and checks every image's look against its sprite name;
  /// returns the sprites drawn as icons.
  std::set<std::string> IconSprites(std::string_view scene, float seconds) {
    EXPECT_TRUE(engine.Tree().LoadSceneNow(scene));
    for (float t = 0; t < seconds; t += 0.05f) engine.Frame(0.05f);
    std::set<std::string> icons;
    engine.Tree().VisitAll([&](engine::Object& object) {
      const auto* image = object.GetComponent<engine::Image>();
      if (!image) return;
      const engine::IconLook& look = engine.Icons().Find(image->Sprite());
      EXPECT_EQ(look, IconFor(image->Sprite())) << object.Name() << " shows " << image->Sprite();
      if (look.kind != IconKind::None) icons.insert(image->Sprite());
    });
    return icons;
  }
  engine::Engine engine;
};

TEST_F(SceneIcons, EveryHudPictureCarriesTheLookOfItsSprite) {
  std::set<std::string> icons = IconSprites("GamePlay 1", 1);
  for (const char* sprite : {"coin", "fuel-can", "gauge-frame", "fuel-warning", "parking-frame", "indicator-left",
                             "indicator-right", "hazard", "arrow-left", "arrow-right"})
    EXPECT_TRUE(icons.contains(sprite)) << sprite << " is drawn as a plain panel";
}

TEST_F(SceneIcons, EveryMenuPictureCarriesTheLookOfItsSpriteAfterTheCardsCycle) {
  // Long enough for the promotion button to change its picture a few times.
  std::set<std::string> icons = IconSprites("MainMenu", 8);
  for (const char* sprite : {"lock", "tick", "outline", "bar-back", "loading-city", "loading-offroad", "coin"})
    EXPECT_TRUE(icons.contains(sprite)) << sprite << " is drawn as a plain panel";
  EXPECT_TRUE(std::any_of(icons.begin(), icons.end(), [](const std::string& s) { return s.starts_with("promo"); }));
}

}  // namespace
}  // namespace content
