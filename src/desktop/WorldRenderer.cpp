#include "desktop/WorldRenderer.h"

#include <cmath>
#include <string_view>

#include "desktop/ShaderProgram.h"
#include "platform/anim/Animator.h"
#include "platform/render/Material.h"
#include "platform/vehicle/VehicleController.h"

namespace desktop {

namespace {

using engine::Vec3;

constexpr Vec3 kSunTravel{-0.35f, -1.0f, 0.45f};  ///< direction the sunlight travels
constexpr float kShadowHeight = 0.22f;            ///< just above the pavements, the highest ground
constexpr engine::Color kShadowColor{0, 0, 0, 0.32f};
constexpr float kFogDistance = 600;  ///< where the world has faded wholly into the sky
constexpr float kFarPlane = kFogDistance + 20;
constexpr float kLowestShadowCaster = 0.3f;  ///< units tall
constexpr engine::Color kDefaultSky{0.55f, 0.75f, 0.95f, 1};

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in mat4 aModel;
layout(location = 5) in vec4 aColor;
layout(location = 6) in vec4 aScale;
layout(location = 7) in vec4 aOffset;
layout(location = 8) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform mat4 uFlatten;
uniform vec3 uLight;
uniform vec3 uEye;
out vec3 vWorld;
out vec3 vLocal;
flat out vec4 vColor;
flat out vec3 vScale;
flat out vec2 vOffset;
flat out float vSun;
void main() {
  vec4 world = uFlatten * (aModel * vec4(aPosition, 1.0));
  vWorld = world.xyz;
  vLocal = aPosition * aScale.xyz;
  // Normals go through the inverse transpose of rotation times scale: the rotation over scale squared.
  mat3 axes = mat3(aModel);
  vec3 squared = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]));
  vec3 normal = normalize(axes * (aNormal / max(squared, vec3(1e-8))));
  if (dot(normal, uEye - world.xyz) < 0.0) normal = -normal;
  vSun = max(dot(normal, -uLight), 0.0);
  vColor = aColor;
  vScale = aScale.xyz;
  vOffset = aOffset.xy;
  gl_Position = uViewProjection * world;
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vLocal;
flat in vec4 vColor;
flat in vec3 vScale;
flat in vec2 vOffset;
flat in float vSun;
uniform vec3 uEye;
uniform vec4 uFog;
uniform int uShadow;
out vec4 fragColor;

vec3 Pattern(vec3 base) {
  int pattern = int(vColor.a + 0.5);
  if (pattern == 1) {  // water: soft moving stripes
    float wave = sin((vLocal.x + vLocal.z) * 0.8 + vOffset.x * 12.0) * sin(vLocal.z * 0.5 - vOffset.y * 9.0);
    return base * (0.9 + 0.15 * wave) + vec3(0.08) * step(0.85, wave);
  }
  if (pattern == 2) {  // road: dashed centre line along the long side, darker kerbs
    bool alongZ = vScale.z >= vScale.x;
    float across = alongZ ? vLocal.x : vLocal.z;
    float along = alongZ ? vLocal.z : vLocal.x;
    float halfWidth = 0.5 * (alongZ ? vScale.x : vScale.z);
    if (abs(across) < 0.12 && fract(along / 6.0) < 0.5) return vec3(0.95, 0.9, 0.6);
    if (abs(across) > halfWidth - 0.35) return base * 0.7;
    return base;
  }
  if (pattern == 3) {  // grass: a faint patchwork
    vec2 cell = floor(vWorld.xz / 4.0);
    float shade = fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
    return base * (0.93 + 0.1 * shade);
  }
  return base;
}

void main() {
  if (uShadow == 1) {
    fragColor = vec4(0.0, 0.0, 0.0, 0.32);  // kShadowColor
    return;
  }
  vec3 toEye = uEye - vWorld;
  vec3 lit = Pattern(vColor.rgb) * (0.5 + 0.55 * vSun);
  float fog = clamp((length(toEye) - uFog.a * 0.35) / (uFog.a * 0.65), 0.0, 1.0);
  fragColor = vec4(mix(lit, uFog.rgb, fog * fog), 1.0);
}
)";

