#pragma once
// The places the front end stands in: a bus depot on a street corner behind the main menu,
// in the light and weather of the player's last level, and a garage with a turntable for the
// showroom.

#include "content/data/ContentData.h"
#include "content/looks/SceneKit.h"

namespace content {

/// The depot and its street under `stage`, in the light and weather of the last level chosen.
void BuildDepot(SceneKit& kit, engine::Object& stage, const Content& content);
/// The garage round the showroom's turntable, lit by its own ceiling lamps, under `stage`.
void BuildGarage(SceneKit& kit, engine::Object& stage);

/// The level the player last chose, clamped to the levels there are: it sets the depot's light.
const LevelData& LastLevel(engine::Engine& engine, const Content& content);
/// The stored vehicle, clamped to the list: the bus parked at the depot.
const VehicleData& LastVehicle(engine::Engine& engine, const Content& content, int& index);

}  // namespace content
