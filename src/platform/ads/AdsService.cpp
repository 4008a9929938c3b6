#include "platform/ads/AdsService.h"

#include "platform/core/Observer.h"

namespace engine {

void AdsService::Initialise() {
  initialised_ = true;
  observer_->OnAd({AdKind::Initialise, {}, false, false});
}

void AdsService::ShowBanner(BannerPosition, BannerType) {
  bannerShown_ = true;
  observer_->OnAd({AdKind::Banner, {}, false, false});
}

void AdsService::ShowInterstitial(std::string_view network) {
  ++interstitials_;
  observer_->OnAd({AdKind::Interstitial, network, false, false});
}

bool AdsService::IsRewardedVideoAvailable() {
  bool ready = rewardedAvailable_ && !pending_;
  observer_->OnAd({AdKind::RewardedReady, {}, false, ready});
  return ready;
}

void AdsService::ShowRewardedVideo(RewardedCallback onClosed) {
  observer_->OnAd({AdKind::RewardedShow, {}, false, false});
  if (!rewardedAvailable_ || pending_) {
    observer_->OnAd({AdKind::RewardedDone, {}, false, false});
    if (onClosed) onClosed(false, std::string(kAdvertiser));
    return;
  }
  pending_ = std::move(onClosed);
  showingSeconds_ = 0;
}

void AdsService::FinishRewarded(bool completed) {
  if (!pending_) return;
  RewardedCallback callback = std::move(pending_);
  pending_ = nullptr;
  observer_->OnAd({AdKind::RewardedDone, {}, completed, false});
  if (callback) callback(completed, std::string(kAdvertiser));
}

void AdsService::Tick(float realSeconds) {
  if (!pending_ || manualFinish_) return;
  showingSeconds_ += realSeconds;
  if (showingSeconds_ >= kRewardedVideoSeconds) FinishRewarded(true);
}

}  // namespace engine
