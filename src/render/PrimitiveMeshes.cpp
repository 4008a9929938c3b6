/*
 * Builds the unit shapes as plain triangle lists, gives each triangle a flat normal, merges equal
 * corners into indexed vertices and uploads the result once. Create runs these steps in order:
 * BuildPrimitiveVertices, WithFaceNormals, IndexPrimitives, then the GL calls. A range table
 * travels with the data, first counting corners and after indexing counting indices. Its slots are
 * the mesh numbers that MeshFor returns, so the numbering there and the slots filled while
 * building must agree. The corner order of each triangle matters throughout, because the normal is
 * worked out from it.
 */
#include "render/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace render {

namespace {

using engine::Vec3;
constexpr float kPi = 3.14159265f;
/// Segments round a cylinder or cone, and slices and stacks of a sphere, at each level of detail.
constexpr int kRoundSegments[PrimitiveMeshes::kDetailLevels] = {12, 8, 6};
// Paired by level with kRoundSegments: the full sphere has 8 stacks of 12 slices, the coarsest 4
// stacks of 6.
constexpr int kSphereStacks[PrimitiveMeshes::kDetailLevels] = {8, 6, 4};
// Slots 0 to 5 are the shapes, 6 the arrow and 7 the disc. Three round shapes with two coarser
// levels each then take 8 to 13, which fills kPrimitiveMeshCount's 14.
constexpr size_t kFirstCoarse = 8;  ///< the coarser meshes follow the map disc

// Splits a quad along a-c. The corners must go round the edge in order, counter-clockwise seen
// from the side the face looks towards, or the normal points the wrong way.
void Quad(std::vector<Vec3>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d) { out.insert(out.end(), {a, b, c, a, c, d}); }

void AddBox(std::vector<Vec3>& out) {
  const float h = 0.5f;
  // Corners 0 to 3 go round the -z face and 4 to 7 round the +z face in the same order, so corner
  // i + 4 lies straight across from corner i.
  Vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}};
  Quad(out, p[3], p[2], p[1], p[0]);
  Quad(out, p[6], p[7], p[4], p[5]);
  Quad(out, p[7], p[3], p[0], p[4]);
  Quad(out, p[2], p[6], p[5], p[1]);
  Quad(out, p[7], p[6], p[2], p[3]);
  Quad(out, p[0], p[1], p[5], p[4]);
}

// A point on a level circle round the y axis. An index equal to segments closes the circle, to
// within float rounding.
Vec3 Ring(int index, int segments, float radius, float y) {
  float angle = 2 * kPi * static_cast<float>(index) / static_cast<float>(segments);
  return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// Each segment adds two side triangles, a slice of the bottom and, unless the top is a point, a
// slice of the top. With topRadius 0 this is a cone: t0 and t1 meet, so the first side triangle
// has no area and IndexPrimitives drops it.
void AddCylinder(std::vector<Vec3>& out, float topRadius, int segments) {
  for (int i = 0; i < segments; ++i) {
    Vec3 b0 = Ring(i, segments, 0.5f, -0.5f), b1 = Ring(i + 1, segments, 0.5f, -0.5f);
    Vec3 t0 = Ring(i, segments, topRadius, 0.5f), t1 = Ring(i + 1, segments, topRadius, 0.5f);
    out.insert(out.end(), {b0, t0, t1, b0, t1, b1});
    out.insert(out.end(), {Vec3{0, -0.5f, 0}, b0, b1});
    if (topRadius > 0) out.insert(out.end(), {Vec3{0, 0.5f, 0}, t1, t0});
  }
}

void AddSphere(std::vector<Vec3>& out, int stacks, int slices) {
  // Stack 0 is the top pole at y 0.5 and the last stack the bottom one; slices go round the y
  // axis.
  auto point = [stacks, slices](int stack, int slice) {
    float polar = kPi * static_cast<float>(stack) / static_cast<float>(stacks);
    float azimuth = 2 * kPi * static_cast<float>(slice) / static_cast<float>(slices);
    return Vec3{0.5f * std::sin(polar) * std::cos(azimuth), 0.5f * std::cos(polar),
                0.5f * std::sin(polar) * std::sin(azimuth)};
  };
  for (int stack = 0; stack < stacks; ++stack)
    for (int slice = 0; slice < slices; ++slice)
      Quad(out, point(stack, slice), point(stack, slice + 1), point(stack + 1, slice + 1), point(stack + 1, slice));
}

// One-sided: a level square at y 0 whose face looks up.
void AddPlane(std::vector<Vec3>& out) {
  Quad(out, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f});
}

