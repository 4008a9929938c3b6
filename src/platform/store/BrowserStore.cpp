#include "platform/store/BrowserStore.h"

#include <algorithm>
#include <charconv>

#include "platform/store/MemoryStore.h"

namespace engine {

namespace {

std::string StorageKey(std::string_view key) { return std::string(BrowserStore::kPrefix) + std::string(key); }

bool IsOurs(std::string_view storageKey) { return storageKey.starts_with(BrowserStore::kPrefix); }

/// "<key>.damaged" or "<key>.damaged-<N>".
bool IsSetAside(std::string_view storageKey) {
  if (storageKey.ends_with(BrowserStore::kDamagedSuffix)) return true;
  const size_t dash = storageKey.rfind('-');
  if (dash == std::string_view::npos || dash + 1 == storageKey.size()) return false;
  const std::string_view number = storageKey.substr(dash + 1);
  return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         storageKey.substr(0, dash).ends_with(BrowserStore::kDamagedSuffix);
}

/// The first of "<key>.damaged", "<key>.damaged-2", ... that holds nothing.
std::string FreeDamagedKey(const std::string& storageKey, const std::set<std::string>& taken) {
  std::string name = storageKey + std::string(BrowserStore::kDamagedSuffix);
  for (int n = 2; taken.count(name); ++n)
    name = storageKey + std::string(BrowserStore::kDamagedSuffix) + "-" + std::to_string(n);
  return name;
}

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
  if (!storage.Writable())
    result.messages.push_back(
        "the browser's storage is full: the saved progress is kept, but new progress can't be saved until space is "
        "freed");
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
    std::string keptAs;
    const std::string found = "the stored value of " + key + " is not a whole number (" + Quoted(*text) + "): ";
    if (SetAside(storageKey, &keptAs)) {
      messages.push_back(found + "set aside as " + keptAs.substr(kPrefix.size()) + ", the game starts it afresh");
    } else {
      // Kept, never thrown away: the player or a tester may want to see what was there.
      stuck_.insert(key);
      messages.push_back(found + "the browser's storage is full, so it is left where it is; new progress of " + key +
                         " can't be saved until space is freed");
    }
  }
}

bool BrowserStore::SetAside(const std::string& storageKey, std::string* keptAs) {
  const std::vector<std::string> keys = storage_.Keys();
  const std::string target = FreeDamagedKey(storageKey, {keys.begin(), keys.end()});
  if (!storage_.Copy(storageKey, target)) return false;
  storage_.Remove(storageKey);
  if (keptAs) *keptAs = target;
  return true;
}

std::optional<int32_t> BrowserStore::Read(std::string_view key) {
  if (std::optional<int32_t> held = pending_.Find(key)) return held;
  std::optional<std::string> text = storage_.Get(StorageKey(key));
  if (!text) return std::nullopt;
  // Damaged values were set aside at opening; one written since by another tab reads as absent.
  return ParseStoredInt(*text);
}

bool BrowserStore::Write(std::string_view key, int32_t value) {
  pending_.Hold(key, value);
  return WritePending();
}

bool BrowserStore::WritePending() {
  size_t written = 0;
  for (; written < pending_.Size(); ++written) {
    const auto& [key, value] = pending_[written];
    if (auto stuck = stuck_.find(key); stuck != stuck_.end()) {
      if (!SetAside(StorageKey(key), nullptr)) break;
      stuck_.erase(stuck);
    }
    if (!storage_.Set(StorageKey(key), std::to_string(value))) break;
  }
  pending_.Written(written);
  return pending_.Empty();
}

void BrowserStore::Sync() { WritePending(); }

bool BrowserStore::HoldsUnsavedWrites() const { return !pending_.Empty(); }

std::vector<std::pair<std::string, int32_t>> BrowserStore::Entries() {
  std::map<std::string, int32_t> entries;
  for (const std::string& storageKey : storage_.Keys()) {
    if (!IsOurs(storageKey) || IsSetAside(storageKey)) continue;
    std::optional<std::string> text = storage_.Get(storageKey);
    if (std::optional<int32_t> value = text ? ParseStoredInt(*text) : std::nullopt)
      entries.emplace(storageKey.substr(kPrefix.size()), *value);
  }
  for (const auto& [key, value] : pending_) entries.insert_or_assign(key, value);
  return {entries.begin(), entries.end()};
}

}  // namespace engine
