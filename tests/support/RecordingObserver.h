#pragma once
// Records what the game does to the outside world, for tests to read back.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Observer.h"

namespace game::testing {

struct RecordingObserver : engine::Observer {
  std::vector<std::string> logs;
  std::vector<std::string> errors;
  std::vector<std::pair<std::string, engine::SoundAction>> sounds;
  std::vector<std::pair<engine::AdKind, std::string>> ads;
  std::vector<std::string> urls;
  std::vector<float> timeScales;
  std::vector<std::string> scenes;
  int quits = 0;

  void OnLog(std::string_view text, engine::LogLevel) override { logs.emplace_back(text); }
  void OnError(std::string_view text) override { errors.emplace_back(text); }
  void OnSound(std::string_view source, engine::SoundAction action, std::string_view) override {
    sounds.emplace_back(std::string(source), action);
  }
  void OnAd(const engine::AdEvent& event) override { ads.emplace_back(event.kind, std::string(event.network)); }
  void OnUrl(std::string_view address) override { urls.emplace_back(address); }
  void OnTimeScale(float scale) override { timeScales.push_back(scale); }
  void OnScene(std::string_view name) override { scenes.emplace_back(name); }
  void OnQuit() override { ++quits; }

  int Plays(std::string_view source) const { return Count(source, engine::SoundAction::Play); }
  int Stops(std::string_view source) const { return Count(source, engine::SoundAction::Stop); }
  int Ads(engine::AdKind kind, std::string_view network = {}) const {
    int count = 0;
    for (const auto& [k, n] : ads) count += k == kind && (network.empty() || n == network);
    return count;
  }
  int Count(std::string_view source, engine::SoundAction action) const {
    int count = 0;
    for (const auto& [s, a] : sounds) count += s == source && a == action;
    return count;
  }
};

}  // namespace game::testing