/// How a walker or a door looks under its animator parameters: walking bobs, sitting sinks,
/// an open door folds away.
Matrix4 AnimatedPose(const engine::Object& object, float seconds) {
  const engine::Transform& transform = object.GetTransform();
  Vec3 position = transform.LocalPosition();
  Vec3 scale = transform.LocalScale();
  engine::Quat rotation = transform.LocalRotation();
  if (const auto* animator = object.GetComponent<engine::Animator>(); animator && animator->Running()) {
    if (animator->GetBool("door_open")) scale.x *= 0.15f;
    if (animator->GetBool("walk")) {
      float speed = animator->GetFloat("speed");
      float pace = 9.0f * (speed > 0.1f ? speed : 1.0f);
      position.y += 0.07f * std::fabs(std::sin(seconds * pace));
      rotation = rotation * engine::Quat::Euler(0, 0, 4.0f * std::sin(seconds * pace));
    }
    if (animator->GetBool("sitt")) position.y -= 0.3f;
  }
  return Matrix4::Pose(position, rotation, scale);
}

Vec3 Centre(const Matrix4& model) { return {model.At(0, 3), model.At(1, 3), model.At(2, 3)}; }

/// The sphere round a unit primitive (-0.5..0.5 on each axis) under the model's scale.
float BoundingRadius(const Matrix4& model) {
  float squared = 0;
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < 3; ++row) squared += model.At(row, column) * model.At(row, column);
  return 0.5f * std::sqrt(squared);
}

/// Slabs lying on the ground (roads, pavements) would cast a shadow no one sees over their whole
/// footprint: a pass over half the screen for nothing.
bool CastsShadow(const WorldRenderer::MeshDraw& draw) {
  if (!draw.renderer->castShadows || draw.renderer->shape == engine::MeshShape::Plane) return false;
  const Matrix4& m = draw.model;
  float height = std::sqrt(m.At(0, 1) * m.At(0, 1) + m.At(1, 1) * m.At(1, 1) + m.At(2, 1) * m.At(2, 1));
  return height >= kLowestShadowCaster;
}

float SpriteTurnDegrees(std::string_view sprite) {
  if (sprite.find("down") != std::string_view::npos) return 180;
  if (sprite.find("left") != std::string_view::npos) return 90;
  if (sprite.find("right") != std::string_view::npos) return -90;
  return 0;
}

}  // namespace

int PatternIndex(const std::string& texture) {
  if (texture == "water") return 1;
  if (texture == "road") return 2;
  if (texture == "grass") return 3;
  return 0;
}

bool WorldRenderer::Create(std::string& error) {
  program_ = BuildShaderProgram(kVertexShader, kFragmentShader, error);
  if (!program_) return false;
  GLuint p = program_.Get();
  uniforms_ = {glGetUniformLocation(p, "uViewProjection"),
               glGetUniformLocation(p, "uFlatten"),
               glGetUniformLocation(p, "uLight"),
               glGetUniformLocation(p, "uEye"),
               glGetUniformLocation(p, "uFog"),
               glGetUniformLocation(p, "uShadow")};
  if (!footprints_.Create(error)) return false;
  meshes3d_.Create();
  batch_.Create(meshes3d_);
  meshes_.reserve(4096);
  sprites_.reserve(64);
  return true;
}

void WorldRenderer::Collect(const engine::Engine& engine) {
  meshes_.clear();
  sprites_.clear();
  mainCamera_ = nullptr;
  mapCamera_ = nullptr;
  vehicle_ = nullptr;
  seconds_ = static_cast<float>(engine.RealTime());
  Matrix4 root;
  for (const auto& object : engine.SceneRoots()) Visit(*object, root, seconds_);
  for (const auto& object : engine.KeptRoots()) Visit(*object, root, seconds_);
}

