/*
 * Exercises a store that keeps whole numbers as text under prefixed keys of a page's storage. The
 * store tests open it over a map-backed fake, then look straight into the map to see what was
 * written under which key. Opening again over the same fake plays a later visit, so whatever the
 * second store reads must have come through the map. Switching off the fake or shrinking its quota
 * shows how values live on in memory when storage refuses them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "platform/store/BrowserStore.h"

namespace {

using engine::BrowserStore;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

/// localStorage as a map, with a quota and a refusal switch.
class FakeStorage : public engine::TextStorage {
 public:
  bool available = true;
  size_t quota = 1000;  ///< how many values it takes
  std::map<std::string, std::string> values;

  bool Available() override { return available; }
  std::optional<std::string> Get(const std::string& key) override {
    auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second;
  }
  bool Set(const std::string& key, const std::string& value) override {
    // Only a new key counts against the quota. With a quota of 1 and Coins stored, Coins can still
    // change but a second key is refused.
    if (!values.count(key) && values.size() >= quota) return false;
    values[key] = value;
    return true;
  }
  void Remove(const std::string& key) override { values.erase(key); }
  std::vector<std::string> Keys() override {
    std::vector<std::string> keys;
    // The names are copied out in sorted order, so a caller may remove entries while it walks the
    // list.
    for (const auto& entry : values) keys.push_back(entry.first);
    return keys;
  }
};

TEST(BrowserStore, ParsesOnlyWholeNumbersInThirtyTwoBits) {
  // An empty optional marks text to be rejected whole: 12a must not read as 12. 2147483648 is one
  // past the largest int32_t, while -2147483648 is the smallest and still fits.
  const std::vector<std::pair<std::string, std::optional<int32_t>>> cases = {
      {"0", 0},
      {"-7", -7},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"", std::nullopt},
      {"12a", std::nullopt},
      {" 1", std::nullopt},
      {"1.5", std::nullopt},
      {"+3", std::nullopt},
      {"2147483648", std::nullopt},
      {"0x10", std::nullopt},
      {"1e3", std::nullopt},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(engine::ParseStoredInt(text), value) << '"' << text << '"';
}

TEST(BrowserStore, WritesLandInTheStorageAtOnceUnderThePrefix) {
  FakeStorage storage;
  // A key without the prefix belongs to someone else: it must stay out of Entries() and keep its
  // value.
  storage.values["other-page"] = "kept";
  auto opened = BrowserStore::Open(storage);
  ASSERT_TRUE(opened.persistent);
  EXPECT_TRUE(opened.messages.empty());
  EXPECT_TRUE(opened.store->Write("Coins", 250));
  EXPECT_EQ(storage.values["bus-game/Coins"], "250");
  // A second visit reads what the first one wrote.
  auto again = BrowserStore::Open(storage);
  EXPECT_EQ(again.store->Read("Coins"), 250);
  EXPECT_EQ(again.store->Read("Missing"), std::nullopt);
  EXPECT_THAT(again.store->Entries(), ElementsAre(Pair("Coins", 250)));
  EXPECT_EQ(storage.values["other-page"], "kept");
}

TEST(BrowserStore, SetsAsideValuesThatAreNotIntegersAndReportsEach) {
  FakeStorage storage;
  // Two of the three values are not whole numbers, hence two messages. Coins sorts first, so the
  // first message is expected to be about it.
  storage.values = {{"bus-game/Coins", "lots"}, {"bus-game/UnlockedLevel0", "3"}, {"bus-game/Volume", "0.5"}};
  auto opened = BrowserStore::Open(storage);
  ASSERT_EQ(opened.messages.size(), 2u);
  EXPECT_THAT(opened.messages[0], HasSubstr("Coins"));
  EXPECT_THAT(opened.messages[0], HasSubstr("set aside as Coins.damaged"));
  EXPECT_EQ(storage.values["bus-game/Coins.damaged"], "lots");
  EXPECT_EQ(storage.values["bus-game/Volume.damaged"], "0.5");
  EXPECT_EQ(storage.values.count("bus-game/Coins"), 0u);
  EXPECT_EQ(opened.store->Read("Coins"), std::nullopt);
  EXPECT_THAT(opened.store->Entries(), ElementsAre(Pair("UnlockedLevel0", 3)));
  // Set aside once: the next visit finds nothing more to report.
  EXPECT_TRUE(BrowserStore::Open(storage).messages.empty());
}

TEST(BrowserStore, RefusedStoragePlaysOnInMemory) {
  FakeStorage storage;
  storage.available = false;
  auto opened = BrowserStore::Open(storage);
  EXPECT_FALSE(opened.persistent);
  ASSERT_EQ(opened.messages.size(), 1u);
  EXPECT_THAT(opened.messages[0], HasSubstr("kept in memory"));
  // Write succeeds although nothing outlives the visit, because the opening message has already
  // said so. A full storage, by contrast, makes Write return false.
  EXPECT_TRUE(opened.store->Write("Coins", 5));
  EXPECT_EQ(opened.store->Read("Coins"), 5);
}

TEST(BrowserStore, AFullStorageKeepsTheValueForThisVisitAndSaysSo) {
  FakeStorage storage;
  storage.quota = 1;
  auto opened = BrowserStore::Open(storage);
  EXPECT_TRUE(opened.store->Write("Coins", 1));
  // Coins has taken the only place, so this write reports failure, yet Read and Entries must still
  // show the 2.
  EXPECT_FALSE(opened.store->Write("SelectedVehicle", 2));
  EXPECT_EQ(opened.store->Read("SelectedVehicle"), 2);
  EXPECT_THAT(opened.store->Entries(), ElementsAre(Pair("Coins", 1), Pair("SelectedVehicle", 2)));
  storage.quota = 10;  // room again: the next write lands
  // The storage has not seen this key yet, as its first write was refused, so it needs the new
  // room.
  EXPECT_TRUE(opened.store->Write("SelectedVehicle", 3));
  EXPECT_EQ(storage.values["bus-game/SelectedVehicle"], "3");
}

}  // namespace
