// A big mesh drawn in pieces must look like the whole: the pieces cover it exactly, and each
// piece's pattern coordinates are the whole mesh's at the same point of the world.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "render/MeshPieces.h"

namespace render::testing {
namespace {

using engine::MeshShape;
using engine::SurfacePattern;
using engine::Vec3;

/// Where a world point lies in the frame of `model` (world units along its axes).
Vec3 InFrame(const Matrix4& model, Vec3 world) {
  // The three axis columns of a pose are perpendicular but carry its scale, so a dot product alone
  // gives the distance times the axis length. Dividing by that length once leaves world units: on
  // an axis of length 6, a point 3 units out gives 18 / 6 = 3. An axis of zero length would divide
  // by zero.
  Vec3 offset = world - Vec3{model.At(0, 3), model.At(1, 3), model.At(2, 3)};
  float out[3];
  for (int column = 0; column < 3; ++column) {
    Vec3 axis{model.At(0, column), model.At(1, column), model.At(2, column)};
    out[column] = Vec3::Dot(offset, axis) / axis.Length();
  }
  return {out[0], out[1], out[2]};
}

// The checks are EXPECT, so one bad coordinate does not hide the other two or the pieces after it.
void ExpectNear(Vec3 got, Vec3 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

// The shape, the pattern and the size each sway the choice: the same box with windows is cut at 60
// wide and left whole at 20, while a plane with windows stays whole even at 60.
TEST(DesktopMeshPieces, HowEachMeshIsCut) {
  struct Case {
    const char* name;
    MeshShape shape;
    SurfacePattern pattern;
    Vec3 scale;
    PieceCut cut;
  } cases[] = {
      {"pavement", MeshShape::Box, SurfacePattern::Plain, {6, 0.2f, 120}, PieceCut::Tiles},
      {"grass plane", MeshShape::Plane, SurfacePattern::Patchwork, {200, 1, 200}, PieceCut::Tiles},
      {"avenue", MeshShape::Box, SurfacePattern::Lanes, {14, 0.1f, 300}, PieceCut::AlongOnly},
      {"dirt track", MeshShape::Plane, SurfacePattern::Track, {80, 1, 5}, PieceCut::AlongOnly},
      {"building front", MeshShape::Box, SurfacePattern::Windows, {60, 30, 20}, PieceCut::InMeshCoordinates},
      {"edge wall", MeshShape::Box, SurfacePattern::Wall, {2, 8, 500}, PieceCut::InMeshCoordinates},
      {"facade on a plane has no rows to keep",
       MeshShape::Plane,
       SurfacePattern::Windows,
       {60, 1, 60},
       PieceCut::Whole},
      {"small building", MeshShape::Box, SurfacePattern::Windows, {20, 30, 20}, PieceCut::Whole},
      {"long sign", MeshShape::Box, SurfacePattern::Display, {40, 1, 0.2f}, PieceCut::Whole},
      {"long pipe", MeshShape::Cylinder, SurfacePattern::Plain, {1, 1, 100}, PieceCut::Whole},
  };
  for (const Case& c : cases) EXPECT_EQ(HowCut(c.shape, c.pattern, c.scale), c.cut) << c.name;
}

TEST(DesktopMeshPieces, PiecesCoverTheWholeWithItsPatternCoordinates) {
  struct Case {
    const char* name;
    Vec3 scale;
    PieceCut cut;
    // The counts agree with sides of 20 units, rounded up: 30 gives 2 and 100 gives 5. The longest
    // wall is held to the cap instead.
    int pieces;
  } cases[] = {
      {"pavement in tiles", {30, 0.2f, 100}, PieceCut::Tiles, 2 * 5},
      {"avenue along z", {14, 0.1f, 100}, PieceCut::AlongOnly, 5},
      {"avenue along x", {100, 0.1f, 14}, PieceCut::AlongOnly, 5},
      {"building front", {60, 30, 30}, PieceCut::InMeshCoordinates, 3 * 2},
      {"very long wall", {2, 8, 5000}, PieceCut::InMeshCoordinates, MeshPieces::kMaxAlongSide},
  };
  // The turn and the offset set the mesh's axes apart from the world's, so a cut that mixed up the
  // two would miss the expected places.
  const engine::Quat yaw = engine::Quat::Euler(0, 30, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Matrix4 whole = Matrix4::Pose({5, 1, -7}, yaw, c.scale);
    MeshPieces pieces;
    pieces.Cut(whole, c.scale, c.cut);
    // A wrong count ends the whole test here, so later cases do not run.
    ASSERT_EQ(static_cast<int>(pieces.Pieces().size()), c.pieces);
    float volume = 0;
    for (const MeshPiece& piece : pieces.Pieces()) {
      // Each corner of the piece is a point of the whole, and the piece's pattern must see it
      // where the whole's pattern would.
      for (Vec3 corner : {Vec3{-0.5f, -0.5f, -0.5f}, Vec3{0.5f, 0.5f, 0.5f}, Vec3{0.5f, -0.5f, -0.5f}}) {
        // The piece's own matrix takes the unit corner into the world, and the whole's frame reads
        // it back in units from the whole's middle.
        Vec3 inWhole = InFrame(whole, piece.model.TransformPoint(corner));
        EXPECT_LE(std::fabs(inWhole.x), c.scale.x / 2 + 1e-3f) << "inside the whole";
        EXPECT_LE(std::fabs(inWhole.z), c.scale.z / 2 + 1e-3f) << "inside the whole";
        // This follows the piece's scale and centre, not its matrix, because a piece may carry a
        // scale other than its drawn size.
        Vec3 pattern{corner.x * piece.scale.x + piece.centre.x, corner.y * piece.scale.y + piece.centre.y,
                     corner.z * piece.scale.z + piece.centre.z};
        if (c.cut == PieceCut::InMeshCoordinates) ExpectNear(pattern, inWhole, "mesh coordinates run on");
        // Here the scale is the whole's, so only the coordinate across the road is compared. Equal
        // sides count as running along z.
        if (c.cut == PieceCut::AlongOnly) {
          ExpectNear(piece.scale, c.scale, "the whole's size for the lines");
          const bool alongZ = c.scale.z >= c.scale.x;
          EXPECT_NEAR(alongZ ? pattern.x : pattern.z, alongZ ? inWhole.x : inWhole.z, 1e-3f) << "across the road";
        }
      }
      Vec3 size{InFrame(whole, piece.model.TransformPoint({0.5f, 0, 0})).x -
                    InFrame(whole, piece.model.TransformPoint({-0.5f, 0, 0})).x,
                0, 0};
      size.z = InFrame(whole, piece.model.TransformPoint({0, 0, 0.5f})).z -
               InFrame(whole, piece.model.TransformPoint({0, 0, -0.5f})).z;
      // Despite the name this sums areas over x and z; height takes no part. The pavement must
      // come to 30 * 100 = 3000 within 30, less than the 300 its ten tiles average.
      volume += size.x * size.z;
    }
    EXPECT_NEAR(volume, c.scale.x * c.scale.z, 1e-2f * c.scale.x * c.scale.z) << "the pieces fill the whole";
  }
}

}  // namespace
}  // namespace render::testing
