#include "render/GhostDraws.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderLayer.h"

namespace render {

namespace {

using engine::Vec3;

constexpr size_t kReservedMeshes = 512;  ///< a bus with its driver and passengers, with room to spare
constexpr size_t kReservedGhosts = 4;
/// Round a bus's root, what the view must reach for any of it to show (units).
constexpr float kBusReach = 12;
/// Between these distances of the two buses' roots (units) the ghost comes up from its faintest
/// to its full opacity: at the start both stand parked on the same spot.
constexpr float kOverlapNear = 1.5f, kOverlapFar = 5;
constexpr float kFaintestBeside = 0.25f;  ///< of the full opacity, while the two overlap

}  // namespace

// It fades out over the last few units before the eye, so a camera inside it (the driver's seat
// on the ghost's line) looks out.
const char* const kGhostFragmentShader = R"(#version 330 core
in vec3 vWorld;
in float vFog;
flat in vec4 vColor;
flat in vec3 vLight;
uniform vec3 uEye;
uniform vec4 uFog;
uniform vec4 uTint;  // rgb, how much of it
uniform float uOpacity;
out vec4 fragColor;
void main() {
  vec3 lit = mix(vColor.rgb * vLight, uTint.rgb, uTint.a);
  float nearEye = clamp((length(uEye - vWorld) - 1.5) / 3.0, 0.0, 1.0);
  fragColor = vec4(mix(lit, uFog.rgb, vFog), uOpacity * nearEye);
}
)";

void GhostDraws::Reserve() {
  meshes_.reserve(kReservedMeshes);
  marks_.reserve(kReservedGhosts);
}

void GhostDraws::Collect(GhostBuses buses, float seconds) {
  meshes_.clear();
  marks_.clear();
  for (const engine::Object* bus : buses) {
    if (!bus || !bus->ActiveInHierarchy()) continue;
    // The bus's root is posed from its parents' world pose: the part motions it carries are its own.
    const engine::Transform* above = bus->GetTransform().Parent();
    const Matrix4 parent =
        above ? Matrix4::Pose(above->Position(), above->Rotation(), above->LossyScale()) : Matrix4::Identity();
    PartDrivers drivers;
    drivers.seconds = seconds;
    const size_t first = meshes_.size();
    Visit(*bus, parent, drivers, engine::layer::kWorld);
    const engine::Transform& pose = bus->GetTransform();
    marks_.push_back({pose.Position(), pose.EulerAngles().y, first, meshes_.size() - first});
  }
}

void GhostDraws::Visit(const engine::Object& object, const Matrix4& parent, PartDrivers drivers, unsigned layer) {
  if (!object.ActiveInHierarchy()) return;
  if (const auto* marked = object.GetComponent<engine::RenderLayer>(); marked && marked->Running())
    layer = marked->layer;
  // The inside of the ghost's cab is nobody's view: only its outside shows.
  if (layer == engine::layer::kCockpit) return;
  drivers = DriversBelow(object, drivers);
  Matrix4 local;
  if (!PosePart(object, drivers, local)) return;
  const Matrix4 world = parent * local;
  for (const auto& component : object.Components())
    if (const auto* mesh = dynamic_cast<const engine::MeshRenderer*>(component.get()); mesh && mesh->Running()) {
      const MeshPose at = PlaceMesh(*mesh, world, object.GetTransform().LossyScale());
      meshes_.push_back({at.model, at.scale, mesh});
    }
  for (const auto& child : object.Children()) Visit(*child, world, drivers, layer);
}

float GhostDraws::OpacityBeside(Vec3 ghost, Vec3 player) {
  const float apart = Vec3{ghost.x - player.x, 0, ghost.z - player.z}.Length();
  const float t = std::clamp((apart - kOverlapNear) / (kOverlapFar - kOverlapNear), 0.0f, 1.0f);
  return kFaintestBeside + (1 - kFaintestBeside) * t * t * (3 - 2 * t);
}

void GhostDraws::Draw(InstanceBatch& batch, const Matrix4& viewProjection, Vec3 eye, const Vec3* player,
                      const std::function<void(float opacity)>& useProgram) {
  const Frustum frustum(viewProjection);
  for (const Mark& ghost : marks_) {
    if (ghost.count == 0 || !frustum.MaySee(ghost.position, kBusReach)) continue;
    batch.Clear();
    for (size_t i = ghost.first; i < ghost.first + ghost.count; ++i) {
      const Mesh& mesh = meshes_[i];
      const engine::Material& material = mesh.renderer->material;
      const Vec3 centre{mesh.model.At(0, 3), mesh.model.At(1, 3), mesh.model.At(2, 3)};
      batch.Add(static_cast<size_t>(mesh.renderer->shape),
                {mesh.model,
                 {material.color.r, material.color.g, material.color.b, static_cast<float>(material.pattern)},
                 {mesh.scale.x, mesh.scale.y, mesh.scale.z, 0},
                 {0, 0, 0, (centre - eye).Length()}},
                false);
    }
    batch.Upload();
    const float opacity = kOpacity * (player ? OpacityBeside(ghost.position, *player) : 1);
    useProgram(opacity);
    auto sameProgram = [](size_t, size_t) {};
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // Its nearest faces into the depth buffer first, then their colour over the world.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    batch.Draw(false, true, sameProgram);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    // The picture's own alpha stays whole: a browser's canvas would let the page show through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    batch.Draw(false, true, sameProgram);
    glDisable(GL_BLEND);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
  }
}

}  // namespace render
