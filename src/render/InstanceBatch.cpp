/*
 * Groups mesh instances by pattern, variant and shape, and draws each group's shape with one
 * instanced call. Add puts instances into buckets, Upload joins the buckets into one stream and
 * sends it to the GPU, and Draw walks the buckets and points the attributes at each one's part of
 * that stream. A view therefore goes Clear, Add, Upload, Draw. Draw takes its counts from the
 * buckets, not the stream, so an Add without another Upload would make it read the wrong
 * instances.
 */
#include "render/InstanceBatch.h"

#include <algorithm>
#include <cstddef>

namespace render {

namespace {

constexpr GLuint kModelLocation = 1;  ///< a mat4 takes locations 1..4
constexpr GLuint kColorLocation = 5;
constexpr GLuint kScaleLocation = 6;
constexpr GLuint kOffsetLocation = 7;
constexpr GLuint kNormalLocation = 8;
constexpr GLuint kPieceCentreLocation = 9;
constexpr size_t kReserved = 8192;          ///< the whole stream
constexpr size_t kReservedPerBucket = 256;  ///< buckets grow once to what a level needs, then keep it

void* At(size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

void InstanceBatch::Create(const PrimitiveMeshes& meshes) {
  // Only the pointer is kept, and drawing reads index ranges through it, so the meshes must
  // outlive the batch.
  meshes_ = &meshes;
  vertexArray_ = MakeVertexArray();
  instances_ = MakeBuffer();
  glBindVertexArray(vertexArray_.Get());
  // The vertex array records this index buffer, so DrawGroup need not bind it again. Attribute
  // pointers record whichever array buffer is bound when they are set, so the mesh's attributes
  // are set before the instance buffer is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshes.IndexBuffer());
  glBindBuffer(GL_ARRAY_BUFFER, meshes.Buffer());
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveVertex), nullptr);
  glEnableVertexAttribArray(kNormalLocation);
  glVertexAttribPointer(kNormalLocation, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveVertex),
                        At(offsetof(PrimitiveVertex, normal)));
  glBindBuffer(GL_ARRAY_BUFFER, instances_.Get());
  for (GLuint location : {kModelLocation, kModelLocation + 1, kModelLocation + 2, kModelLocation + 3, kColorLocation,
                          kScaleLocation, kOffsetLocation, kPieceCentreLocation}) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
  PointInstancesAt(0);
  glBindVertexArray(0);
  ForEachBucket([](Bucket& bucket) {
    bucket.casters.reserve(kReservedPerBucket);
    bucket.others.reserve(kReservedPerBucket);
  });
  stream_.reserve(kReserved * 2);
}

// Moves the start of the instance data by rewriting the attribute offsets, since neither core
// OpenGL 3.3 nor WebGL 2 has a base instance in its draw calls. The vertex array and the instance
// buffer must be bound. A matrix column is 16 bytes, so column 2 goes to location 3, 32 bytes into
// the model.
void InstanceBatch::PointInstancesAt(size_t first) {
  size_t base = first * sizeof(MeshInstance);
  for (GLuint column = 0; column < 4; ++column)
    glVertexAttribPointer(kModelLocation + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          At(base + offsetof(MeshInstance, model) + column * 4 * sizeof(float)));
  glVertexAttribPointer(kColorLocation, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                        At(base + offsetof(MeshInstance, colorAndPattern)));
  glVertexAttribPointer(kScaleLocation, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                        At(base + offsetof(MeshInstance, scale)));
  glVertexAttribPointer(kOffsetLocation, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                        At(base + offsetof(MeshInstance, offset)));
  glVertexAttribPointer(kPieceCentreLocation, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                        At(base + offsetof(MeshInstance, pieceCentre)));
}

void InstanceBatch::Clear() {
  ForEachBucket([](Bucket& bucket) {
    bucket.casters.clear();
    bucket.others.clear();
  });
  stream_.clear();
}

