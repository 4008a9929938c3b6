#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/ads/AdsService.h"
#include "platform/store/PlayerPrefs.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ObserverEvents : public ::testing::Test, public probe::EngineFixture {};

TEST_F(ObserverEvents, ActiveChangesAreReportedOnlyWhenTheFlagChanges) {
  engine::Object* panel = nullptr;
  Scene("S", [&](engine::Engine& e) {
    engine::Object& canvas = e.Tree().CreateObject("Canvas");
    panel = &e.Tree().CreateObject("Pause", &canvas);
    panel->SetActive(false);  // authored state: not an event
  });
  ASSERT_TRUE(engine.Tree().LoadSceneNow("S"));
  observer.events.clear();

  panel->SetActive(false);
  panel->SetActive(true);
  panel->SetActive(true);
  panel->SetActive(false);
  EXPECT_THAT(observer.events, ElementsAre("active Canvas/Pause 1", "active Canvas/Pause 0"));
}

TEST_F(ObserverEvents, TimeScaleAndVolumeAreReportedOnlyOnChange) {
  engine.Schedule().SetTimeScale(1);
  engine.SetListenerVolume(1);
  EXPECT_THAT(observer.events, IsEmpty());

  engine.Schedule().SetTimeScale(0.0001f);
  engine.Schedule().SetTimeScale(0.0001f);
  engine.Schedule().SetTimeScale(1);
  engine.SetListenerVolume(0);
  engine.SetListenerVolume(-2);  // clamps to the same 0
  engine.SetListenerVolume(7);
  EXPECT_THAT(observer.events,
              ElementsAre("time_scale 0.000100", "time_scale 1.000000", "volume 0.000000", "volume 1.000000"));
}

TEST_F(ObserverEvents, StoreAndAdvertisingReportToWhicheverObserverTheEngineHasNow) {
  struct StoreAndAds : engine::Observer {
    std::vector<std::string> events;
    void OnStoreWrite(std::string_view key, int32_t value, bool) override {
      events.push_back("store " + std::string(key) + " " + std::to_string(value));
    }
    void OnAd(const engine::AdEvent& event) override { events.push_back("ad " + std::string(event.network)); }
  } first, second;
  engine.SetObserver(&first);
  engine.Prefs().SetInt("Coins", 10);
  engine.SetObserver(&second);
  engine.Prefs().SetInt("Coins", 20);
  engine.Ads().ShowInterstitial("admob");
  engine.SetObserver(nullptr);  // back to the silent one: nobody hears this
  engine.Prefs().SetInt("Coins", 30);
  EXPECT_THAT(first.events, ElementsAre("store Coins 10"));
  EXPECT_THAT(second.events, ElementsAre("store Coins 20", "ad admob"));
}

}  // namespace
