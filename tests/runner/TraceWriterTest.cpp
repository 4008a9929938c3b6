#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "platform/engine/Engine.h"
#include "runner/TraceWriter.h"

namespace runner {
namespace {

TEST(TraceWriter, EveryEventKindHasItsFields) {
  engine::Engine engine;
  engine::Object& door = engine.Tree().CreateObject("Bus");
  engine::Object& child = engine.Tree().CreateObject("doorOpen", &door);
  const std::string stamp = R"({"frame":0,"time":0.0,)";
  const std::vector<std::pair<std::function<void(TraceWriter&)>, std::string>> cases = {
      {[](TraceWriter& t) { t.OnLog("Level Complete", engine::LogLevel::Info); },
       R"("event":"log","text":"Level Complete","level":"info"})"},
      {[](TraceWriter& t) { t.OnLog("no path", engine::LogLevel::Error); },
       R"("event":"log","text":"no path","level":"error"})"},
      {[](TraceWriter& t) { t.OnStoreWrite("Coins", -7); }, R"("event":"store","key":"Coins","value":-7})"},
      {[](TraceWriter& t) { t.OnTimeScale(0.0001f); }, R"("event":"time_scale","value":0.0001})"},
      {[](TraceWriter& t) { t.OnVolume(0.3f); }, R"("event":"volume","value":0.3})"},
      {[](TraceWriter& t) { t.OnSound("doorOpen", engine::SoundAction::Play, "door"); },
       R"("event":"sound","source":"doorOpen","action":"play","clip":"door"})"},
      {[](TraceWriter& t) { t.OnSound("horn", engine::SoundAction::Stop, ""); },
       R"("event":"sound","source":"horn","action":"stop","clip":""})"},
      {[&](TraceWriter& t) { t.OnActive(child, false); }, R"("event":"active","path":"Bus/doorOpen","value":false})"},
      {[](TraceWriter& t) { t.OnScene("GamePlay 1"); }, R"("event":"scene","name":"GamePlay 1"})"},
      {[](TraceWriter& t) {
         t.OnAd({engine::AdKind::Initialise, "", false, false, false});
       },
       R"("event":"ad","kind":"initialise"})"},
      {[](TraceWriter& t) {
         t.OnAd({engine::AdKind::Banner, "admob", false, false, false});
       },
       R"("event":"ad","kind":"banner","network":"admob"})"},
      {[](TraceWriter& t) {
         t.OnAd({engine::AdKind::Interstitial, "applovin", false, false, false});
       },
       R"("event":"ad","kind":"interstitial","network":"applovin","shown":false})"},
      {[](TraceWriter& t) {
         t.OnAd({engine::AdKind::Interstitial, "admob", false, false, true});
       },
       R"("event":"ad","kind":"interstitial","network":"admob","shown":true})"},
      {[](TraceWriter& t) {
         t.OnAd({engine::AdKind::RewardedReady, "", false, true, false});
       },
       R"("event":"ad","kind":"rewarded_ready"})"},
      {[](TraceWriter& t) {
         t.OnAd({engine::AdKind::RewardedShow, "", false, false, false});
       },
       R"("event":"ad","kind":"rewarded_show"})"},
      {[](TraceWriter& t) {
         t.OnAd({engine::AdKind::RewardedDone, "", true, false, false});
       },
       R"("event":"ad","kind":"rewarded_done","completed":true})"},
      {[](TraceWriter& t) { t.OnUrl("https://example.org/a?b=\"c\""); },
       R"("event":"url","address":"https://example.org/a?b=\"c\""})"},
      {[](TraceWriter& t) { t.OnQuit(); }, R"("event":"quit"})"},
      {[](TraceWriter& t) { t.OnError("unknown scene: X"); }, R"("event":"error","text":"unknown scene: X"})"},
      {[](TraceWriter& t) { t.OnLog("bad \xff byte", engine::LogLevel::Info); },
       "\"event\":\"log\",\"text\":\"bad \xEF\xBF\xBD byte\",\"level\":\"info\"}"},
  };
  for (const auto& [emit, expected] : cases) {
    std::ostringstream out;
    TraceWriter trace(&out);
    emit(trace);
    EXPECT_EQ(out.str(), stamp + expected + "\n");
  }
}

TEST(TraceWriter, StampsFrameAndGameTime) {
  std::ostringstream out;
  TraceWriter trace(&out);
  engine::Engine engine(engine::EngineSettings{1, nullptr, &trace});
  trace.SetClock(&engine);
  for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
  engine.Log("x");
  EXPECT_EQ(out.str(), R"({"frame":3,"time":0.05,"event":"log","text":"x","level":"info"})"
                       "\n");
}

TEST(TraceWriter, FilterNarrowsThePrintButListenersHearAll) {
  std::ostringstream out;
  TraceWriter trace(&out);
  trace.SetFilter({"store", "error"});
  std::vector<std::string> heard;
  int id = trace.AddListener([&](const Json& line) { heard.push_back(line["event"]); });
  trace.OnLog("hidden", engine::LogLevel::Info);
  trace.OnStoreWrite("Coins", 1);
  trace.Error("shown");
  trace.RemoveListener(id);
  trace.OnQuit();
  EXPECT_EQ(heard, (std::vector<std::string>{"log", "store", "error"}));
  EXPECT_EQ(out.str().find("hidden"), std::string::npos);
  EXPECT_NE(out.str().find("\"key\":\"Coins\""), std::string::npos);
  EXPECT_NE(out.str().find("shown"), std::string::npos);
  EXPECT_EQ(trace.ErrorCount(), 1);
}

TEST(TraceWriter, TidyNumberGivesShortestFloatForms) {
  const std::vector<std::pair<double, std::string>> cases = {
      {0.0001f, "0.0001"},
      {0.3f, "0.3"},
      {1.0f, "1.0"},
      {-2.5f, "-2.5"},
      {0.1, "0.1"},
      {1.0 / 3, "0.3333333333333333"},
      {1e-45f, "1e-45"},
      {3.4028235e38f, "3.4028235e+38"},
      {16777216.0f, "16777216.0"},
      {0.1f + 0.2f, "0.3"},
      {1.17549435e-38f, "1.1754944e-38"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(Json(TidyNumber(value)).dump(), text) << value;
}

}  // namespace
}  // namespace runner