void InstanceBatch::Add(size_t shape, const MeshInstance& instance, bool castsShadow, bool fogPerPixel) {
  // The pattern travels as a float; adding 0.5 rounds it to the nearest whole number, so 2.9999
  // gives 3, not 2. An instance whose shape or pattern is out of range is dropped without notice.
  const auto pattern = static_cast<size_t>(instance.colorAndPattern[3] + 0.5f);
  if (shape >= kShapes || pattern >= kPatterns) return;
  const size_t variant = (instance.offset[2] != 0 ? kLampsLit : 0) | (fogPerPixel ? kFogPerPixel : 0);
  Bucket& bucket = buckets_[pattern][variant][shape];
  (castsShadow ? bucket.casters : bucket.others).push_back(instance);
}

void InstanceBatch::Upload() {
  // Casters first within each shape, so the shadow pass draws a prefix of the same range; near
  // before far, so the depth test turns away hidden pixels before they are shaded.
  auto nearFirst = [](const MeshInstance& a, const MeshInstance& b) { return a.offset[3] < b.offset[3]; };
  ForEachBucket([this, nearFirst](Bucket& bucket) {
    std::sort(bucket.casters.begin(), bucket.casters.end(), nearFirst);
    std::sort(bucket.others.begin(), bucket.others.end(), nearFirst);
    // With 5 instances already in the stream, 3 casters and 2 others take places 5..9, and a
    // shadow pass draws 5..7.
    bucket.first = stream_.size();
    stream_.insert(stream_.end(), bucket.casters.begin(), bucket.casters.end());
    stream_.insert(stream_.end(), bucket.others.begin(), bucket.others.end());
  });
  glBindBuffer(GL_ARRAY_BUFFER, instances_.Get());
  // A fresh store each time, so the driver need not wait for the last view's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream_.size() * sizeof(MeshInstance)), stream_.data(),
               GL_STREAM_DRAW);
}

void InstanceBatch::Draw(bool shadowCastersOnly, bool cullBackFaces, const PatternUser& usePattern) {
  for (size_t pattern : order_) {
    if (pattern >= kPatterns) continue;
    for (size_t variant = 0; variant < kVariants; ++variant)
      DrawGroup(pattern, variant, shadowCastersOnly, cullBackFaces, usePattern);
  }
  glDisable(GL_CULL_FACE);
}

void InstanceBatch::DrawGroup(size_t pattern, size_t variant, bool shadowCastersOnly, bool cullBackFaces,
                              const PatternUser& usePattern) {
  bool announced = false;
  for (size_t shape = 0; shape < kShapes; ++shape) {
    const Bucket& bucket = buckets_[pattern][variant][shape];
    size_t count = bucket.casters.size() + (shadowCastersOnly ? 0 : bucket.others.size());
    if (count == 0) continue;
    if (!announced) {
      // Called at the first shape with something to draw, so an empty group costs no program
      // change. The vertex array and buffer are bound after it, so the callback may bind others.
      if (usePattern) usePattern(pattern, variant);
      glBindVertexArray(vertexArray_.Get());
      glBindBuffer(GL_ARRAY_BUFFER, instances_.Get());
      announced = true;
    }
    PointInstancesAt(bucket.first);
    if (cullBackFaces && shape != PrimitiveMeshes::kArrow)
      glEnable(GL_CULL_FACE);
    else
      glDisable(GL_CULL_FACE);
    MeshRange range = meshes_->Range(shape);
    triangles_ += static_cast<size_t>(range.count / 3) * count;
    // The offset is in bytes: a range starting at index 36 lies 72 bytes in.
    glDrawElementsInstanced(GL_TRIANGLES, range.count, GL_UNSIGNED_SHORT,
                            At(static_cast<size_t>(range.first) * sizeof(uint16_t)), static_cast<GLsizei>(count));
    if (flushEachDraw_) glFlush();
  }
}

}  // namespace render
