// The shipped data passes the content check; broken level files are refused with a message
// that names the file and the entry, and nothing crashes on them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "content/assembly/SceneRegistration.h"
#include "content/data/ContentCheck.h"
#include "content/data/ContentLoader.h"
#include "platform/engine/Engine.h"

namespace content {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// A copy of the shipped data in a fresh directory named "data", removed afterwards.
class DataCopy {
 public:
  DataCopy() {
    static std::atomic<int> counter{0};
    root_ = fs::temp_directory_path() / ("content-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(root_);
    fs::copy(DefaultDataDir(), Dir(), fs::copy_options::recursive);
  }
  ~DataCopy() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  fs::path Dir() const { return root_ / "data"; }
  void Edit(const std::string& relative, const std::function<void(json&)>& change) const {
    json document = json::parse(std::ifstream(Dir() / relative));
    change(document);
    Write(relative, document.dump(1));
  }
  void Write(const std::string& relative, const std::string& text) const { std::ofstream(Dir() / relative) << text; }

 private:
  fs::path root_;
};

bool AnyContains(const std::vector<std::string>& problems, const std::string& text) {
  for (const std::string& problem : problems)
    if (problem.find(text) != std::string::npos) return true;
  return false;
}

TEST(ContentCheck, ShippedDataPasses) {
  const auto problems = CheckContent(DefaultDataDir());
  for (const auto& problem : problems) ADD_FAILURE() << problem;
  EXPECT_TRUE(LoadContent(DefaultDataDir()).content.has_value());
}

struct BrokenCase {
  const char* what;
  const char* file;
  std::function<void(json&)> change;  ///< empty: the file is replaced by `text`
  const char* text;
  const char* expected;
};

class BrokenLevel : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLevel, IsRefusedNamingFileAndEntry) {
  const BrokenCase& broken = GetParam();
  DataCopy data;
  if (broken.change)
    data.Edit(broken.file, broken.change);
  else
    data.Write(broken.file, broken.text);
  const auto problems = CheckContent(data.Dir());
  EXPECT_TRUE(AnyContains(problems, broken.expected))
      << broken.what << "\n first problem: " << (problems.empty() ? "none" : problems.front());
  const LoadResult loaded = LoadContent(data.Dir());
  EXPECT_FALSE(loaded.content.has_value());
  EXPECT_NE(loaded.error.find(broken.expected), std::string::npos) << loaded.error;
}

const BrokenCase kBrokenCases[] = {
    {"not JSON", "levels/city-3.json", {}, "{\"start\": [1, 2", "data/levels/city-3.json: not valid JSON"},
    {"empty file", "levels/offroad-2.json", {}, "", "data/levels/offroad-2.json: not valid JSON"},
    {"a list at the top", "levels/city-3.json", {}, "[1, 2, 3]", "data/levels/city-3.json: expected an object"},
    {"stop without a position", "levels/city-3.json", [](json& j) { j["stops"][1].erase("position"); }, nullptr,
     "data/levels/city-3.json: stops[1]: missing \"position\""},
    {"position of the wrong type", "levels/city-0.json", [](json& j) { j["start"]["position"] = "here"; }, nullptr,
     "data/levels/city-0.json: start.position: expected a list of 3 numbers"},
    {"two passengers", "levels/city-1.json", [](json& j) { j["passengers"].erase(2); }, nullptr,
     "data/levels/city-1.json: passengers: expected 3 passengers, found 2"},
    {"fewer waiting places than passengers", "levels/city-1.json", [](json& j) { j["waitingPlaces"].erase(0); },
     nullptr, "data/levels/city-1.json: waitingPlaces: expected at least one waiting place per passenger"},
    {"two-stop level with two stops", "levels/offroad-5.json",
     [](json& j) {
       j["stops"].erase(2);
       j["arrows"].erase(2);
       j["guide"].erase(2);
     },
     nullptr, "data/levels/offroad-5.json: stops: a two-stop level needs 3 stops, found 2"},
    {"single-stop level with three stops", "levels/city-0.json",
     [](json& j) {
       j["stops"].push_back(j["stops"][1]);
       j["arrows"].push_back(j["arrows"][1]);
       j["guide"].push_back(j["guide"][1]);
     },
     nullptr, "data/levels/city-0.json: stops: a single-stop level needs 2 stops, found 3"},
    {"more guide legs than stops", "levels/city-0.json",
     [](json& j) {
       j["guide"].push_back(j["guide"][1]);
       j["guide"].push_back(j["guide"][1]);
     },
     nullptr, "data/levels/city-0.json: guide: expected one guide leg per stop"},
    {"an arrow missing", "levels/city-1.json", [](json& j) { j["arrows"].erase(1); }, nullptr,
     "data/levels/city-1.json: arrows: expected one arrow per stop"},
    {"traffic loop of one waypoint", "levels/city-1.json",
     [](json& j) {
       j["traffic"][0]["waypoints"] = {{0, 0, 0}};
     },
     nullptr, "data/levels/city-1.json: traffic[0].waypoints: expected a loop of at least 2 waypoints"},
    {"negative start index", "levels/city-1.json", [](json& j) { j["traffic"][0]["pointer"] = -1; }, nullptr,
     "data/levels/city-1.json: traffic[0].pointer: expected a whole number from 0"},
    {"huge start index", "levels/city-1.json", [](json& j) { j["traffic"][0]["pointer"] = 1e20; }, nullptr,
     "data/levels/city-1.json: traffic[0].pointer: expected a whole number"},
    {"zone naming a missing mover", "levels/city-1.json",
     [](json& j) {
       j["stoppingZones"] = {{{"mover", 7}, {"position", {0, 0, 0}}, {"size", {4, 4, 4}}}};
     },
     nullptr, "data/levels/city-1.json: stoppingZones[0].mover: names no traffic loop of the level"},
    {"negative size", "levels/offroad-0.json",
     [](json& j) {
       j["water"][0]["size"] = {-5, 1, 5};
     },
     nullptr, "data/levels/offroad-0.json: water[0].size: expected a size above 0"},
    {"a hazard straight ahead of a stop's bay", "levels/offroad-0.json",
     [](json& j) {
       j["hazards"][0]["position"] = {-380.0, 1.0, 30.0};
       j["hazards"][0]["yaw"] = 90;
     },
     nullptr, "data/levels/offroad-0.json: stops[0]: the way out runs straight into hazards[0]"},
    {"a pond straight ahead of a stop's bay, clear of its leg", "levels/offroad-0.json",
     [](json& j) {
       j["water"].push_back({{"position", {-377.0, 0.05, 22.0}}, {"size", {4, 1, 4}}, {"yaw", 0}});
     },
     nullptr, "data/levels/offroad-0.json: stops[0]: the way out runs straight into water[3]"},
    {"water on the route", "levels/offroad-0.json", [](json& j) { j["water"][0]["position"] = j["guide"][0][1]; },
     nullptr, "data/levels/offroad-0.json: guide[0]"},
    {"route through a building", "levels/city-0.json",
     [](json& j) {
       j["guide"][0][1] = {-200, 0, -40};
     },
     nullptr, "data/levels/city-0.json: guide[0][0]: the route leaves the streets"},
    {"leg not ending at its stop", "levels/city-0.json", [](json& j) { j["guide"][1].erase(j["guide"][1].size() - 1); },
     nullptr, "data/levels/city-0.json: guide[1]: does not end at stop 1"},
    {"route leaving the play area", "levels/offroad-3.json",
     [](json& j) {
       j["guide"][1][2] = {0, 0, 460};
     },
     nullptr, "data/levels/offroad-3.json: guide[1][2]: the route leaves the play area"},
    {"stop beyond the city's edge", "levels/city-2.json",
     [](json& j) {
       j["stops"][0]["position"] = {0, 0, 270};
     },
     nullptr, "data/levels/city-2.json: stops[0]: outside the play area"},
    {"rock on the route", "levels/offroad-1.json",
     [](json& j) {
       j["scenery"].push_back({{"kind", "rock"}, {"position", j["guide"][0][2]}, {"size", {4, 3, 4}}});
     },
     nullptr, "data/levels/offroad-1.json: guide[0]"},
    {"unknown scenery kind", "levels/offroad-1.json",
     [](json& j) {
       j["scenery"].push_back({{"kind", "volcano"}, {"position", {0, 0, 0}}, {"size", {4, 3, 4}}});
     },
     nullptr, "unknown kind \"volcano\""},
    {"unknown time of day", "levels/city-4.json",
     [](json& j) {
       j["environment"] = {{"timeOfDay", "noon"}};
     },
     nullptr, "data/levels/city-4.json: environment.timeOfDay: unknown time of day \"noon\""},
    {"unknown weather", "levels/city-4.json",
     [](json& j) {
       j["environment"] = {{"weather", "snow"}};
     },
     nullptr, "data/levels/city-4.json: environment.weather: unknown weather \"snow\""},
    {"half a sky", "levels/city-4.json",
     [](json& j) {
       j["environment"] = {{"skyTop", {0.1, 0.2, 0.3}}};
     },
     nullptr, "data/levels/city-4.json: environment: expected both \"skyTop\" and \"skyHorizon\""},
    {"sky colour out of range", "levels/city-4.json",
     [](json& j) {
       j["environment"] = {{"skyTop", {0.1, 2, 0.3}}, {"skyHorizon", {0.1, 0.2, 0.3}}};
     },
     nullptr, "data/levels/city-4.json: environment.skyTop[1]: expected a colour channel from 0 to 1"},
    {"play area turned inside out", "world.json",
     [](json& j) {
       j["city"]["playArea"]["min"] = {300, 0, -254};
     },
     nullptr, "data/world.json: city.playArea: expected \"min\" below \"max\""},
    {"play area beyond the ground", "world.json",
     [](json& j) {
       j["offroad"]["playArea"]["max"] = {900, 0, 450};
     },
     nullptr, "data/world.json: offroad.playArea: the play area and its edge must lie on the ground"},
    {"address that is not a web address", "texts.json",
     [](json& j) { j["links"]["privacyPolicy"] = "file:///etc/passwd"; }, nullptr,
     "data/texts.json: links.privacyPolicy: expected an http(s) address"},
    {"a level with no name", "texts.json", [](json& j) { j["levelNames"]["offroad"].erase(9); }, nullptr,
     "data/texts.json: levelNames.offroad: expected one line per level (10)"},
    {"address with no host", "texts.json", [](json& j) { j["links"]["socialPage"] = "http://"; }, nullptr,
     "data/texts.json: links.socialPage: expected an address with a host"},
    {"address with only a port", "texts.json", [](json& j) { j["links"]["promotedGames"][2] = "https://:443/x"; },
     nullptr, "data/texts.json: links.promotedGames[2]: expected an address with a host"},
    {"coordinate past a million", "levels/city-2.json", [](json& j) { j["stops"][0]["position"][0] = 1000000.5; },
     nullptr, "data/levels/city-2.json: stops[0].position[0]: expected a number of magnitude at most 1000000"},
    {"size past a million", "levels/offroad-0.json", [](json& j) { j["water"][0]["size"][2] = 2e6; }, nullptr,
     "data/levels/offroad-0.json: water[0].size[2]: expected a number of magnitude at most 1000000"},
    {"speed past a million", "levels/city-1.json", [](json& j) { j["traffic"][0]["speed"] = -3e7; }, nullptr,
     "data/levels/city-1.json: traffic[0].speed: expected a number of magnitude at most 1000000"},
    {"waiting place in the sky", "levels/city-1.json", [](json& j) { j["waitingPlaces"][0]["position"][1] = 65536; },
     nullptr, "data/levels/city-1.json: waitingPlaces[0]: at a height of 65536, outside -1 to 25 above the ground"},
    {"thousands of stacked coin boxes", "levels/city-1.json",
     [](json& j) {
       for (int i = 0; i < 5000; ++i) j["coinBoxes"].push_back(j["coinBoxes"][0]);
     },
     nullptr, "coinBoxes[5]: on the same spot as a pickup at coinBoxes[0]"},
    {"coin boxes past the bound", "levels/city-1.json",
     [](json& j) {
       j["coinBoxes"] = json::array();
       for (int i = 0; i < 50001; ++i) j["coinBoxes"].push_back({-200 + (i % 200) * 2.0, 1.5, -200 + (i / 200) * 1.5});
     },
     nullptr, "data/levels/city-1.json: coinBoxes: 50001 entries, more than the 50000 a level may hold"},
    {"two coin boxes on one spot", "levels/offroad-0.json",
     [](json& j) { j["coinBoxes"].push_back(j["coinBoxes"][0]); }, nullptr,
     "on the same spot as a pickup at coinBoxes[0]"},
    {"thousands of stacked traffic loops", "levels/city-1.json",
     [](json& j) {
       for (int i = 0; i < 5006; ++i) j["traffic"].push_back(j["traffic"][0]);
     },
     nullptr, "data/levels/city-1.json: traffic: 5008 entries, more than the 1000 a level may hold"},
    {"two traffic loops on one spot", "levels/city-1.json", [](json& j) { j["traffic"].push_back(j["traffic"][0]); },
     nullptr, "data/levels/city-1.json: traffic[2]: on the same spot as a traffic vehicle at traffic[0]"},
    {"water between a waiting place and its stop", "levels/offroad-0.json",
     [](json& j) {
       j["water"].push_back({{"position", {-372, 0.05, 1.25}}, {"size", {0.5, 1, 0.5}}, {"yaw", 0}});
     },
     nullptr, "data/levels/offroad-0.json: waitingPlaces[0]: cannot be walked to stop 0: water[3] is in the way"},
    {"arrow beyond the city's edge", "levels/city-2.json", [](json& j) { j["arrows"][0][0] = 5000; }, nullptr,
     "data/levels/city-2.json: arrows[0]: outside the play area"},
    {"paid first vehicle", "vehicles.json", [](json& j) { j["vehicles"][0]["price"] = 10; }, nullptr,
     "data/vehicles.json: vehicles[0].price: the first vehicle must be free"},
};

INSTANTIATE_TEST_SUITE_P(ContentCheck, BrokenLevel, ::testing::ValuesIn(kBrokenCases));

TEST(ContentCheck, LevelFilePastTheSizeLimitIsRefusedUnread) {
  DataCopy data;
  fs::resize_file(data.Dir() / "levels/city-5.json", (4u << 20) + 1);
  EXPECT_TRUE(AnyContains(CheckContent(data.Dir()), "data/levels/city-5.json: the file is larger than 4 MB"));
}

TEST(ContentCheck, MissingLevelFileIsNamed) {
  DataCopy data;
  fs::remove(data.Dir() / "levels/city-9.json");
  EXPECT_TRUE(AnyContains(CheckContent(data.Dir()), "data/levels/city-9.json: missing file"));
}

TEST(SceneRegistration, RefusesBrokenDataAndRegistersNothing) {
  DataCopy data;
  data.Write("levels/city-4.json", "not json at all");
  engine::Engine engine;
  const auto error = RegisterScenes(engine, data.Dir());
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("data/levels/city-4.json"), std::string::npos);
  EXPECT_EQ(engine.Tree().Scenes().Find("GamePlay 1"), nullptr);
  EXPECT_EQ(engine.Tree().Scenes().Find("MainMenu"), nullptr);
}

}  // namespace
}  // namespace content
