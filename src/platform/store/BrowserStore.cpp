#include "platform/store/BrowserStore.h"

#include <algorithm>
#include <charconv>

#include "platform/store/MemoryStore.h"

namespace engine {

namespace {

std::string StorageKey(std::string_view key) { return std::string(BrowserStore::kPrefix) + std::string(key); }

bool IsOurs(std::string_view storageKey) { return storageKey.starts_with(BrowserStore::kPrefix); }

bool IsSetAside(std::string_view storageKey) { return storageKey.ends_with(BrowserStore::kDamagedSuffix); }

/// A stored text quoted for a message: short, and printable whatever it holds.
std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text.substr(0, 40)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (text.size() > 40) out += "...";
  return out + "\"";
}

}  // namespace

std::optional<int32_t> ParseStoredInt(std::string_view text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
  return value;
}

BrowserStore::OpenResult BrowserStore::Open(TextStorage& storage) {
  OpenResult result;
  if (!storage.Available()) {
    result.store = std::make_unique<MemoryStore>();
    result.messages.push_back("the browser refuses to store progress: it is kept in memory for this visit");
    return result;
  }
  auto store = std::make_unique<BrowserStore>(storage);
  store->SetAsideDamaged(result.messages);
  result.store = std::move(store);
  result.persistent = true;
  return result;
}

void BrowserStore::SetAsideDamaged(std::vector<std::string>& messages) {
  for (const std::string& storageKey : storage_.Keys()) {
    if (!IsOurs(storageKey) || IsSetAside(storageKey)) continue;
    std::optional<std::string> text = storage_.Get(storageKey);
    if (!text || ParseStoredInt(*text)) continue;
    std::string key = storageKey.substr(kPrefix.size());
    // Kept, never thrown away: the player or a tester may want to see what was there.
    bool kept = storage_.Set(storageKey + std::string(kDamagedSuffix), *text);
    storage_.Remove(storageKey);
    messages.push_back(
        "the stored value of " + key + " is not a whole number (" + Quoted(*text) + "): " +
        (kept ? "set aside as " + key + std::string(kDamagedSuffix) : "dropped, the browser's storage is full") +
        ", the game starts it afresh");
  }
}

std::optional<int32_t> BrowserStore::Read(std::string_view key) {
  if (auto found = unsaved_.find(key); found != unsaved_.end()) return found->second;
  std::optional<std::string> text = storage_.Get(StorageKey(key));
  if (!text) return std::nullopt;
  // Damaged values were set aside at opening; one written since by another tab reads as absent.
  return ParseStoredInt(*text);
}

bool BrowserStore::Write(std::string_view key, int32_t value) {
  if (storage_.Set(StorageKey(key), std::to_string(value))) {
    if (auto found = unsaved_.find(key); found != unsaved_.end()) unsaved_.erase(found);
    return true;
  }
  unsaved_.insert_or_assign(std::string(key), value);
  return false;
}

std::vector<std::pair<std::string, int32_t>> BrowserStore::Entries() {
  std::map<std::string, int32_t> entries;
  for (const std::string& storageKey : storage_.Keys()) {
    if (!IsOurs(storageKey) || IsSetAside(storageKey)) continue;
    if (std::optional<int32_t> value = Read(storageKey.substr(kPrefix.size())))
      entries.emplace(storageKey.substr(kPrefix.size()), *value);
  }
  for (const auto& [key, value] : unsaved_) entries.insert_or_assign(key, value);
  return {entries.begin(), entries.end()};
}

}  // namespace engine
