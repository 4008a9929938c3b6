#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "frontend/RandomAdsManaging.h"

namespace game::testing {
namespace {

class RandomAdsManagingTest : public MenuFixture {
 protected:
  RandomAdsManaging& Promo() { return *scene_.promo; }
  std::string Picture() { return Promo().randomImage->GetComponent<engine::Image>()->Sprite(); }
};

TEST_F(RandomAdsManagingTest, ClickInTheFirstSecondOpensGameZero) {
  Boot();
  Seconds(0.9);
  EXPECT_EQ(Picture(), "");
  Promo().linkButtonClick();
  EXPECT_THAT(observer_.urls, ::testing::ElementsAre(Promo().promotedGames[0]));
  EXPECT_EQ(observer_.Plays("btnClickSound"), 0);
}

// The button sits on the main menu, so its cycle starts once the splash is gone: the first
// picture one second later. Two draws in a row may pick the same picture, so later changes
// are seen through the shown picture always matching the link.
TEST_F(RandomAdsManagingTest, FirstPictureOneSecondAfterTheMenuShowsAndLinkFollowsThePicture) {
  Boot();
  Seconds(1.5);
  ASSERT_TRUE(On(scene_.menu->mainMenuPanel));
  Seconds(0.9);
  EXPECT_EQ(Picture(), "");
  Seconds(0.2);
  ASSERT_NE(Picture(), "");
  for (int step = 0; step < 6; ++step) {
    EXPECT_EQ(Picture(), promImages[static_cast<size_t>(Promo().linkNo)]);
    Seconds(2.2);
  }
}

// Pictures beyond the four promoted games open nothing; an empty picture set never cycles.
TEST_F(RandomAdsManagingTest, LinkOutsideTheFourGamesAndEmptyPicturesAreHarmless) {
  Boot();
  for (int link : {4, 7, -1}) {
    Promo().linkNo = link;
    Promo().linkButtonClick();
  }
  EXPECT_TRUE(observer_.urls.empty());
  Promo().promImages.clear();
  Promo().linkNo = 2;
  Seconds(5);
  EXPECT_EQ(Promo().linkNo, 2);
  EXPECT_TRUE(observer_.errors.empty());
}

}  // namespace
}  // namespace game::testing
