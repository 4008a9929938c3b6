#include <gtest/gtest.h>

#include "platform/core/Observer.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "state/PlayerPrefsHandler.h"

namespace game {
namespace {

class PlayerPrefsHandlerTest : public ::testing::Test {
 protected:
  engine::MemoryStore store_;
  engine::Observer observer_;
  engine::Observer* observing_ = &observer_;
  engine::PlayerPrefs prefs_{store_, observing_};
  PlayerPrefsHandler handler_{prefs_};
};

TEST_F(PlayerPrefsHandlerTest, FreshInstallReadsEveryDefault) {
  EXPECT_EQ(handler_.CoinsEarned(), 0);
  EXPECT_EQ(handler_.SelectedMode(), 0);
  EXPECT_EQ(handler_.SelectedLevel(), 0);
  EXPECT_EQ(handler_.UnlockedLevel(), 1);
  handler_.SetSelectedMode(1);
  EXPECT_EQ(handler_.UnlockedLevel(), 1);
  EXPECT_EQ(handler_.VehicleSelected(), 0);
  EXPECT_EQ(handler_.MusicOnOff(), 0);
  EXPECT_EQ(handler_.SoundOnOff(), 0);
  EXPECT_EQ(prefs_.GetInt(PlayerPrefsHandler::rateUsKey, 0), 0);
  EXPECT_EQ(prefs_.GetInt(PlayerPrefsHandler::VehicleOwnershipKey(1), 0), 0);
}

TEST_F(PlayerPrefsHandlerTest, KeysAreTheSavedOnes) {
  handler_.SetCoinsEarned(7);
  handler_.SetSelectedLevel(4);
  handler_.SetVehicleSelected(2);
  handler_.SetMusicOnOff(1);
  handler_.SetSoundOnOff(1);
  EXPECT_EQ(store_.Read("Coins"), 7);
  EXPECT_EQ(store_.Read("SelectedLevelSelectedMode"), 4);
  EXPECT_EQ(store_.Read("SelectedVehicle"), 2);
  EXPECT_EQ(store_.Read("Music"), 1);
  EXPECT_EQ(store_.Read("Sound"), 1);
  EXPECT_EQ(PlayerPrefsHandler::VehicleOwnershipKey(3), "UnlockSingleVehicle3");
}

TEST_F(PlayerPrefsHandlerTest, SelectedLevelIsSharedWhileUnlockedFollowsTheMode) {
  handler_.SetSelectedMode(0);
  handler_.SetSelectedLevel(4);
  handler_.SetUnlockedLevel(5);
  handler_.SetSelectedMode(1);
  EXPECT_EQ(handler_.SelectedLevel(), 4);
  EXPECT_EQ(handler_.UnlockedLevel(), 1);
  handler_.SetUnlockedLevel(3);
  EXPECT_EQ(store_.Read("UnlockedLevel0"), 5);
  EXPECT_EQ(store_.Read("UnlockedLevel1"), 3);
  handler_.SetSelectedMode(0);
  EXPECT_EQ(handler_.UnlockedLevel(), 5);
}

}  // namespace
}  // namespace game
