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
  WriteThrough(key, value);
  observer_->OnStoreWrite(key, value);
}

void PlayerPrefs::Sync() { store_.Sync(); }

void PlayerPrefs::SetIntQuietly(std::string_view key, int32_t value) { WriteThrough(key, value); }

void PlayerPrefs::WriteThrough(std::string_view key, int32_t value) {
  if (auto cached = cache_.find(key); cached != cache_.end())
    cached->second = value;
  else
    cache_.emplace(std::string(key), value);
  if (!store_.Write(key, value) && !writeFailureReported_) {
    writeFailureReported_ = true;
    observer_->OnError("progress could not be saved; the game goes on with the values in memory");
    observer_->OnLog("progress could not be saved; the game goes on with the values in memory", LogLevel::Error);
  }
}

}  // namespace engine
