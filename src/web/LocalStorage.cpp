#include "web/LocalStorage.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace web {

namespace {

struct FreeC {
  void operator()(char* text) const { std::free(text); }
};
using CText = std::unique_ptr<char, FreeC>;

// Writes go to the storage only while this tab owns the profile (ProfileOwner.js): a tab
// playing beside the owner, or one the player took over from, keeps its progress in memory.
// clang-format off
EM_JS(int, JsStorageAvailable, (), {
  try {
    window.localStorage.getItem("bus-game/.probe");
    return window.localStorage.length >= 0 ? 1 : 0;
  } catch (e) {
    return 0;
  }
});

/// 0 only for a full quota: a tab that does not own the profile is refused by Set, not by the quota.
EM_JS(int, JsStorageWritable, (), {
  if (window.busGameProfile && !window.busGameProfile.saving) return 1;
  try {
    const probe = "bus-game/.probe";
    window.localStorage.setItem(probe, "1");
    window.localStorage.removeItem(probe);
    return 1;
  } catch (e) {
    if (window.busGameProfile) window.busGameProfile.tell("storage-full");
    return 0;
  }
});

/// The value's UTF-8 text in malloc'd memory with its length (NULs included), or null when
/// absent or unreadable.
EM_JS(char*, JsStorageGet, (const char* key, int* length), {
  try {
    const value = window.localStorage.getItem(UTF8ToString(key));
    if (value === null) return 0;
    const size = lengthBytesUTF8(value) + 1;
    const out = _malloc(size);
    HEAP32[length >> 2] = stringToUTF8(value, out, size);
    return out;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, JsStorageSet, (const char* key, const char* value), {
  if (window.busGameProfile && !window.busGameProfile.saving) return 0;
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    if (window.busGameProfile) window.busGameProfile.tell("storage-full");
    return 0;
  }
});

/// The stored text itself is copied, never a decoded form of it: lone surrogates and NULs stay.
EM_JS(int, JsStorageCopy, (const char* from, const char* to), {
  if (window.busGameProfile && !window.busGameProfile.saving) return 0;
  try {
    const value = window.localStorage.getItem(UTF8ToString(from));
    if (value === null) return 0;
    window.localStorage.setItem(UTF8ToString(to), value);
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, JsStorageRemove, (const char* key), {
  if (window.busGameProfile && !window.busGameProfile.saving) return;
  try {
    window.localStorage.removeItem(UTF8ToString(key));
  } catch (e) {
  }
});

EM_JS(int, JsStorageSaving, (), {
  return !window.busGameProfile || window.busGameProfile.saving ? 1 : 0;
});

/// Every key, each followed by a NUL, the list ended by an empty key; malloc'd.
EM_JS(char*, JsStorageKeys, (), {
  const nul = String.fromCharCode(0);
  let all = "";
  try {
    for (let i = 0; i < window.localStorage.length; ++i) {
      const key = window.localStorage.key(i);
      if (key !== null && key.length > 0 && key.indexOf(nul) < 0) all += key + nul;
    }
  } catch (e) {
  }
  all += nul;
  const size = lengthBytesUTF8(all) + 1;
  const out = _malloc(size);
  stringToUTF8(all, out, size);
  return out;
});
// clang-format on

}  // namespace

bool LocalStorage::Available() { return JsStorageAvailable() != 0; }

bool LocalStorage::Writable() { return JsStorageWritable() != 0; }

std::optional<std::string> LocalStorage::Get(const std::string& key) {
  int length = 0;
  CText text(JsStorageGet(key.c_str(), &length));
  if (!text) return std::nullopt;
  return std::string(text.get(), static_cast<size_t>(length));
}

bool LocalStorage::Set(const std::string& key, const std::string& value) {
  return JsStorageSet(key.c_str(), value.c_str()) != 0;
}

bool LocalStorage::Copy(const std::string& from, const std::string& to) {
  return JsStorageCopy(from.c_str(), to.c_str()) != 0;
}

bool LocalStorage::Saving() { return JsStorageSaving() != 0; }

void LocalStorage::Remove(const std::string& key) { JsStorageRemove(key.c_str()); }

std::vector<std::string> LocalStorage::Keys() {
  CText all(JsStorageKeys());
  std::vector<std::string> keys;
  for (const char* at = all.get(); at && *at; at += keys.back().size() + 1) keys.emplace_back(at);
  return keys;
}

}  // namespace web
