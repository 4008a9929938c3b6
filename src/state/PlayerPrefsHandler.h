#pragma once
// The names of the saved keys and one typed property per saved value. Every read goes to
// the store; every write goes to it at once, and only a non-const handler writes. Nothing is validated or clamped here,
// except that additions to stored values saturate instead of wrapping: a stored value may be anything.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/store/PlayerPrefs.h"

namespace engine {
class Component;
}

namespace game {

class PlayerPrefsHandler {
 public:
  static constexpr std::string_view selectedLevel = "SelectedLevel";
  static constexpr std::string_view unlockedLevel = "UnlockedLevel";
  static constexpr std::string_view selectedMode = "SelectedMode";
  static constexpr std::string_view selectedVehicle = "SelectedVehicle";
  static constexpr std::string_view musicState = "Music";
  static constexpr std::string_view soundState = "Sound";
  static constexpr std::string_view coins = "Coins";
  /// Literal keys read and written directly by the screens that own them.
  static constexpr std::string_view rateUsKey = "rateus";
  static constexpr std::string_view unlockVehiclePrefix = "UnlockSingleVehicle";
  /// Whether the kept best run of a level drives beside the player as a ghost: 1 (the default) or 0.
  static constexpr std::string_view ghostRunShown = "GhostRunShown";

  explicit PlayerPrefsHandler(engine::PlayerPrefs& store) : store_(store) {}

  int32_t CoinsEarned() const { return store_.GetInt(coins, 0); }
  void SetCoinsEarned(int32_t value) { store_.SetInt(coins, value); }
  /// Reads the balance, adds `amount` (a reward, or minus a price) and writes it back.
  void AddCoins(int64_t amount) { SetCoinsEarned(SaturatingAdd(CoinsEarned(), amount)); }
  int32_t SelectedLevel() const { return store_.GetInt(SelectedLevelKey(), 0); }
  void SetSelectedLevel(int32_t value) { store_.SetInt(SelectedLevelKey(), value); }
  int32_t SelectedMode() const { return store_.GetInt(selectedMode, 0); }
  void SetSelectedMode(int32_t value) { store_.SetInt(selectedMode, value); }
  /// Belongs to the mode stored at the moment of the call.
  int32_t UnlockedLevel() const { return store_.GetInt(UnlockedLevelKey(), 1); }
  void SetUnlockedLevel(int32_t value) { store_.SetInt(UnlockedLevelKey(), value); }
  int32_t VehicleSelected() const { return store_.GetInt(selectedVehicle, 0); }
  void SetVehicleSelected(int32_t value) { store_.SetInt(selectedVehicle, value); }
  int32_t MusicOnOff() const { return store_.GetInt(musicState, 0); }
  void SetMusicOnOff(int32_t value) { store_.SetInt(musicState, value); }
  int32_t SoundOnOff() const { return store_.GetInt(soundState, 0); }
  void SetSoundOnOff(int32_t value) { store_.SetInt(soundState, value); }
  bool GhostRunShown() const { return store_.GetInt(ghostRunShown, 1) != 0; }
  void SetGhostRunShown(bool shown) { store_.SetInt(ghostRunShown, shown ? 1 : 0); }

  /// "SelectedLevel" joined with the mode key's name (not the mode number).
  static std::string_view SelectedLevelKey() { return "SelectedLevelSelectedMode"; }
  /// "UnlockedLevel" followed by the stored mode number in decimal.
  std::string UnlockedLevelKey() const { return std::string(unlockedLevel) + std::to_string(SelectedMode()); }
  static std::string VehicleOwnershipKey(int vehicle) {
    return std::string(unlockVehiclePrefix) + std::to_string(vehicle);
  }

  engine::PlayerPrefs& Store() { return store_; }

  /// `value + amount`, held within the 32-bit range.
  static constexpr int32_t SaturatingAdd(int32_t value, int64_t amount) {
    const int64_t sum = int64_t{value} + amount;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(sum);
  }

 private:
  engine::PlayerPrefs& store_;
};

/// The progress store as seen from a component of the running game.
PlayerPrefsHandler Prefs(const engine::Component& component);

}  // namespace game