void AddWedge(std::vector<Vec3>& out) {
  // A ramp rising towards +z: full height at the back, nothing at the front.
  const float h = 0.5f;
  Vec3 fl{-h, -h, -h}, fr{h, -h, -h}, bl{-h, -h, h}, br{h, -h, h}, tl{-h, h, h}, tr{h, h, h};
  Quad(out, fl, fr, br, bl);
  Quad(out, bl, br, tr, tl);
  Quad(out, fl, tl, tr, fr);
  out.insert(out.end(), {fl, bl, tl, fr, tr, br});
}

void AddArrow(std::vector<Vec3>& out) {
  // Flat, in the object's xy plane, pointing up.
  Quad(out, {-0.15f, -0.5f, 0}, {0.15f, -0.5f, 0}, {0.15f, 0.05f, 0}, {-0.15f, 0.05f, 0});
  out.insert(out.end(), {Vec3{-0.45f, 0.05f, 0}, Vec3{0.45f, 0.05f, 0}, Vec3{0, 0.5f, 0}});
}

void AddDisc(std::vector<Vec3>& out) {
  const int segments = kRoundSegments[0];
  // The later ring point comes before the earlier one so that the disc faces up; the cylinder's
  // bottom uses the opposite order to face down.
  for (int i = 0; i < segments; ++i)
    out.insert(out.end(), {Vec3{0, 0, 0}, Ring(i + 1, segments, 0.5f, 0), Ring(i, segments, 0.5f, 0)});
}

/// The round shapes in the order their coarser meshes are laid out.
constexpr engine::MeshShape kRoundShapes[] = {engine::MeshShape::Cylinder, engine::MeshShape::Sphere,
                                              engine::MeshShape::Cone};

// The detail indexes the segment tables unchecked and must be 0 to kDetailLevels - 1. A shape that
// isn't round adds nothing.
void AddRound(std::vector<Vec3>& out, engine::MeshShape shape, int detail) {
  const int segments = kRoundSegments[detail];
  if (shape == engine::MeshShape::Sphere) AddSphere(out, kSphereStacks[detail], segments);
  if (shape == engine::MeshShape::Cylinder) AddCylinder(out, 0.5f, segments);
  if (shape == engine::MeshShape::Cone) AddCylinder(out, 0, segments);
}

}  // namespace

bool PrimitiveMeshes::IsRound(engine::MeshShape shape) {
  return std::find(std::begin(kRoundShapes), std::end(kRoundShapes), shape) != std::end(kRoundShapes);
}

size_t PrimitiveMeshes::MeshFor(engine::MeshShape shape, int detail) {
  const auto round = std::find(std::begin(kRoundShapes), std::end(kRoundShapes), shape);
  if (round == std::end(kRoundShapes) || detail <= 0) return static_cast<size_t>(shape);
  // Levels past the last use the coarsest mesh, and 1 is taken off because level 0 lives in the
  // shape's own slot. A sphere, second in kRoundShapes, at detail 2 gives 8 + 1 * 2 + 1 = 11.
  const auto coarser = static_cast<size_t>(std::min(detail, kDetailLevels - 1) - 1);
  return kFirstCoarse + static_cast<size_t>(round - std::begin(kRoundShapes)) * (kDetailLevels - 1) + coarser;
}

std::vector<Vec3> BuildPrimitiveVertices(PrimitiveRanges& ranges) {
  std::vector<Vec3> vertices;
  // Records where the shape begins and how many corners it added, so a slot's number need not
  // follow its place in the list. The box adds 36 corners, so the cylinder starts at 36; its 12
  // segments of 12 corners end at 180, where the sphere starts.
  auto add = [&](size_t index, auto build) {
    ranges[index].first = static_cast<GLint>(vertices.size());
    build();
    ranges[index].count = static_cast<GLsizei>(vertices.size()) - ranges[index].first;
  };
  add(static_cast<size_t>(engine::MeshShape::Box), [&] { AddBox(vertices); });
  add(static_cast<size_t>(engine::MeshShape::Cylinder), [&] { AddRound(vertices, engine::MeshShape::Cylinder, 0); });
  add(static_cast<size_t>(engine::MeshShape::Sphere), [&] { AddRound(vertices, engine::MeshShape::Sphere, 0); });
  add(static_cast<size_t>(engine::MeshShape::Cone), [&] { AddRound(vertices, engine::MeshShape::Cone, 0); });
  add(static_cast<size_t>(engine::MeshShape::Plane), [&] { AddPlane(vertices); });
  add(static_cast<size_t>(engine::MeshShape::Wedge), [&] { AddWedge(vertices); });
  add(PrimitiveMeshes::kArrow, [&] { AddArrow(vertices); });
  add(PrimitiveMeshes::kDisc, [&] { AddDisc(vertices); });
  for (engine::MeshShape shape : kRoundShapes)
    for (int detail = 1; detail < PrimitiveMeshes::kDetailLevels; ++detail)
      add(PrimitiveMeshes::MeshFor(shape, detail), [&] { AddRound(vertices, shape, detail); });
  return vertices;
}

