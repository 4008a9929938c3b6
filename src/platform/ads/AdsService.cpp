#include "platform/ads/AdsService.h"

#include "platform/core/Observer.h"

namespace engine {

void AdsService::Initialise() {
  initialised_ = true;
  observer_->OnAd({AdKind::Initialise, {}, false, false, false});
}

void AdsService::ShowBanner(BannerPosition, BannerType) {
  bannerShown_ = true;
  observer_->OnAd({AdKind::Banner, {}, false, false, false});
}

bool AdsService::InterstitialReady() const {
  if (heldByFocusLoss_ || playSeconds_ < kFirstInterstitialSeconds) return false;
  return shownInterstitials_ == 0 || playSeconds_ - lastShownSeconds_ >= kInterstitialGapSeconds;
}

void AdsService::ShowInterstitial(std::string_view network) {
  ++interstitials_;
  bool shown = InterstitialReady();
  if (shown) {
    ++shownInterstitials_;
    lastShownSeconds_ = playSeconds_;
  }
  observer_->OnAd({AdKind::Interstitial, network, false, false, shown});
}

bool AdsService::IsRewardedVideoAvailable() {
  bool ready = rewardedAvailable_ && !pending_;
  observer_->OnAd({AdKind::RewardedReady, {}, false, ready, false});
  return ready;
}

void AdsService::ShowRewardedVideo(RewardedCallback onClosed) {
  observer_->OnAd({AdKind::RewardedShow, {}, false, false, false});
  if (!rewardedAvailable_ || pending_) {
    observer_->OnAd({AdKind::RewardedDone, {}, false, false, false});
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
  if (finishListener_) finishListener_(completed);
  observer_->OnAd({AdKind::RewardedDone, {}, completed, false, false});
  if (callback) callback(completed, std::string(kAdvertiser));
}

AdsService::Snapshot AdsService::TakeSnapshot() const {
  return {rewardedAvailable_, manualFinish_, initialised_,      bannerShown_,
          heldByFocusLoss_,   playSeconds_,  lastShownSeconds_, shownInterstitials_};
}

void AdsService::Restore(const Snapshot& snapshot) {
  rewardedAvailable_ = snapshot.rewardedAvailable;
  manualFinish_ = snapshot.manualFinish;
  initialised_ = snapshot.initialised;
  bannerShown_ = snapshot.bannerShown;
  heldByFocusLoss_ = snapshot.heldByFocusLoss;
  playSeconds_ = snapshot.playSeconds;
  lastShownSeconds_ = snapshot.lastShownSeconds;
  shownInterstitials_ = snapshot.shownInterstitials;
}

void AdsService::Tick(float realSeconds) {
  playSeconds_ += realSeconds;
  if (!pending_ || manualFinish_) return;
  showingSeconds_ += realSeconds;
  if (showingSeconds_ >= kRewardedVideoSeconds) FinishRewarded(true);
}

}  // namespace engine
