/*
 * Runs the browser store on an in-memory fake of the page's text storage, whose `values`, `quota`
 * and `available` the tests set directly. Each test fills the fake, opens a store on it, and then
 * compares what the store answers with what the fake holds. Opening a second store on the same
 * fake plays the part of a later visit. The quota acts as a number of entries here, so a test can
 * fill the storage or free one slot exactly. Refused writes stay readable in memory and reach the
 * fake in their original order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "platform/store/BrowserStore.h"
#include "support/FakeTextStorage.h"

namespace {

using engine::BrowserStore;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

using FakeStorage = engine::testing::FakeTextStorage;

TEST(BrowserStore, ParsesOnlyWholeNumbersInThirtyTwoBits) {
  // The limits of the range are paired with 2147483648, one past the top. Text that lenient C
  // parsers accept, such as " 1", "+3" or the 12 in "12a", must be refused.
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
  // A key without the game's prefix stands for another page's data, which must neither be listed
  // nor changed.
  storage.values["other-page"] = "kept";
  auto opened = BrowserStore::Open(storage);
  ASSERT_TRUE(opened.persistent);
  EXPECT_TRUE(opened.messages.empty());
  EXPECT_TRUE(opened.store->Write("Coins", 250));
  // Checked without a Sync: the write itself has to reach the storage.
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
  storage.values = {{"bus-game/Coins", "lots"}, {"bus-game/UnlockedLevel0", "3"}, {"bus-game/Volume", "0.5"}};
  auto opened = BrowserStore::Open(storage);
  ASSERT_EQ(opened.messages.size(), 2u);
  EXPECT_THAT(opened.messages[0], HasSubstr("Coins"));
  EXPECT_THAT(opened.messages[0], HasSubstr("set aside as Coins.damaged"));
  EXPECT_EQ(storage.values["bus-game/Coins.damaged"], "lots");
  EXPECT_EQ(storage.values["bus-game/Volume.damaged"], "0.5");
  // `count` is used because indexing the map would insert the missing key and change the storage
  // under test.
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
  // True although nothing is stored: Open has already said that this visit lives in memory. A full
  // storage differs, where a refused write returns false.
  EXPECT_TRUE(opened.store->Write("Coins", 5));
  EXPECT_EQ(opened.store->Read("Coins"), 5);
}

TEST(BrowserStore, AFullStorageKeepsTheValueForThisVisitAndSaysSo) {
  FakeStorage storage;
  // Room for one entry: Coins takes it and SelectedVehicle is refused.
  storage.quota = 1;
  auto opened = BrowserStore::Open(storage);
  EXPECT_TRUE(opened.store->Write("Coins", 1));
  EXPECT_FALSE(opened.store->Write("SelectedVehicle", 2));
  EXPECT_EQ(opened.store->Read("SelectedVehicle"), 2);
  // The listing merges stored and held values, so the game sees no difference between them.
  EXPECT_THAT(opened.store->Entries(), ElementsAre(Pair("Coins", 1), Pair("SelectedVehicle", 2)));
  storage.quota = 10;  // room again: the next write lands
  EXPECT_TRUE(opened.store->Write("SelectedVehicle", 3));
  EXPECT_EQ(storage.values["bus-game/SelectedVehicle"], "3");
}

// Any text that is not exactly a whole number is set aside as it is, NULs and the bytes of
// lone surrogates included, under a new name each time; one whose copy does not fit stays.
TEST(BrowserStore, EveryDamagedTextIsSetAsideWholeUnderANewName) {
  using namespace std::literals;
  // The `s` literal keeps the NUL and what follows it. Read as a C string the text would end at
  // "2" and pass for a valid number.
  const std::string nul = "2\0junk"s;
  const std::string loneSurrogate = "\xED\xA0\x80";  // U+D800 as the browser hands it over
  FakeStorage storage;
  // Both `.damaged` and `.damaged-2` are taken, so the Coins text must go to `.damaged-3`. Fuel
  // has no earlier copy and gets the plain suffix.
  storage.values = {{"bus-game/Coins", nul},
                    {"bus-game/Coins.damaged", "earlier"},
                    {"bus-game/Coins.damaged-2", "earlier still"},
                    {"bus-game/Fuel", loneSurrogate}};
  auto opened = BrowserStore::Open(storage);
  // One message each for Coins and Fuel; the two earlier copies are not reported again.
  ASSERT_EQ(opened.messages.size(), 2u);
  EXPECT_THAT(opened.messages[0], HasSubstr("set aside as Coins.damaged-3"));
  EXPECT_EQ(storage.values["bus-game/Coins.damaged-3"], nul);
  EXPECT_EQ(storage.values["bus-game/Coins.damaged"], "earlier");
  EXPECT_EQ(storage.values["bus-game/Coins.damaged-2"], "earlier still");
  EXPECT_EQ(storage.values["bus-game/Fuel.damaged"], loneSurrogate);
  EXPECT_EQ(opened.store->Read("Coins"), std::nullopt);
  EXPECT_TRUE(opened.store->Entries().empty()) << "set-aside copies are no keys of the game";
  EXPECT_TRUE(BrowserStore::Open(storage).messages.empty());
}

TEST(BrowserStore, ADamagedTextWhoseCopyDoesNotFitStaysUntilItFits) {
  const std::string big(1500000, 'x');
  FakeStorage storage;
  storage.values = {{"bus-game/Coins", big}, {"bus-game/UnlockedLevel0", "4"}};
  // Both slots are already in use, so there is no room for a copy of the damaged text.
  storage.quota = 2;
  auto opened = BrowserStore::Open(storage);
  // One message for the damaged value that had to stay, then one for the full storage.
  ASSERT_EQ(opened.messages.size(), 2u);
  EXPECT_THAT(opened.messages[0], HasSubstr("left where it is"));
  EXPECT_THAT(opened.messages[1], HasSubstr("storage is full"));
  EXPECT_EQ(storage.values["bus-game/Coins"], big) << "never deleted";
  // The game's new coins wait in memory rather than write over it.
  EXPECT_FALSE(opened.store->Write("Coins", 100));
  EXPECT_EQ(opened.store->Read("Coins"), 100);
  EXPECT_EQ(storage.values["bus-game/Coins"], big);
  storage.quota = 10;
  // With room again, the old text moves to its own key and the waiting 100 takes over Coins. The
  // copy has to come first, as writing 100 would destroy the only original.
  opened.store->Sync();
  EXPECT_FALSE(opened.store->HoldsUnsavedWrites());
  EXPECT_EQ(storage.values["bus-game/Coins.damaged"], big);
  EXPECT_EQ(storage.values["bus-game/Coins"], "100");
}

// A full quota still reads: the saved progress is kept, the player is told, and the refused
// writes wait in memory, oldest first, until space is freed.
TEST(BrowserStore, AFullQuotaKeepsTheSavedProgressAndRetriesInOrder) {
  FakeStorage storage;
  storage.values = {{"bus-game/Coins", "4500"}, {"bus-game/UnlockedLevel0", "7"}, {"other", "x"}};
  // The three entries, the foreign one included, fill the quota exactly.
  storage.quota = 3;
  auto opened = BrowserStore::Open(storage);
  // Still persistent, unlike refused storage: saved values can be read, and writing may work again
  // later.
  EXPECT_TRUE(opened.persistent);
  ASSERT_EQ(opened.messages.size(), 1u);
  EXPECT_THAT(opened.messages[0], HasSubstr("full"));
  EXPECT_THAT(opened.messages[0], HasSubstr("until space is freed"));
  EXPECT_EQ(opened.store->Read("Coins"), 4500);
  EXPECT_EQ(opened.store->Read("UnlockedLevel0"), 7);
  EXPECT_FALSE(opened.store->Write("LevelScore", 9));
  EXPECT_FALSE(opened.store->Write("Vehicle", 2));
  // The queue is now LevelScore, Vehicle, Coins. Letting Coins overtake would store a state the
  // game never had.
  EXPECT_FALSE(opened.store->Write("Coins", 4600)) << "its key is stored already, but it waits its turn";
  EXPECT_EQ(storage.values["bus-game/Coins"], "4500");
  EXPECT_TRUE(opened.store->HoldsUnsavedWrites());
  storage.values.erase("other");  // one slot freed: the oldest write goes first, and no other
  // LevelScore takes the free slot and Vehicle finds none, which stops the queue. Coins stays at
  // 4500 although overwriting its key would need no new slot.
  opened.store->Sync();
  EXPECT_EQ(storage.values["bus-game/LevelScore"], "9");
  EXPECT_EQ(storage.values.count("bus-game/Vehicle"), 0u);
  EXPECT_EQ(storage.values["bus-game/Coins"], "4500");
  storage.quota = 10;
  // A write first sends what is waiting, so no Sync is needed: Vehicle and Coins land, then this
  // 8, and true reports that it was stored.
  EXPECT_TRUE(opened.store->Write("UnlockedLevel0", 8));
  EXPECT_EQ(storage.values["bus-game/Vehicle"], "2");
  EXPECT_EQ(storage.values["bus-game/Coins"], "4600");
  EXPECT_EQ(storage.values["bus-game/UnlockedLevel0"], "8");
}

}  // namespace