std::vector<PrimitiveVertex> WithFaceNormals(const std::vector<Vec3>& triangles) {
  std::vector<PrimitiveVertex> out;
  out.reserve(triangles.size());
  // Corners go out one for one and in order, so the ranges measured on the bare triangles still
  // hold for the result.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    Vec3 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    Vec3 normal = Vec3::Cross(b - a, c - a);
    // A degenerate triangle (a cone's tip) still gets a usable normal.
    normal = normal.Length() > 1e-6f ? normal.Normalized() : Vec3::Up();
    for (Vec3 corner : {a, b, c}) out.push_back({corner, normal});
  }
  return out;
}

// The indices count from the start of the whole vertex list, not from the shape's first vertex, so
// a draw needs no base vertex. Being 16-bit, they limit all the shapes together to 65536 vertices.
IndexedPrimitives IndexPrimitives(const std::vector<PrimitiveVertex>& corners, const PrimitiveRanges& ranges) {
  IndexedPrimitives out;
  for (size_t shape = 0; shape < ranges.size(); ++shape) {
    const MeshRange range = ranges[shape];
    // Shared corners are looked for within the shape only: a shape is a few hundred corners.
    const size_t shapeFirstVertex = out.vertices.size();
    auto indexOf = [&](const PrimitiveVertex& corner) {
      // Place and normal must both match: merging on place alone would give one normal to faces
      // that meet at an edge and spoil the flat look.
      for (size_t v = shapeFirstVertex; v < out.vertices.size(); ++v)
        if (out.vertices[v].position == corner.position && out.vertices[v].normal == corner.normal)
          return static_cast<uint16_t>(v);
      out.vertices.push_back(corner);
      return static_cast<uint16_t>(out.vertices.size() - 1);
    };
    out.ranges[shape].first = static_cast<GLint>(out.indices.size());
    for (GLint i = range.first; i + 2 < range.first + range.count; i += 3) {
      const PrimitiveVertex& a = corners[static_cast<size_t>(i)];
      const PrimitiveVertex& b = corners[static_cast<size_t>(i) + 1];
      const PrimitiveVertex& c = corners[static_cast<size_t>(i) + 2];
      // Tests for coinciding corners before any is indexed, so a dropped triangle leaves no unused
      // vertex behind.
      if (a.position == b.position || b.position == c.position || a.position == c.position) continue;
      for (const PrimitiveVertex* corner : {&a, &b, &c}) out.indices.push_back(indexOf(*corner));
    }
    out.ranges[shape].count = static_cast<GLsizei>(out.indices.size()) - out.ranges[shape].first;
  }
  return out;
}

void PrimitiveMeshes::Create() {
  PrimitiveRanges triangleRanges{};
  // The inner call fills triangleRanges before IndexPrimitives reads it through the same
  // reference.
  const IndexedPrimitives shapes =
      IndexPrimitives(WithFaceNormals(BuildPrimitiveVertices(triangleRanges)), triangleRanges);
  // Kept from the indexed result: the triangle ranges count corners and would not fit the index
  // buffer.
  ranges_ = shapes.ranges;
  const std::vector<PrimitiveVertex>& vertices = shapes.vertices;
  vertexArray_ = MakeVertexArray();
  buffer_ = MakeBuffer();
  indices_ = MakeBuffer();
  // Bound before the index buffer because a vertex array remembers its element buffer binding. The
  // plain array buffer is remembered only through glVertexAttribPointer, which must therefore come
  // after that buffer is bound.
  glBindVertexArray(vertexArray_.Get());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shapes.indices.size() * sizeof(uint16_t)),
               shapes.indices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.Get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PrimitiveVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // Sets up the position alone; the stride steps over the normal, and the null offset relies on
  // position being the first field.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveVertex), nullptr);
  glBindVertexArray(0);
}

}  // namespace render
