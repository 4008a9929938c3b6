#include "render/PrimitiveMeshes.h"

#include <cmath>

namespace render {

namespace {

using engine::Vec3;
constexpr float kPi = 3.14159265f;
constexpr int kRoundSegments = 12;

void Quad(std::vector<Vec3>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d) { out.insert(out.end(), {a, b, c, a, c, d}); }

void AddBox(std::vector<Vec3>& out) {
  const float h = 0.5f;
  Vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}};
  Quad(out, p[3], p[2], p[1], p[0]);
  Quad(out, p[6], p[7], p[4], p[5]);
  Quad(out, p[7], p[3], p[0], p[4]);
  Quad(out, p[2], p[6], p[5], p[1]);
  Quad(out, p[7], p[6], p[2], p[3]);
  Quad(out, p[0], p[1], p[5], p[4]);
}

Vec3 Ring(int index, float radius, float y) {
  float angle = 2 * kPi * static_cast<float>(index) / kRoundSegments;
  return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

void AddCylinder(std::vector<Vec3>& out, float topRadius) {
  for (int i = 0; i < kRoundSegments; ++i) {
    Vec3 b0 = Ring(i, 0.5f, -0.5f), b1 = Ring(i + 1, 0.5f, -0.5f);
    Vec3 t0 = Ring(i, topRadius, 0.5f), t1 = Ring(i + 1, topRadius, 0.5f);
    out.insert(out.end(), {b0, t0, t1, b0, t1, b1});
    out.insert(out.end(), {Vec3{0, -0.5f, 0}, b0, b1});
    if (topRadius > 0) out.insert(out.end(), {Vec3{0, 0.5f, 0}, t1, t0});
  }
}

void AddSphere(std::vector<Vec3>& out) {
  const int stacks = 8;
  auto point = [](int stack, int slice) {
    float polar = kPi * static_cast<float>(stack) / stacks;
    float azimuth = 2 * kPi * static_cast<float>(slice) / kRoundSegments;
    return Vec3{0.5f * std::sin(polar) * std::cos(azimuth), 0.5f * std::cos(polar),
                0.5f * std::sin(polar) * std::sin(azimuth)};
  };
  for (int stack = 0; stack < stacks; ++stack)
    for (int slice = 0; slice < kRoundSegments; ++slice)
      Quad(out, point(stack, slice), point(stack, slice + 1), point(stack + 1, slice + 1), point(stack + 1, slice));
}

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
  for (int i = 0; i < kRoundSegments; ++i)
    out.insert(out.end(), {Vec3{0, 0, 0}, Ring(i + 1, 0.5f, 0), Ring(i, 0.5f, 0)});
}

}  // namespace

std::vector<Vec3> BuildPrimitiveVertices(std::array<MeshRange, 8>& ranges) {
  std::vector<Vec3> vertices;
  auto add = [&](size_t index, auto build) {
    ranges[index].first = static_cast<GLint>(vertices.size());
    build();
    ranges[index].count = static_cast<GLsizei>(vertices.size()) - ranges[index].first;
  };
  add(static_cast<size_t>(engine::MeshShape::Box), [&] { AddBox(vertices); });
  add(static_cast<size_t>(engine::MeshShape::Cylinder), [&] { AddCylinder(vertices, 0.5f); });
  add(static_cast<size_t>(engine::MeshShape::Sphere), [&] { AddSphere(vertices); });
  add(static_cast<size_t>(engine::MeshShape::Cone), [&] { AddCylinder(vertices, 0); });
  add(static_cast<size_t>(engine::MeshShape::Plane), [&] { AddPlane(vertices); });
  add(static_cast<size_t>(engine::MeshShape::Wedge), [&] { AddWedge(vertices); });
  add(PrimitiveMeshes::kArrow, [&] { AddArrow(vertices); });
  add(PrimitiveMeshes::kDisc, [&] { AddDisc(vertices); });
  return vertices;
}

std::vector<PrimitiveVertex> WithFaceNormals(const std::vector<Vec3>& triangles) {
  std::vector<PrimitiveVertex> out;
  out.reserve(triangles.size());
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    Vec3 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    Vec3 normal = Vec3::Cross(b - a, c - a);
    // A degenerate triangle (a cone's tip) still gets a usable normal.
    normal = normal.Length() > 1e-6f ? normal.Normalized() : Vec3::Up();
    for (Vec3 corner : {a, b, c}) out.push_back({corner, normal});
  }
  return out;
}

void PrimitiveMeshes::Create() {
  std::vector<PrimitiveVertex> vertices = WithFaceNormals(BuildPrimitiveVertices(ranges_));
  vertexArray_ = MakeVertexArray();
  buffer_ = MakeBuffer();
  glBindVertexArray(vertexArray_.Get());
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.Get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PrimitiveVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveVertex), nullptr);
  glBindVertexArray(0);
}

}  // namespace render
