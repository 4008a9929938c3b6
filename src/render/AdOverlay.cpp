/*
 * Lays two kinds of advert over the game: a card timed here by cardSeconds_, and a rewarded video
 * whose state the ads service holds. Follow advances the clock and notices what has begun or
 * ended, Add draws from that state, and PointerUp and Back both end in Close. Follow has to run
 * before Add, since it stamps the start time the video's progress is measured from.
 */
#include "render/AdOverlay.h"

#include <cmath>

#include "platform/ads/AdsService.h"

namespace render {

bool AdOverlay::Covering(engine::Engine& engine) const { return CardShowing() || engine.Ads().RewardedShowing(); }

void AdOverlay::PointerUp(engine::Engine& engine, engine::Vec2 referencePoint) {
  if (!Covering(engine)) return;
  const engine::Vec2 at = referencePoint;
  if (at.x >= kCloseX && at.x <= kCloseX + kCloseSize && at.y >= kCloseY && at.y <= kCloseY + kCloseSize) Close(engine);
}

bool AdOverlay::Back(engine::Engine& engine) {
  if (!Covering(engine)) return false;
  Close(engine);
  return true;
}

void AdOverlay::Close(engine::Engine& engine) {
  // The video goes first: with a card up as well, this call ends only the video and a second one
  // is needed for the card.
  if (engine.Ads().RewardedShowing()) {
    engine.Ads().FinishRewarded(false);
    return;
  }
  cardSeconds_ = 0;
}

void AdOverlay::Follow(engine::Engine& engine) {
  double now = engine.Schedule().RealTime();
  float elapsed = static_cast<float>(now - lastTime_);
  lastTime_ = now;
  const engine::AdsService& ads = engine.Ads();
  // Counting down before looking for a new card gives that card its full time, untouched by this
  // frame's elapsed seconds.
  if (CardShowing()) cardSeconds_ -= elapsed;
  if (ads.ShownInterstitialCount() > seenInterstitials_) cardSeconds_ = kCardSeconds;
  seenInterstitials_ = ads.ShownInterstitialCount();
  bool video = ads.RewardedShowing();
  if (!video) videoStarted_ = -1;
  if (video && videoStarted_ < 0) videoStarted_ = now;
}

void AdOverlay::Add(engine::Engine& engine, UiRenderer& ui) const {
  bool video = engine.Ads().RewardedShowing();
  if (!video && !CardShowing()) return;
  ui.AddRect(-2000, -2000, 6000, 6000, {0.02f, 0.02f, 0.05f, video ? 0.96f : 0.8f});
  if (video) {
    float played = static_cast<float>(engine.Schedule().RealTime() - videoStarted_);
    float t = played * 2.0f;
    for (int i = 0; i < 7; ++i) {
      // Heights swing between 30 and 210 around y 360, each bar one radian ahead of its left
      // neighbour.
      float height = 120 + 90 * std::sin(t + static_cast<float>(i));
      ui.AddRect(360 + static_cast<float>(i) * 82, 360 - height / 2, 60, height,
                 {0.3f + 0.1f * static_cast<float>(i), 0.6f, 0.9f - 0.1f * static_cast<float>(i), 1});
    }
    ui.AddText("Rewarded video", 340, 140, 600, 60, 40, {1, 1, 1, 1});
    ui.AddRect(340, 560, 600, 16, {0.25f, 0.25f, 0.3f, 1});
    ui.AddRect(340, 560, 600 * std::fmin(played / engine::AdsService::kRewardedVideoSeconds, 1.0f), 16,
               {1, 0.8f, 0.2f, 1});
  } else {
    ui.AddRect(340, 160, 600, 400, {0.95f, 0.95f, 0.97f, 1});
    ui.AddRect(340, 160, 600, 90, {0.2f, 0.45f, 0.85f, 1});
    ui.AddText("Advertisement", 340, 160, 600, 90, 40, {1, 1, 1, 1});
    ui.AddText("Your advert could be here.", 360, 280, 560, 200, 32, {0.15f, 0.15f, 0.2f, 1});
  }
  ui.AddRect(kCloseX, kCloseY, kCloseSize, kCloseSize, {0.85f, 0.2f, 0.2f, 1});
  ui.AddText("X", kCloseX, kCloseY, kCloseSize, kCloseSize, 44, {1, 1, 1, 1});
}

}  // namespace render