void WorldRenderer::Visit(const engine::Object& object, const Matrix4& parent, float seconds) {
  if (!object.ActiveInHierarchy()) return;
  Matrix4 world = parent * AnimatedPose(object, seconds);
  for (const auto& component : object.Components()) {
    if (!component->Running()) continue;
    if (const auto* mesh = dynamic_cast<const engine::MeshRenderer*>(component.get()))
      meshes_.push_back({world, object.GetTransform().LossyScale(), mesh});
    else if (const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(component.get()))
      sprites_.push_back({world, sprite});
  }
  ConsiderCamera(object);
  ConsiderVehicle(object);
  for (const auto& child : object.Children()) Visit(*child, world, seconds);
}

void WorldRenderer::ConsiderCamera(const engine::Object& object) {
  const auto* camera = object.GetComponent<engine::Camera>();
  if (!camera || !camera->Running()) return;
  const engine::Camera*& slot = camera->isMap ? mapCamera_ : mainCamera_;
  if (!slot || camera->depth > slot->depth) slot = camera;
}

void WorldRenderer::ConsiderVehicle(const engine::Object& object) {
  // The bus the player drives, else the first one that runs (the driver still on foot).
  const auto* vehicle = object.GetComponent<engine::VehicleController>();
  if (!vehicle || !vehicle->Running()) return;
  if (!vehicle_ || (vehicle->canControl && !vehicle_->canControl)) vehicle_ = vehicle;
}

engine::Color WorldRenderer::SkyColor(const engine::Engine& engine) const {
  const engine::Material* sky = engine.Skybox();
  return sky ? sky->color : kDefaultSky;
}

