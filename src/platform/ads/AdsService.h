#pragma once
// The advertising service, offline: it never touches the network. Every request is reported
// to the observer. A rewarded video plays for a few seconds of real time and completes, unless
// it is finished early; when none can be shown, the completion still comes at once, with
// completed = false, so no screen waits forever.
//
// Interstitials are capped as real advertising services cap them: none in the first two
// minutes after launch, then at most one in three minutes of play, and none while a pause
// panel that losing the window's focus opened is up. Every request is still reported, with
// whether a card was shown. Rewarded videos (the player asks for them) are never capped.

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
  /// What decides the service's answers from here on; a replay starts from its run's.
  struct Snapshot {
    bool rewardedAvailable = true;
    bool manualFinish = false;
    bool initialised = false;
    bool bannerShown = false;
    bool heldByFocusLoss = false;
    double playSeconds = 0;
    double lastShownSeconds = 0;
    int shownInterstitials = 0;
  };

  static constexpr float kRewardedVideoSeconds = 5.0f;      ///< real seconds
  static constexpr double kFirstInterstitialSeconds = 120;  ///< real seconds after launch
  static constexpr double kInterstitialGapSeconds = 180;    ///< real seconds between two cards
  static constexpr std::string_view kAdvertiser = "offline";

  /// `observer` is the owner's own observer pointer, read at each report (see PlayerPrefs).
  explicit AdsService(Observer* const& observer) : observer_(observer) {}

  void Initialise();
  void ShowBanner(BannerPosition position, BannerType type);
  /// Shows a card when the cap allows one; reported either way.
  void ShowInterstitial(std::string_view network);
  /// Whether a requested interstitial would show now.
  bool InterstitialReady() const;
  /// While held, no interstitial shows (a pause panel opened by losing focus is up).
  void SetHeldByFocusLoss(bool held) { heldByFocusLoss_ = held; }
  bool HeldByFocusLoss() const { return heldByFocusLoss_; }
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
  /// Called as a showing video ends, by hand or on its own.
  void SetFinishListener(std::function<void(bool completed)> listener) { finishListener_ = std::move(listener); }
  Snapshot TakeSnapshot() const;
  void Restore(const Snapshot& snapshot);
  bool Initialised() const { return initialised_; }
  bool BannerShown() const { return bannerShown_; }
  /// Interstitials requested, and those of them shown as a card.
  int InterstitialCount() const { return interstitials_; }
  int ShownInterstitialCount() const { return shownInterstitials_; }

 private:
  Observer* const& observer_;
  bool rewardedAvailable_ = true;
  bool manualFinish_ = false;
  bool initialised_ = false;
  bool bannerShown_ = false;
  int interstitials_ = 0;
  int shownInterstitials_ = 0;
  bool heldByFocusLoss_ = false;
  double playSeconds_ = 0;  ///< real seconds the game has run
  double lastShownSeconds_ = 0;
  RewardedCallback pending_;
  float showingSeconds_ = 0;
  std::function<void(bool)> finishListener_;
};

}  // namespace engine
