// The adverts' card and video over the game, fed by any front end: a pointer let go on the close
// control or going back closes them; anywhere else the card stays; an unattended card closes
// itself on the game's clock.

#include <gtest/gtest.h>

#include <optional>

#include "platform/ads/AdsService.h"
#include "platform/engine/Engine.h"
#include "render/AdOverlay.h"

namespace render::testing {
namespace {

class AdOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override { engine_.Ads().Tick(engine::AdsService::kFirstInterstitialSeconds); }
  /// A card put up by the service and seen by the overlay.
  void ShowCard() {
    engine_.Ads().Tick(engine::AdsService::kInterstitialGapSeconds);
    engine_.Ads().ShowInterstitial(engine::AdNetwork::kAdMob);
    Frame();
    ASSERT_TRUE(overlay_.CardShowing());
  }
  void Frame(float seconds = 1.0f / 60) {
    engine_.Frame(seconds);
    overlay_.Follow(engine_);
  }

  engine::Engine engine_;
  AdOverlay overlay_;
};

TEST_F(AdOverlayTest, ThePointerLetGoClosesTheCardOnlyOnTheCloseControl) {
  const float x = AdOverlay::kCloseX, y = AdOverlay::kCloseY, size = AdOverlay::kCloseSize;
  struct Case {
    engine::Vec2 at;
    bool closes;
  };
  for (const Case& c :
       {Case{{x + size / 2, y + size / 2}, true}, Case{{x, y}, true}, Case{{x + size, y + size}, true},
        Case{{640, 360}, false}, Case{{x - 1, y + size / 2}, false}, Case{{x + size / 2, y + size + 1}, false}}) {
    SCOPED_TRACE(::testing::Message() << c.at.x << ", " << c.at.y);
    ShowCard();
    overlay_.PointerUp(engine_, c.at);
    EXPECT_EQ(overlay_.CardShowing(), !c.closes);
    EXPECT_EQ(overlay_.Covering(engine_), !c.closes);
    overlay_.Close(engine_);
  }
}

TEST_F(AdOverlayTest, GoingBackClosesTheCardOrEndsTheVideoUncompletedAndIsUsedOnlyWhenOneShows) {
  EXPECT_FALSE(overlay_.Back(engine_)) << "nothing up: the press is the game's";
  ShowCard();
  EXPECT_TRUE(overlay_.Back(engine_));
  EXPECT_FALSE(overlay_.Covering(engine_));

  engine_.Ads().SetManualRewardedFinish(true);
  std::optional<bool> completed;
  engine_.Ads().ShowRewardedVideo([&](bool done, const std::string&) { completed = done; });
  Frame();
  ASSERT_TRUE(overlay_.Covering(engine_));
  EXPECT_TRUE(overlay_.Back(engine_));
  EXPECT_EQ(completed, false);
  EXPECT_FALSE(overlay_.Covering(engine_));
}

TEST_F(AdOverlayTest, AnUnattendedCardClosesItselfAfterItsTime) {
  ShowCard();
  for (int frame = 0; frame < 60 * (AdOverlay::kCardSeconds - 0.5f); ++frame) Frame();
  EXPECT_TRUE(overlay_.CardShowing());
  for (int frame = 0; frame < 60; ++frame) Frame();
  EXPECT_FALSE(overlay_.CardShowing());
}

}  // namespace
}  // namespace render::testing
