#include "platform/store/PlayerPrefs.h"

#include "platform/core/Observer.h"
#include "platform/store/IntStore.h"

namespace engine {

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
  if (auto cached = cache_.find(key); cached != cache_.end()) return cached->second;
  std::optional<int32_t> stored = store_.Read(key);
  if (!stored) return defaultValue;
  cache_.emplace(std::string(key), *stored);
  return *stored;
}

bool PlayerPrefs::HasKey(std::string_view key) {
  return cache_.find(key) != cache_.end() || store_.Read(key).has_value();
}

void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
  const bool saved = WriteThrough(key, value);
  observer_->OnStoreWrite(key, value, saved);
}

void PlayerPrefs::Sync() {
  store_.Sync();
  if (notSaving_ && !store_.HoldsUnsavedWrites()) Saving();
}

void PlayerPrefs::SetIntQuietly(std::string_view key, int32_t value) { WriteThrough(key, value); }

bool PlayerPrefs::WriteThrough(std::string_view key, int32_t value) {
  if (auto cached = cache_.find(key); cached != cache_.end())
    cached->second = value;
  else
    cache_.emplace(std::string(key), value);
  const bool saved = store_.Write(key, value);
  if (!saved && !notSaving_) NotSaving();
  if (saved && notSaving_) Saving();
  return saved;
}

void PlayerPrefs::NotSaving() {
  notSaving_ = true;
  constexpr std::string_view kText = "progress is not being saved; the game goes on with the values in memory";
  observer_->OnError(kText);
  observer_->OnLog(kText, LogLevel::Error);
}

void PlayerPrefs::Saving() {
  notSaving_ = false;
  observer_->OnLog("progress is being saved again", LogLevel::Info);
}

}  // namespace engine
