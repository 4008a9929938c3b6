#pragma once
// Draws the 3D world of the running scene: every running mesh and sprite renderer, flat-shaded
// under one sun, with shadows flattened onto the ground, fog into the mode's sky colour, seen
// from the running camera of highest depth; a map camera draws the same world top-down.

#include <string>
#include <vector>

#include "desktop/Frustum.h"
#include "desktop/GlResources.h"
#include "desktop/InstanceBatch.h"
#include "desktop/Matrix4.h"
#include "desktop/PrimitiveMeshes.h"
#include "desktop/ShadowFootprints.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace engine {
class VehicleController;
}

namespace desktop {

struct Viewport {
  int x = 0, y = 0, width = 1, height = 1;  ///< GL pixels, origin bottom-left
};

class WorldRenderer {
 public:
  /// Builds shaders and meshes; false (with the reason) when the context cannot.
  bool Create(std::string& error);

  /// Gathers what is drawn this frame and the cameras; call once per frame before drawing.
  void Collect(const engine::Engine& engine);
  engine::Color SkyColor(const engine::Engine& engine) const;
  /// The main view (cleared to the sky colour) into `viewport`.
  void DrawMain(const engine::Engine& engine, Viewport viewport);
  /// The map camera's top-down view, when one runs.
  void DrawMap(const engine::Engine& engine, Viewport viewport);
  bool HasMap() const { return mapCamera_ != nullptr; }
  const engine::Camera* MainCamera() const { return mainCamera_; }
  size_t DrawCount() const { return meshes_.size() + sprites_.size(); }
  /// Meshes and sprites that passed the last view's culling.
  size_t DrawnCount() const { return batch_.Count(); }

 public:
  struct MeshDraw {
    Matrix4 model;
    engine::Vec3 scale;
    const engine::MeshRenderer* renderer;
  };

 private:
  struct SpriteDraw {
    Matrix4 model;
    const engine::SpriteRenderer* renderer;
  };

  void Visit(const engine::Object& object, const Matrix4& parent, float seconds);
  void ConsiderCamera(const engine::Object& object);
  /// Queues what the view may see into the batch, and the footprints of boxes' shadows.
  void Gather(const Frustum& frustum, engine::Vec3 eye, bool shadows);
  void DrawWorld(const Matrix4& viewProjection, engine::Vec3 eye, engine::Color sky, bool shadows);
  void DrawShadows(const Matrix4& viewProjection, engine::Vec3 light);
  void ConsiderVehicle(const engine::Object& object);
  void DrawBusMarker(float mapHalfSize);

  GlProgram program_;
  PrimitiveMeshes meshes3d_;
  InstanceBatch batch_;
  ShadowFootprints footprints_;
  struct Uniforms {
    GLint viewProjection, flatten, light, eye, fog, shadow;
  } uniforms_{};
  std::vector<MeshDraw> meshes_;
  std::vector<SpriteDraw> sprites_;
  const engine::Camera* mainCamera_ = nullptr;
  const engine::Camera* mapCamera_ = nullptr;
  const engine::VehicleController* vehicle_ = nullptr;
  float seconds_ = 0;
};

/// Index of the procedural pattern a material names (0: plain).
int PatternIndex(const std::string& texture);

}  // namespace desktop
