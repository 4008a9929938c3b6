// Interstitials are capped as real services cap them; every request is still reported, with
// whether a card came up. Rewarded videos are never capped.

#include <gtest/gtest.h>

#include <vector>

#include "platform/ads/AdsService.h"
#include "platform/core/Observer.h"

namespace engine::testing {
namespace {

class AdLog : public Observer {
 public:
  void OnAd(const AdEvent& ad) override {
    if (ad.kind == AdKind::Interstitial) shown.push_back(ad.shown);
    if (ad.kind == AdKind::RewardedShow) ++videos;
  }
  std::vector<bool> shown;
  int videos = 0;
};

/// Requests an interstitial at each of these real times (seconds after launch).
std::vector<bool> RequestAt(const std::vector<double>& times) {
  AdLog log;
  Observer* observer = &log;
  AdsService ads(observer);
  double now = 0;
  for (double time : times) {
    ads.Tick(static_cast<float>(time - now));
    now = time;
    ads.ShowInterstitial(AdNetwork::kAdMob);
  }
  EXPECT_EQ(ads.InterstitialCount(), static_cast<int>(times.size()));
  return log.shown;
}

TEST(AdsService, InterstitialsWaitTwoMinutesAfterLaunchThenComeAtMostOnceInThree) {
  struct Case {
    const char* what;
    std::vector<double> times;
    std::vector<bool> shown;
  } cases[] = {
      {"every screen change of a first minute", {1, 5, 30, 60, 119}, {false, false, false, false, false}},
      {"the first after two minutes", {119.9, 120, 121}, {false, true, false}},
      {"the next three minutes later", {130, 200, 309, 310, 311}, {true, false, false, true, false}},
      {"a long break", {600, 2000}, {true, true}},
  };
  for (const Case& c : cases) EXPECT_EQ(RequestAt(c.times), c.shown) << c.what;
}

TEST(AdsService, NoInterstitialWhileAPauseOpenedByLosingFocusIsUp) {
  AdLog log;
  Observer* observer = &log;
  AdsService ads(observer);
  ads.Tick(500);
  ads.SetHeldByFocusLoss(true);
  ads.ShowInterstitial(AdNetwork::kAdMob);
  ads.SetHeldByFocusLoss(false);
  ads.ShowInterstitial(AdNetwork::kAdMob);
  EXPECT_EQ(log.shown, (std::vector<bool>{false, true}));
  EXPECT_EQ(ads.ShownInterstitialCount(), 1);
}

TEST(AdsService, RewardedVideosAreNotCapped) {
  AdLog log;
  Observer* observer = &log;
  AdsService ads(observer);
  int completed = 0;
  for (int i = 0; i < 3; ++i) {
    ads.ShowRewardedVideo([&](bool done, std::string) { completed += done; });
    ads.FinishRewarded(true);
  }
  EXPECT_EQ(log.videos, 3);
  EXPECT_EQ(completed, 3);
}

}  // namespace
}  // namespace engine::testing
