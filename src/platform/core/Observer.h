#pragma once
// Everything the game does to the outside world is reported here: the headless runner
// prints it as the trace, tests record it, the desktop ignores most of it.

#include <cstdint>
#include <string_view>

namespace engine {

class Object;

enum class LogLevel { Info, Error };
enum class SoundAction { Play, Stop };
enum class AdKind { Initialise, Banner, Interstitial, RewardedReady, RewardedShow, RewardedDone };

struct AdEvent {
  AdKind kind = AdKind::Initialise;
  std::string_view network;  ///< empty where the game names none
  bool completed = false;    ///< meaningful on RewardedDone
  bool ready = false;        ///< meaningful on RewardedReady
  bool shown = false;        ///< meaningful on Interstitial: the service put up a card
};

class Observer {
 public:
  virtual ~Observer() = default;
  virtual void OnLog(std::string_view, LogLevel) {}
  /// `saved`: false while the write is held in memory, not yet on the disk.
  virtual void OnStoreWrite(std::string_view /*key*/, int32_t /*value*/, bool /*saved*/) {}
  virtual void OnTimeScale(float) {}
  virtual void OnVolume(float) {}
  virtual void OnSound(std::string_view /*source*/, SoundAction, std::string_view /*clip*/) {}
  virtual void OnActive(const Object&, bool) {}
  virtual void OnScene(std::string_view /*name*/) {}
  virtual void OnAd(const AdEvent&) {}
  virtual void OnUrl(std::string_view /*address*/) {}
  virtual void OnQuit() {}
  virtual void OnError(std::string_view) {}
};

}  // namespace engine
