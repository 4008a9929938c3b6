#include "GeneratedData.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <system_error>

#include "content/assembly/SceneRegistration.h"

namespace bench {

namespace {
std::filesystem::path FreshDir() {
  static std::atomic<int> made{0};
  return std::filesystem::temp_directory_path() /
         ("bus-game-bench-" + std::to_string(getpid()) + "-" + std::to_string(made++));
}
}  // namespace

GeneratedData::GeneratedData(const std::string& levelFile, const std::function<void(nlohmann::json&)>& edit)
    : dir_(FreshDir()) {
  std::error_code failed;
  std::filesystem::copy(content::DefaultDataDir(), dir_, std::filesystem::copy_options::recursive, failed);
  if (failed) {
    error_ = "cannot copy the data directory: " + failed.message();
    return;
  }
  const std::filesystem::path file = dir_ / "levels" / levelFile;
  nlohmann::json level = nlohmann::json::parse(std::ifstream(file), nullptr, false);
  if (level.is_discarded()) {
    error_ = "cannot read " + file.string();
    return;
  }
  edit(level);
  std::ofstream(file) << level.dump();
}

GeneratedData::~GeneratedData() {
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

void SetTrafficCars(nlohmann::json& level, int cars) {
  const nlohmann::json shipped = level["traffic"];
  nlohmann::json traffic = nlohmann::json::array();
  for (int n = 0; n < cars && !shipped.empty(); ++n) {
    nlohmann::json loop = shipped[static_cast<size_t>(n) % shipped.size()];
    const int copy = n / static_cast<int>(shipped.size());
    const int points = static_cast<int>(loop["waypoints"].size());
    loop["pointer"] = (loop.value("pointer", 0) + copy) % points;
    // No two copies start on one waypoint at one speed: such cars would move as one for ever,
    // and the content check refuses them.
    loop["speed"] = loop.value("speed", 8.0) + 0.25 * (copy % 8) + 0.02 * (copy / 8);
    traffic.push_back(loop);
  }
  level["traffic"] = traffic;
  // Zones name movers by index: keep only those whose mover is still there.
  nlohmann::json zones = nlohmann::json::array();
  for (const nlohmann::json& zone : level["stoppingZones"])
    if (zone.value("mover", 0) < static_cast<int>(traffic.size())) zones.push_back(zone);
  level["stoppingZones"] = zones;
}

nlohmann::json GridPoints(int count, float spacing, float y) {
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  const float origin = -0.5f * spacing * static_cast<float>(side - 1);
  nlohmann::json points = nlohmann::json::array();
  for (int i = 0; i < count; ++i)
    points.push_back(
        {origin + spacing * static_cast<float>(i % side), y, origin + spacing * static_cast<float>(i / side)});
  return points;
}

}  // namespace bench
