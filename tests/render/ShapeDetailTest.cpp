// A round shape's level of detail follows its size on the screen and holds near a threshold, so
// nothing flickers between two meshes as the view sways.

#include <gtest/gtest.h>

#include "render/ShapeDetail.h"

namespace render::testing {
namespace {

TEST(DesktopShapeDetail, PickedFreshTheLevelFollowsTheSizeAlone) {
  struct Case {
    float pixels;
    int detail;
  } cases[] = {{200, 0}, {14.5f, 0}, {13.5f, 1}, {6.5f, 1}, {5.5f, 2}, {0, 2}};
  for (const Case& c : cases) EXPECT_EQ(PickDetail(c.pixels, -1), c.detail) << c.pixels;
}

TEST(DesktopShapeDetail, ARememberedLevelChangesOnlyPastTheMargin) {
  struct Case {
    float pixels;
    int previous, detail;
  } cases[] = {
      {13, 0, 0},                                           // just under the first threshold: stays full
      {11, 0, 1},                                           // past the margin: coarser
      {15, 1, 1},                                           // just over it, coming closer: stays coarser
      {17, 1, 0},                                           // past the margin: full again
      {5.5f, 1, 1},                                         // the same at the second threshold
      {4.5f, 1, 2}, {6.8f, 2, 2}, {7.5f, 2, 1}, {2, 0, 2},  // a jump over both thresholds in one frame
      {100, 2, 0},                                          // and back
  };
  for (const Case& c : cases) EXPECT_EQ(PickDetail(c.pixels, c.previous), c.detail) << c.pixels << " " << c.previous;
}

TEST(DesktopShapeDetail, MemoryHoldsEachPlaceAndForgetsAPlaceAnotherRendererTook) {
  engine::MeshRenderer first, second;
  DetailMemory memory(4);
  EXPECT_EQ(memory.Pick(0, &first, 13), 1);
  EXPECT_EQ(memory.Pick(0, &first, 15), 1);   // remembered: held
  EXPECT_EQ(memory.Pick(7, &first, 15), 0);   // another place grows the memory and starts fresh
  EXPECT_EQ(memory.Pick(0, &second, 15), 0);  // another renderer at the place: fresh
}

TEST(DesktopShapeDetail, RoundRadiusIsAcrossTheAxisSegmentsRunRound) {
  const Matrix4 pole = Matrix4::Pose({3, 2, 1}, {}, {0.2f, 6, 0.3f});
  EXPECT_NEAR(RoundRadius(pole, engine::MeshShape::Cylinder), 0.15f, 1e-5f);
  EXPECT_NEAR(RoundRadius(pole, engine::MeshShape::Cone), 0.15f, 1e-5f);
  EXPECT_NEAR(RoundRadius(pole, engine::MeshShape::Sphere), 3, 1e-5f);
}

TEST(DesktopShapeDetail, ShadowsFadeOutBetweenTheirTwoSizes) {
  EXPECT_EQ(ShadowFade(kShadowFadeStartPixels + 1), 0);
  EXPECT_EQ(ShadowFade(kShadowFadeStartPixels), 0);
  EXPECT_NEAR(ShadowFade((kShadowFadeStartPixels + kShadowGonePixels) / 2), 0.5f, 1e-5f);
  EXPECT_EQ(ShadowFade(kShadowGonePixels), 1);
  EXPECT_EQ(ShadowFade(0), 1);
}

}  // namespace
}  // namespace render::testing
