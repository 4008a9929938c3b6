#pragma once
// Where a level puts things, against the world it is in: every place the player meets inside
// the play area and at a height the game can reach, no two pickups or traffic vehicles stacked
// on one spot, no list longer than a designer would ever need (a level of thousands of stacked
// coin boxes or cars is a slip of a tool, and would play at a crawl), and every waiting place
// walkable from the stop that picks its passenger up.

#include <string>
#include <vector>

#include "content/ContentData.h"

namespace content {

/// The most entries of each list a level may hold.
struct ListBound {
  const char* list;
  size_t (*count)(const LevelData&);
  size_t most;
};

inline constexpr ListBound kListBounds[] = {
    {"coinBoxes", [](const LevelData& l) { return l.coinBoxes.size(); }, 200},
    {"checkpoints", [](const LevelData& l) { return l.checkpoints.size(); }, 50},
    {"waitingPlaces", [](const LevelData& l) { return l.waitingPlaces.size(); }, 30},
    {"traffic", [](const LevelData& l) { return l.traffic.size(); }, 50},
    {"stoppingZones", [](const LevelData& l) { return l.stoppingZones.size(); }, 50},
    {"hazards", [](const LevelData& l) { return l.hazards.size(); }, 100},
    {"water", [](const LevelData& l) { return l.water.size(); }, 100},
    {"scenery", [](const LevelData& l) { return l.scenery.size(); }, 1000},
};
/// The most waypoints of one traffic loop.
inline constexpr size_t kMostWaypoints = 200;

/// The problems, each naming the level's file and the entry; empty when all is in place.
std::vector<std::string> CheckPlacement(const LevelData& level, const WorldData& world);

}  // namespace content
