// Turn by turn: the next instruction along the way to the stop, from where the bus stands.

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "level/RouteInstruction.h"

namespace game {
namespace {

using engine::Vec3;

std::string Said(const RouteInstruction& next) {
  std::array<char, RouteInstruction::kTextRoom> buffer;
  std::string text(next.Text(buffer));
  return text + " / " + std::string(next.WayText(buffer));
}

TEST(RouteInstruction, SaysTheNextTurnOrTheStopAlongTheWay) {
  // North up x = 0, a corner cut in two (45 degrees, 45 degrees) onto z = 100 going east, then
  // the stop 100 on. Forward is +z and right is +x.
  const std::vector<Vec3> eastAtTheTop{{0, 0, 0}, {0, 0, 88}, {12, 0, 100}, {112, 0, 100}};
  // The same, turning west instead; and a road that wanders a little but never turns.
  const std::vector<Vec3> westAtTheTop{{0, 0, 0}, {0, 0, 88}, {-12, 0, 100}, {-112, 0, 100}};
  const std::vector<Vec3> wandering{{0, 0, 0}, {3, 0, 50}, {0, 0, 100}, {3, 0, 150}};
  struct Case {
    const char* what;
    const std::vector<Vec3>* way;
    Vec3 bus;
    const char* said;
  } cases[] = {
      {"a right turn ahead, rounded to 10 m", &eastAtTheTop, {0, 0, 4}, "Turn right in 80 m / 200 m by road"},
      {"a left turn ahead", &westAtTheTop, {0, 0, 4}, "Turn left in 80 m / 200 m by road"},
      {"near the corner the distance goes", &eastAtTheTop, {0, 0, 75}, "Turn right / 130 m by road"},
      {"inside the cut corner", &eastAtTheTop, {5, 0, 94}, "Turn right / 110 m by road"},
      {"round the corner only the stop is left", &eastAtTheTop, {40, 0, 100}, "Stop ahead in 70 m / 70 m by road"},
      {"at the bay", &eastAtTheTop, {108, 0, 100}, "Stop ahead / 0 m by road"},
      {"gentle bends are road", &wandering, {0, 0, 0}, "Stop ahead in 150 m / 150 m by road"},
      {"off to the side of the way", &eastAtTheTop, {-6, 0, 24}, "Turn right in 60 m / 180 m by road"},
  };
  for (const Case& c : cases) EXPECT_EQ(Said(RouteInstruction::Along(*c.way, c.bus)), c.said) << c.what;
}

TEST(RouteInstruction, NoWayGivesNothingAndALoneStopIsAhead) {
  EXPECT_EQ(Said(RouteInstruction::Along({}, {0, 0, 0})), " / ");
  const std::vector<Vec3> justTheStop{{0, 0, 1234}};
  EXPECT_EQ(Said(RouteInstruction::Along(justTheStop, {0, 0, 0})), "Stop ahead in 1.2 km / 1.2 km by road");
}

TEST(RouteInstruction, AWayOfNoNumbersOrBeyondAnyLevelSaysNothingWrapped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Vec3> noNumbers{{nan, 0, nan}, {0, 0, nan}, {nan, 0, 5}};
  EXPECT_EQ(Said(RouteInstruction::Along(noNumbers, {0, 0, 0})), "Stop ahead / 0 m by road");
  const std::vector<Vec3> farAway{{0, 0, 0}, {0, 0, 1e30f}};
  EXPECT_EQ(Said(RouteInstruction::Along(farAway, {0, 0, 0})), "Stop ahead in 1000.0 km / 1000.0 km by road");
}

TEST(RouteInstruction, StaysTheSameWithinOneStepOfTenMetres) {
  const std::vector<Vec3> way{{0, 0, 0}, {0, 0, 300}};
  const RouteInstruction first = RouteInstruction::Along(way, {0, 0, 0});
  for (float z : {0.5f, 2.0f, 4.9f}) EXPECT_EQ(RouteInstruction::Along(way, {0, 0, z}), first) << z;
  EXPECT_NE(RouteInstruction::Along(way, {0, 0, 5.1f}), first);
}

}  // namespace
}  // namespace game