void WorldRenderer::DrawMain(const engine::Engine& engine, Viewport viewport) {
  engine::Color sky = SkyColor(engine);
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  glClearColor(sky.r, sky.g, sky.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if (!mainCamera_) return;
  const engine::Transform& eye = mainCamera_->GetTransform();
  float aspect = static_cast<float>(viewport.width) / static_cast<float>(viewport.height > 0 ? viewport.height : 1);
  Matrix4 projection = Matrix4::Perspective(mainCamera_->fieldOfView, aspect, 0.3f, kFarPlane);
  DrawWorld(projection * Matrix4::View(eye.Position(), eye.Rotation()), eye.Position(), sky, true);
}

void WorldRenderer::DrawMap(const engine::Engine& engine, Viewport viewport) {
  if (!mapCamera_) return;
  engine::Color sky = SkyColor(engine);
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
  glClearColor(sky.r * 0.8f, sky.g * 0.8f, sky.b * 0.8f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  const engine::Transform& at = mapCamera_->GetTransform();
  Vec3 position = at.Position();
  position.y = 400;
  engine::Quat down = engine::Quat::Euler(90, at.EulerAngles().y, 0);
  float half = mapCamera_->mapHalfSize > 1 ? mapCamera_->mapHalfSize : 60;
  float aspect = static_cast<float>(viewport.width) / static_cast<float>(viewport.height > 0 ? viewport.height : 1);
  Matrix4 projection = Matrix4::Orthographic(half * aspect, half, 1, 800);
  engine::Color flat{sky.r, sky.g, sky.b, 4000};  // no fog on the map
  Matrix4 viewProjection = projection * Matrix4::View(position, down);
  DrawWorld(viewProjection, position, flat, false);
  DrawBusMarker(half);
  glDisable(GL_SCISSOR_TEST);
}

void WorldRenderer::Gather(const Frustum& frustum, Vec3 eye, bool shadows) {
  batch_.Clear();
  footprints_.Clear();
  Vec3 light = kSunTravel.Normalized();
  for (const MeshDraw& draw : meshes_) {
    if (!frustum.MaySee(Centre(draw.model), BoundingRadius(draw.model))) continue;
    const engine::Material& material = draw.renderer->material;
    MeshInstance instance{
        draw.model,
        {material.color.r, material.color.g, material.color.b, static_cast<float>(PatternIndex(material.texture))},
        {draw.scale.x, draw.scale.y, draw.scale.z, 0},
        {material.textureOffset.x, material.textureOffset.y, 0, 0}};
    instance.offset[3] = (Centre(draw.model) - eye).Length();
    bool castsShadow = shadows && CastsShadow(draw);
    bool box = draw.renderer->shape == engine::MeshShape::Box;
    if (castsShadow && box) footprints_.AddBox(draw.model, light, kShadowHeight);
    batch_.Add(static_cast<size_t>(draw.renderer->shape), instance, castsShadow && !box);
  }
  for (const SpriteDraw& draw : sprites_) {
    Matrix4 model = draw.model *
                    Matrix4::Pose({}, engine::Quat::Euler(0, 0, SpriteTurnDegrees(draw.renderer->sprite)), Vec3::One());
    if (!frustum.MaySee(Centre(model), BoundingRadius(model))) continue;
    engine::Color c = draw.renderer->color;
    batch_.Add(PrimitiveMeshes::kArrow, {model, {c.r, c.g, c.b, 0}, {1, 1, 1, 0}, {0, 0, 0, 0}}, false);
  }
  batch_.Upload();
}

void WorldRenderer::DrawWorld(const Matrix4& viewProjection, Vec3 eye, engine::Color sky, bool shadows) {
  Gather(Frustum(viewProjection), eye, shadows);
  glUseProgram(program_.Get());
  glEnable(GL_DEPTH_TEST);
  // Faces outward by the right-hand rule wind clockwise through the left-handed view.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glUniformMatrix4fv(uniforms_.viewProjection, 1, GL_FALSE, viewProjection.Data());
  glUniformMatrix4fv(uniforms_.flatten, 1, GL_FALSE, Matrix4::Identity().Data());
  Vec3 light = kSunTravel.Normalized();
  glUniform3f(uniforms_.light, light.x, light.y, light.z);
  glUniform3f(uniforms_.eye, eye.x, eye.y, eye.z);
  glUniform4f(uniforms_.fog, sky.r, sky.g, sky.b, sky.a > 1 ? sky.a : kFogDistance);
  glUniform1i(uniforms_.shadow, 0);
  glDisable(GL_BLEND);
  batch_.Draw(false, true);
  if (shadows) DrawShadows(viewProjection, light);
}

void WorldRenderer::DrawBusMarker(float mapHalfSize) {
  if (!vehicle_) return;
  // An arrow lying flat over the bus, pointing where it heads, drawn over everything on the map.
  const engine::Transform& bus = vehicle_->GetTransform();
  float size = mapHalfSize * 0.16f;
  Vec3 at = bus.Position() + Vec3{0, 40, 0};
  engine::Quat flat = engine::Quat::Euler(90, bus.EulerAngles().y, 0);
  batch_.Clear();
  batch_.Add(PrimitiveMeshes::kDisc,
             {Matrix4::Pose(at, {}, {size * 1.3f, 1, size * 1.3f}), {1, 1, 1, 0}, {1, 1, 1, 0}, {}}, false);
  batch_.Add(PrimitiveMeshes::kArrow,
             {Matrix4::Pose(at + Vec3{0, 1, 0}, flat, {size, size, 1}), {0.95f, 0.2f, 0.15f, 0}, {1, 1, 1, 0}, {}},
             false);
  batch_.Upload();
  glDisable(GL_DEPTH_TEST);
  batch_.Draw(false, false);
  glEnable(GL_DEPTH_TEST);
}

void WorldRenderer::DrawShadows(const Matrix4& viewProjection, Vec3 light) {
  // Boxes by their footprints, other casters flattened onto the ground; the stencil lets each
  // pixel darken only once where shadows overlap.
  glUniform1i(uniforms_.shadow, 1);
  glUniformMatrix4fv(uniforms_.flatten, 1, GL_FALSE, Matrix4::GroundShadow(light, kShadowHeight).Data());
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, 0, 0xff);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  glDepthMask(GL_FALSE);
  batch_.Draw(true, false);
  footprints_.Draw(viewProjection, kShadowColor);
  glDepthMask(GL_TRUE);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
}

}  // namespace desktop
