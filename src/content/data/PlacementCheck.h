#pragma once
// Where a level puts things, against the world it is in: every place the player meets inside
// the play area and at a height the game can reach, no two pickups stacked on one spot and no
// two traffic vehicles starting on one spot at one speed (they would move as one for ever), no list longer than a
// designer would ever need (a level of thousands of stacked coin boxes or cars is a slip of a tool, and would play at a
// crawl), and every waiting place walkable from the stop that picks its passenger up.

#include <string>
#include <vector>

#include "content/data/ContentData.h"

namespace content {

/// The most entries of each list a level may hold: far beyond any level a designer makes, and
/// beyond the grown worlds the benchmarks load (30,000 coin boxes, 3,200 posts, 320 cars), but
/// not beyond a tool's slip that copies an entry thousands of times.
struct ListBound {
  const char* list;
  size_t (*count)(const LevelData&);
  size_t most;
};

inline constexpr ListBound kListBounds[] = {
    {"coinBoxes", [](const LevelData& l) { return l.coinBoxes.size(); }, 50000},
    {"checkpoints", [](const LevelData& l) { return l.checkpoints.size(); }, 1000},
    {"waitingPlaces", [](const LevelData& l) { return l.waitingPlaces.size(); }, 100},
    {"traffic", [](const LevelData& l) { return l.traffic.size(); }, 1000},
    {"stoppingZones", [](const LevelData& l) { return l.stoppingZones.size(); }, 1000},
    {"hazards", [](const LevelData& l) { return l.hazards.size(); }, 10000},
    {"water", [](const LevelData& l) { return l.water.size(); }, 1000},
    {"scenery", [](const LevelData& l) { return l.scenery.size(); }, 10000},
};
/// The most waypoints of one traffic loop.
inline constexpr size_t kMostWaypoints = 1000;

/// The problems, each naming the level's file and the entry; empty when all is in place.
std::vector<std::string> CheckPlacement(const LevelData& level, const WorldData& world);

}  // namespace content
