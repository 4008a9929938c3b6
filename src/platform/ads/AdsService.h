#pragma once
// The advertising service, offline: it never touches the network. Every request is reported
// to the observer. A rewarded video plays for a few seconds of real time and completes, unless
// it is finished early; when none can be shown, the completion still comes at once, with
// completed = false, so no screen waits forever.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Observer;

enum class BannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };
enum class BannerType { Banner, SmartBanner, Adaptive };

namespace AdNetwork {
inline constexpr std::string_view kAdMob = "admob";
inline constexpr std::string_view kAppLovin = "applovin";
}  // namespace AdNetwork

using RewardedCallback = std::function<void(bool completed, std::string advertiser)>;

class AdsService {
 public:
  static constexpr float kRewardedVideoSeconds = 5.0f;  ///< real seconds
  static constexpr std::string_view kAdvertiser = "offline";

  /// `observer` is the owner's own observer pointer, read at each report (see PlayerPrefs).
  explicit AdsService(Observer* const& observer) : observer_(observer) {}

  void Initialise();
  void ShowBanner(BannerPosition position, BannerType type);
  void ShowInterstitial(std::string_view network);
  bool IsRewardedVideoAvailable();
  void ShowRewardedVideo(RewardedCallback onClosed);

  /// Whether a rewarded video can be shown (a setting; on by default).
  void SetRewardedAvailable(bool available) { rewardedAvailable_ = available; }
  bool RewardedShowing() const { return static_cast<bool>(pending_); }
  /// Ends the video that is showing; nothing when none is.
  void FinishRewarded(bool completed);
  /// Advances the showing video by real time; it completes when its time is up.
  void Tick(float realSeconds);
  /// The video plays until finished by hand (scripts, tests), never on its own.
  void SetManualRewardedFinish(bool manual) { manualFinish_ = manual; }
  bool Initialised() const { return initialised_; }
  bool BannerShown() const { return bannerShown_; }
  int InterstitialCount() const { return interstitials_; }

 private:
  Observer* const& observer_;
  bool rewardedAvailable_ = true;
  bool manualFinish_ = false;
  bool initialised_ = false;
  bool bannerShown_ = false;
  int interstitials_ = 0;
  RewardedCallback pending_;
  float showingSeconds_ = 0;
};

}  // namespace engine
