#pragma once
// The see-through buses of runs raced against. Each is an object of another engine (a ghost
// run's), handed in by the shell for the frame; its meshes are gathered from its own tree every
// frame into reused arrays (nothing is copied of the tree, nothing allocated once they have
// grown), then drawn after the opaque world and the sky: tinted, translucent, unlit by lamps and
// casting no shadow. Its nearest faces alone show (a pass of depth first), so the seats and
// wheels inside do not pile up into a smudge, and it fades where the eye comes close to it and
// while it overlaps the player's own bus, so it never hides the bus the player drives.

#include <functional>
#include <span>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/MeshRenderer.h"
#include "render/Frustum.h"
#include "render/InstanceBatch.h"
#include "render/Matrix4.h"
#include "render/PartPose.h"

namespace render {

/// The roots of the ghosts' buses for one frame (objects of their own engines), valid for the call.
using GhostBuses = std::span<const engine::Object* const>;

/// The ghost's fragment shader, for the world's vertex shader: lit as the world is, tinted by
/// `uTint` (rgb, how much of it) and translucent by `uOpacity`, fading out close to the eye.
extern const char* const kGhostFragmentShader;

class GhostDraws {
 public:
  /// How the ghost looks: the tint mixed into its own colours, and its opacity away from everything.
  static constexpr engine::Color kTint{0.55f, 0.85f, 1.0f, 0.5f};  ///< rgb, then how much of it
  static constexpr float kOpacity = 0.5f;
  /// The ghost's mark on the minimap (a bus's outline, not the player's arrow).
  static constexpr engine::Color kMarkColor{0.45f, 0.9f, 1.0f, 1};

  struct Mesh {
    Matrix4 model;
    engine::Vec3 scale;
    const engine::MeshRenderer* renderer;
  };
  /// One ghost: where its bus stands and which of the meshes are its.
  struct Mark {
    engine::Vec3 position;
    float headingDegrees;
    size_t first = 0, count = 0;
  };

  /// Makes room for what a few ghosts' buses hold.
  void Reserve();
  /// Gathers the meshes of every ghost's bus (but the inside of its cab) and its place on the map.
  void Collect(GhostBuses buses, float seconds);
  const std::vector<Mesh>& Meshes() const { return meshes_; }
  const std::vector<Mark>& Marks() const { return marks_; }
  /// How much of the ghost's opacity shows beside the player's bus at `player`: little while the
  /// two overlap (both parked at the start, or the player right on the ghost's line).
  static float OpacityBeside(engine::Vec3 ghost, engine::Vec3 player);

  /// Draws the gathered ghosts into the bound target through `batch` (which it clears), seen
  /// through `viewProjection` from `eye`, the player's bus at `player` when one drives.
  /// `useProgram` readies the world's program for the ghost with the opacity to draw at.
  void Draw(InstanceBatch& batch, const Matrix4& viewProjection, engine::Vec3 eye, const engine::Vec3* player,
            const std::function<void(float opacity)>& useProgram);

 private:
  void Visit(const engine::Object& object, const Matrix4& parent, PartDrivers drivers, unsigned layer);

  std::vector<Mesh> meshes_;
  std::vector<Mark> marks_;
};

}  // namespace render
