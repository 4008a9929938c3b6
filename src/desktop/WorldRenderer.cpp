#include "desktop/WorldRenderer.h"

#include <cmath>
#include <string_view>

#include "desktop/ShaderProgram.h"
#include "platform/anim/Animator.h"
#include "platform/render/Material.h"

namespace desktop {

namespace {

using engine::Vec3;

constexpr Vec3 kSunTravel{-0.35f, -1.0f, 0.45f};  ///< direction the sunlight travels
constexpr float kShadowHeight = 0.04f;            ///< just above the ground and the roads on it
constexpr engine::Color kDefaultSky{0.55f, 0.75f, 0.95f, 1};

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec3 uScale;
out vec3 vWorld;
out vec3 vLocal;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vLocal = aPosition * uScale;
  gl_Position = uViewProjection * world;
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vLocal;
uniform vec4 uColor;
uniform int uPattern;
uniform vec2 uOffset;
uniform vec3 uScale;
uniform vec3 uLight;
uniform vec3 uEye;
uniform vec4 uFog;
uniform int uShadow;
uniform float uTime;
out vec4 fragColor;

vec3 Pattern(vec3 base) {
  if (uPattern == 1) {  // water: soft moving stripes
    float wave = sin((vLocal.x + vLocal.z) * 0.8 + uOffset.x * 12.0) * sin(vLocal.z * 0.5 - uOffset.y * 9.0);
    return base * (0.9 + 0.15 * wave) + vec3(0.08) * step(0.85, wave);
  }
  if (uPattern == 2) {  // road: dashed centre line along the long side, darker kerbs
    bool alongZ = uScale.z >= uScale.x;
    float across = alongZ ? vLocal.x : vLocal.z;
    float along = alongZ ? vLocal.z : vLocal.x;
    float halfWidth = 0.5 * (alongZ ? uScale.x : uScale.z);
    if (abs(across) < 0.12 && fract(along / 6.0) < 0.5) return vec3(0.95, 0.9, 0.6);
    if (abs(across) > halfWidth - 0.35) return base * 0.7;
    return base;
  }
  if (uPattern == 3) {  // grass: a faint patchwork
    vec2 cell = floor(vWorld.xz / 4.0);
    float shade = fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
    return base * (0.93 + 0.1 * shade);
  }
  return base;
}

void main() {
  if (uShadow == 1) {
    fragColor = vec4(0.0, 0.0, 0.0, 0.32);
    return;
  }
  vec3 normal = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  vec3 toEye = uEye - vWorld;
  if (dot(normal, toEye) < 0.0) normal = -normal;
  float sun = max(dot(normal, -uLight), 0.0);
  vec3 lit = Pattern(uColor.rgb) * (0.5 + 0.55 * sun);
  float fog = clamp((length(toEye) - uFog.a * 0.35) / (uFog.a * 0.65), 0.0, 1.0);
  fragColor = vec4(mix(lit, uFog.rgb, fog * fog), uColor.a);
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
  uniforms_ = {glGetUniformLocation(p, "uModel"),  glGetUniformLocation(p, "uViewProjection"),
               glGetUniformLocation(p, "uColor"),  glGetUniformLocation(p, "uPattern"),
               glGetUniformLocation(p, "uOffset"), glGetUniformLocation(p, "uScale"),
               glGetUniformLocation(p, "uLight"),  glGetUniformLocation(p, "uEye"),
               glGetUniformLocation(p, "uFog"),    glGetUniformLocation(p, "uShadow"),
               glGetUniformLocation(p, "uTime")};
  meshes3d_.Create();
  meshes_.reserve(4096);
  sprites_.reserve(64);
  return true;
}

void WorldRenderer::Collect(const engine::Engine& engine) {
  meshes_.clear();
  sprites_.clear();
  mainCamera_ = nullptr;
  mapCamera_ = nullptr;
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
  for (const auto& child : object.Children()) Visit(*child, world, seconds);
}

void WorldRenderer::ConsiderCamera(const engine::Object& object) {
  const auto* camera = object.GetComponent<engine::Camera>();
  if (!camera || !camera->Running()) return;
  const engine::Camera*& slot = camera->isMap ? mapCamera_ : mainCamera_;
  if (!slot || camera->depth > slot->depth) slot = camera;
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
  Matrix4 projection = Matrix4::Perspective(mainCamera_->fieldOfView, aspect, 0.3f, 900.0f);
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
  DrawWorld(projection * Matrix4::View(position, down), position, flat, false);
  glDisable(GL_SCISSOR_TEST);
}

void WorldRenderer::DrawWorld(const Matrix4& viewProjection, Vec3 eye, engine::Color sky, bool shadows) {
  glUseProgram(program_.Get());
  meshes3d_.Bind();
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glUniformMatrix4fv(uniforms_.viewProjection, 1, GL_FALSE, viewProjection.Data());
  Vec3 light = kSunTravel.Normalized();
  glUniform3f(uniforms_.light, light.x, light.y, light.z);
  glUniform3f(uniforms_.eye, eye.x, eye.y, eye.z);
  glUniform4f(uniforms_.fog, sky.r, sky.g, sky.b, sky.a > 1 ? sky.a : 600.0f);
  glUniform1f(uniforms_.time, seconds_);
  glUniform1i(uniforms_.shadow, 0);
  glDisable(GL_BLEND);
  for (const MeshDraw& draw : meshes_) DrawMesh(draw);
  for (const SpriteDraw& draw : sprites_) {
    Matrix4 model = draw.model *
                    Matrix4::Pose({}, engine::Quat::Euler(0, 0, SpriteTurnDegrees(draw.renderer->sprite)), Vec3::One());
    glUniformMatrix4fv(uniforms_.model, 1, GL_FALSE, model.Data());
    glUniform4f(uniforms_.color, draw.renderer->color.r, draw.renderer->color.g, draw.renderer->color.b, 1);
    glUniform1i(uniforms_.pattern, 0);
    MeshRange range = meshes3d_.Range(PrimitiveMeshes::kArrow);
    glDrawArrays(GL_TRIANGLES, range.first, range.count);
  }
  if (!shadows) return;
  // Shadows: each caster flattened onto the ground once per pixel (the stencil stops overlaps
  // from darkening twice).
  glUniform1i(uniforms_.shadow, 1);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, 0, 0xff);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  glDepthMask(GL_FALSE);
  Matrix4 flatten = Matrix4::GroundShadow(light, kShadowHeight);
  for (const MeshDraw& draw : meshes_) {
    if (!draw.renderer->castShadows || draw.renderer->shape == engine::MeshShape::Plane) continue;
    Matrix4 model = flatten * draw.model;
    glUniformMatrix4fv(uniforms_.model, 1, GL_FALSE, model.Data());
    MeshRange range = meshes3d_.Range(draw.renderer->shape);
    glDrawArrays(GL_TRIANGLES, range.first, range.count);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
}

void WorldRenderer::DrawMesh(const MeshDraw& draw) {
  const engine::Material& material = draw.renderer->material;
  glUniformMatrix4fv(uniforms_.model, 1, GL_FALSE, draw.model.Data());
  glUniform4f(uniforms_.color, material.color.r, material.color.g, material.color.b, 1);
  glUniform1i(uniforms_.pattern, PatternIndex(material.texture));
  glUniform2f(uniforms_.offset, material.textureOffset.x, material.textureOffset.y);
  glUniform3f(uniforms_.scale, draw.scale.x, draw.scale.y, draw.scale.z);
  MeshRange range = meshes3d_.Range(draw.renderer->shape);
  glDrawArrays(GL_TRIANGLES, range.first, range.count);
}

}  // namespace desktop
