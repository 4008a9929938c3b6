#pragma once
// A copy of the game's data directory with one level file rewritten, for figures on worlds
// bigger than the shipped ones (more traffic, more colliders, more coin boxes). The copy lives
// in the temporary directory and is removed with this object.

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace bench {

class GeneratedData {
 public:
  /// Copies data/ and lets `edit` rewrite data/levels/`levelFile` (e.g. "city-9.json").
  GeneratedData(const std::string& levelFile, const std::function<void(nlohmann::json&)>& edit);
  ~GeneratedData();
  GeneratedData(const GeneratedData&) = delete;
  GeneratedData& operator=(const GeneratedData&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }
  /// Why the copy could not be made; empty when it was.
  const std::string& Error() const { return error_; }

 private:
  std::filesystem::path dir_;
  std::string error_;
};

/// The level's traffic loops copied until there are `cars` cars: copy k of a loop starts on a
/// later waypoint and drives a little faster, so the cars spread out along the shipped loops.
void SetTrafficCars(nlohmann::json& level, int cars);

/// `count` points on a square grid of `spacing` world units centred on the origin, at height `y`.
nlohmann::json GridPoints(int count, float spacing, float y);

}  // namespace bench
