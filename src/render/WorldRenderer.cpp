#include "render/WorldRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/Environment.h"
#include "platform/render/Lamp.h"
#include "platform/render/Material.h"
#include "platform/render/PictureSurface.h"
#include "platform/render/RenderLayer.h"
#include "platform/render/RouteLine.h"
#include "platform/vehicle/VehicleController.h"
#include "render/Fingerprint.h"
#include "render/ShaderProgram.h"

namespace render {

namespace {

using engine::Vec3;

constexpr float kShadowHeight = 0.22f;  ///< just above the pavements, the highest ground
constexpr float kFarPlane = 620;
constexpr float kNearPlane = 0.3f;
/// Pixels a mesh's bounding radius must reach in a camera's picture (a mirror's) to be drawn
/// there: a speck costs its draw and shows as nothing.
constexpr float kSmallestInPicture = 0.6f;
constexpr float kLowestShadowCaster = 0.3f;  ///< units tall
constexpr int kRainDrops = 420;
constexpr float kDegToRad = 3.14159265f / 180;
constexpr float kLn2 = 0.69314718f;
constexpr int kMaxAllRoundLamps = 2;
constexpr float kPairSpan = 3;  ///< units between two lamps drawn as one
/// How far the fog blended across a face from its corners may stray from the true fog (0..1) by
/// the estimate below, which is a bound: at 0.2 no pixel of the fogged levels' pictures changed by 2 %.
constexpr float kFogBlendError = 0.2f;

Vec3 Centre(const Matrix4& model) { return {model.At(0, 3), model.At(1, 3), model.At(2, 3)}; }
Vec3 Forward(const Matrix4& model) { return Vec3{model.At(0, 2), model.At(1, 2), model.At(2, 2)}.Normalized(); }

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

/// Whether a sphere `toCentre` from a cone's apex may lie inside the cone of `axis` (unit) and
/// half-angle cosine `cosHalf`: the centre's distance from the cone's surface against the radius.
bool SphereMeetsCone(Vec3 toCentre, float radius, Vec3 axis, float cosHalf) {
  float along = Vec3::Dot(toCentre, axis);
  if (along < -radius) return false;
  float across = std::sqrt(std::max(toCentre.SqrLength() - along * along, 0.0f));
  float sinHalf = std::sqrt(std::max(1 - cosHalf * cosHalf, 0.0f));
  return cosHalf * across - along * sinHalf <= radius;
}

/// How far `point` is from the box a unit primitive fills under `model` (0 inside it).
float DistanceToBox(const Matrix4& model, Vec3 point) {
  Vec3 offset = point - Centre(model), outside;
  for (int column = 0; column < 3; ++column) {
    Vec3 axis{model.At(0, column), model.At(1, column), model.At(2, column)};
    float length = axis.Length();
    if (length < 1e-6f) continue;
    float along = Vec3::Dot(offset, axis) / length;
    float beyond = std::max(std::fabs(along) - length / 2, 0.0f);
    outside = outside + axis * (beyond / length);
  }
  return outside.Length();
}

/// Whether any of the box a unit primitive fills under `model` lies ahead of the plane through
/// `apex` facing `forward`: a beam lights nothing behind its lamp (the vehicle it is on).
bool BoxReachesAhead(const Matrix4& model, Vec3 apex, Vec3 forward) {
  float farthest = Vec3::Dot(Centre(model) - apex, forward);
  for (int column = 0; column < 3; ++column)
    farthest += std::fabs(Vec3::Dot({model.At(0, column), model.At(1, column), model.At(2, column)}, forward)) / 2;
  return farthest > 0;
}

/// A lamp's reach as the shader takes it: one over the range, per unit.
float InverseRange(const engine::Lamp& lamp) { return 1 / std::max(lamp.range, 0.01f); }
/// The cosine of a beam's half-angle; below -1 for a lamp that shines all round.
float ConeCosine(const engine::Lamp& lamp) {
  return lamp.coneDegrees > 0 ? std::cos(lamp.coneDegrees * kDegToRad) : -2;
}

/// Pixels across a unit seen a unit away in a picture `height` pixels tall under a vertical field
/// of view of `fieldOfView` degrees.
float FocalPixels(float fieldOfView, int height) {
  return static_cast<float>(height) / (2 * std::tan(std::max(fieldOfView, 1.0f) * 0.5f * kDegToRad));
}

float Hash(int n) {
  unsigned x = static_cast<unsigned>(n) * 2654435761u;
  x ^= x >> 15;
  x *= 2246822519u;
  x ^= x >> 13;
  return static_cast<float>(x & 0xffffu) / 65535.0f;
}

}  // namespace

void WorldRenderer::WorldProgram::Start(const char* fragmentShader) {
  pending = StartShaderProgram(kWorldVertexShader, fragmentShader);
}

bool WorldRenderer::WorldProgram::Finish(std::string& error) {
  program = FinishShaderProgram(pending, error);
  if (!program) return false;
  GLuint p = program.Get();
  auto at = [p](const char* name) { return glGetUniformLocation(p, name); };
  uniforms = {at("uViewProjection"), at("uFlatten"), at("uLight"),        at("uEye"),           at("uFog"),
              at("uSunColor"),       at("uAmbient"), at("uSky"),          at("uShadowColor"),   at("uTime"),
              at("uLitWindows"),     at("uFade"),    at("uLampPosition"), at("uLampDirection"), at("uLampColor")};
  return true;
}

bool WorldRenderer::WorldProgram::Build(const char* fragmentShader, std::string& error) {
  Start(fragmentShader);
  return Finish(error);
}

void WorldRenderer::StartPrograms() {
  if (programsStarted_) return;
  programsStarted_ = true;
  for (size_t index = 0; index < programs_.size(); ++index) {
    const size_t variant = index / InstanceBatch::kPatterns;
    const int pattern = static_cast<int>(index % InstanceBatch::kPatterns);
    const std::string shader = WorldFragmentShader(pattern, (variant & InstanceBatch::kLampsLit) != 0,
                                                   (variant & InstanceBatch::kFogPerPixel) != 0);
    programs_[index].Start(shader.c_str());
  }
}

bool WorldRenderer::FinishPrograms(size_t count, std::string& error) {
  StartPrograms();
  for (; count > 0 && programsFinished_ < programs_.size(); --count, ++programsFinished_)
    if (!programs_[programsFinished_].Finish(error)) return false;
  return true;
}

bool WorldRenderer::Create(std::string& error) {
  if (!FinishPrograms(programs_.size(), error)) return false;
  if (!shadowProgram_.Build(kShadowFragmentShader, error)) return false;
  skyProgram_ = BuildShaderProgram(kSkyVertexShader, kSkyFragmentShader, error);
  if (!skyProgram_) return false;
  skyArray_ = MakeVertexArray();
  skyBuffer_ = MakeBuffer();
  glBindVertexArray(skyArray_.Get());
  glBindBuffer(GL_ARRAY_BUFFER, skyBuffer_.Get());
  glBufferData(GL_ARRAY_BUFFER, sizeof(SkyStrip), nullptr, GL_STREAM_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
  glBindVertexArray(0);
  if (!footprints_.Create(error) || !minimap_.Create(error) || !pictures_.Create(error) ||
      !ghostProgram_.Build(kGhostFragmentShader, error))
    return false;
  ghostTint_ = glGetUniformLocation(ghostProgram_.program.Get(), "uTint");
  ghostOpacity_ = glGetUniformLocation(ghostProgram_.program.Get(), "uOpacity");
  ghosts_.Reserve();
  meshes3d_.Create();
  batch_.Create(meshes3d_);
  using P = engine::SurfacePattern;
  auto n = [](P pattern) { return static_cast<size_t>(pattern); };
  // Facades and walls hide most of the ground in a street; the ground itself goes last.
  batch_.SetPatternOrder({n(P::Windows), n(P::Wall), n(P::Rock), n(P::Fence), n(P::Plain), n(P::Lanes), n(P::Track),
                          n(P::Stripes), n(P::Display), n(P::Checker), n(P::Ripples), n(P::Arrow), n(P::Patchwork)});
  meshes_.reserve(8192);
  sprites_.reserve(64);
  lamps_.reserve(256);
  glass_.reserve(8);
  return true;
}

void WorldRenderer::Collect(const engine::Engine& engine, GhostBuses ghosts) {
  meshes_.clear();
  sprites_.clear();
  lamps_.clear();
  mainCamera_ = nullptr;
  mapCamera_ = nullptr;
  vehicle_ = nullptr;
  environment_ = nullptr;
  routeLine_ = nullptr;
  markers_.clear();
  glass_.clear();
  pictureCameras_.fill(nullptr);
  counts_ = {};
  ++frames_;
  seconds_ = static_cast<float>(engine.Schedule().RealTime());
  Matrix4 root;
  PartDrivers drivers;
  drivers.seconds = seconds_;
  for (const auto& object : engine.Tree().SceneRoots()) Visit(*object, root, drivers, engine::layer::kWorld);
  for (const auto& object : engine.Tree().KeptRoots()) Visit(*object, root, drivers, engine::layer::kWorld);
  ReadLighting(engine);
  ghosts_.Collect(ghosts, seconds_);
}

uint64_t WorldRenderer::Fingerprint() const {
  ::render::Fingerprint print;
  auto vector = [&](Vec3 v) { print.Add(&v.x, 1), print.Add(v.y), print.Add(v.z); };
  auto colour = [&](engine::Color c) { print.Add(c.r), print.Add(c.g), print.Add(c.b), print.Add(c.a); };
  bool timed = light_.rain > 0;
  for (const MeshDraw& draw : meshes_) {
    print.Add(draw.model.Data(), 16);
    vector(draw.scale);
    print.Add(draw.renderer);
    const engine::Material& material = draw.renderer->material;
    colour(material.color);
    print.Add(material.textureOffset.x), print.Add(material.textureOffset.y), print.Add(material.glow);
    print.Add(static_cast<uint64_t>(material.pattern));
    timed = timed || material.pattern == engine::SurfacePattern::Ripples;
  }
  for (const SpriteDraw& draw : sprites_) {
    print.Add(draw.model.Data(), 16);
    print.Add(draw.renderer);
    colour(draw.renderer->color);
  }
  for (const LampDraw& draw : lamps_) vector(draw.position), vector(draw.forward), print.Add(draw.lamp);
  for (const MarkerDraw& draw : markers_) vector(draw.position), print.Add(draw.headingDegrees), print.Add(draw.marker);
  for (const GhostDraws::Mesh& draw : ghosts_.Meshes()) print.Add(draw.model.Data(), 16), print.Add(draw.renderer);
  for (const engine::Camera* camera : {mainCamera_, mapCamera_}) {
    print.Add(camera);
    if (!camera) continue;
    const engine::Transform& eye = camera->GetTransform();
    vector(eye.Position());
    const engine::Quat turn = eye.Rotation();
    print.Add(turn.x), print.Add(turn.y), print.Add(turn.z), print.Add(turn.w), print.Add(camera->fieldOfView);
    print.Add(static_cast<uint64_t>(camera->layers));
  }
  if (overridden_) {
    vector(eyeOverride_.position);
    const engine::Quat turn = eyeOverride_.rotation;
    print.Add(turn.x), print.Add(turn.y), print.Add(turn.z), print.Add(turn.w), print.Add(eyeOverride_.fieldOfView);
  }
  // A mirror's glass, and whether its picture has been drawn yet: the picture is drawn in turns.
  for (const GlassDraw& draw : glass_) {
    print.Add(draw.model.Data(), 16);
    print.Add(static_cast<uint64_t>(pictures_.Drawn(draw.surface->picture)));
  }
  for (const engine::Camera* camera : pictureCameras_) {
    print.Add(camera);
    if (!camera) continue;
    const engine::Transform& eye = camera->GetTransform();
    vector(eye.Position());
    const engine::Quat turn = eye.Rotation();
    print.Add(turn.x), print.Add(turn.y), print.Add(turn.z), print.Add(turn.w);
  }
  print.Add(environment_), print.Add(routeLine_), print.Add(vehicle_);
  colour(light_.skyTop), colour(light_.skyHorizon), vector(light_.sunTravel), colour(light_.sunColor);
  colour(light_.ambient), colour(light_.fog), print.Add(light_.fogDensity), print.Add(light_.litWindows);
  print.Add(light_.rain), print.Add(static_cast<uint64_t>(light_.lightsOn));
  if (timed) print.Add(seconds_);
  return print.Value();
}

void WorldRenderer::ReadLighting(const engine::Engine& engine) {
  light_ = Lighting{};
  light_.sunTravel = light_.sunTravel.Normalized();
  if (environment_) {
    UseEnvironment(*environment_);
    return;
  }
  if (const engine::Material* sky = engine.Skybox()) {
    light_.skyHorizon = sky->color;
    light_.fog = sky->color;
    light_.skyTop = {sky->color.r * 0.6f, sky->color.g * 0.75f, sky->color.b * 0.95f, 1};
  }
}

void WorldRenderer::UseEnvironment(const engine::Environment& environment) {
  // The environment's sun is its full strength; the shader adds it to the sky's light, so both
  // are scaled to keep a sunlit face from washing out.
  auto scaled = [](engine::Color c, float s) { return engine::Color{c.r * s, c.g * s, c.b * s, 1}; };
  light_.skyTop = environment.skyTop;
  light_.skyHorizon = environment.skyHorizon;
  if (environment.sunDirection.SqrLength() > 1e-6f) light_.sunTravel = environment.sunDirection.Normalized();
  light_.sunColor = scaled(environment.sunColor, 0.6f);
  light_.ambient = scaled(environment.ambientColor, 1.15f);
  light_.fog = environment.fogColor;
  light_.fogDensity = std::clamp(environment.fogDensity, 0.0f, 0.2f);
  light_.rain = std::clamp(environment.rain, 0.0f, 1.0f);
  light_.lightsOn = environment.lightsOn;
  light_.litWindows = std::clamp(environment.litWindowFraction, 0.0f, 1.0f);
}

void WorldRenderer::Visit(const engine::Object& object, const Matrix4& parent, PartDrivers drivers, unsigned layer) {
  if (!object.ActiveInHierarchy()) return;
  if (const auto* marked = object.GetComponent<engine::RenderLayer>(); marked && marked->Running())
    layer = marked->layer;
  drivers = DriversBelow(object, drivers);
  Matrix4 local;
  if (!PosePart(object, drivers, local)) return;
  Matrix4 world = parent * local;
  for (const auto& component : object.Components()) {
    if (!component->Running()) continue;
    if (const auto* mesh = dynamic_cast<const engine::MeshRenderer*>(component.get())) {
      const MeshPose at = PlaceMesh(*mesh, world, object.GetTransform().LossyScale());
      meshes_.push_back({at.model, at.scale, mesh, layer});
    } else if (const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(component.get()))
      sprites_.push_back({world, sprite, layer});
    else if (const auto* glass = dynamic_cast<const engine::PictureSurface*>(component.get()))
      glass_.push_back({world, object.GetTransform().LossyScale(), glass, layer});
    else if (const auto* lamp = dynamic_cast<const engine::Lamp*>(component.get()))
      lamps_.push_back({Centre(world), Forward(world), lamp});
    else if (const auto* marker = dynamic_cast<const engine::MapMarker*>(component.get()))
      markers_.push_back({Centre(world), object.GetTransform().EulerAngles().y, marker});
    else if (const auto* environment = dynamic_cast<const engine::Environment*>(component.get());
             environment && !environment_)
      environment_ = environment;
    else if (const auto* line = dynamic_cast<const engine::RouteLine*>(component.get()); line && !routeLine_)
      routeLine_ = line;
  }
  ConsiderCamera(object);
  ConsiderVehicle(object);
  for (const auto& child : object.Children()) Visit(*child, world, drivers, layer);
}

void WorldRenderer::ConsiderCamera(const engine::Object& object) {
  const auto* camera = object.GetComponent<engine::Camera>();
  if (!camera || !camera->Running()) return;
  if (camera->picture > 0) {
    if (camera->picture <= CameraPictures::kMaxPictures && !pictureCameras_[static_cast<size_t>(camera->picture)])
      pictureCameras_[static_cast<size_t>(camera->picture)] = camera;
    return;
  }
  const engine::Camera*& slot = camera->isMap ? mapCamera_ : mainCamera_;
  if (!slot || camera->depth > slot->depth) slot = camera;
}

void WorldRenderer::ConsiderVehicle(const engine::Object& object) {
  // The bus the player drives, else the first one that runs (the driver still on foot).
  const auto* vehicle = object.GetComponent<engine::VehicleController>();
  if (!vehicle || !vehicle->Running()) return;
  if (!vehicle_ || (vehicle->canControl && !vehicle_->canControl)) vehicle_ = vehicle;
}

void WorldRenderer::DrawMain(Viewport viewport) {
  // Thick fog hides the distance: what lies beyond it is neither drawn nor shaded.
  viewFar_ = light_.fogDensity > 0 ? std::clamp(5.0f / light_.fogDensity, 150.0f, kFarPlane) : kFarPlane;
  View main{};
  float aspect = static_cast<float>(viewport.width) / static_cast<float>(viewport.height > 0 ? viewport.height : 1);
  const bool seen = mainCamera_ || overridden_;
  EyePose eye = overridden_ ? eyeOverride_ : EyePose{};
  if (mainCamera_ && !overridden_)
    eye = {mainCamera_->GetTransform().Position(), mainCamera_->GetTransform().Rotation(), mainCamera_->fieldOfView};
  if (seen) {
    Matrix4 projection = Matrix4::Perspective(eye.fieldOfView, aspect, kNearPlane, viewFar_);
    // Lamps are chosen round a point ahead of the eye, where the player looks.
    main = {.viewProjection = projection * Matrix4::View(eye.position, eye.rotation),
            .eye = eye.position,
            .focus = eye.position + eye.rotation * Vec3::Forward() * 22,
            .shadows = true,
            .lamps = true,
            .fog = true,
            .layers = overridden_ || !mainCamera_ ? engine::layer::kOutsideViews : mainCamera_->layers,
            .far = viewFar_,
            .triangles = &counts_.worldTriangles,
            .focalPixels = FocalPixels(eye.fieldOfView, viewport.height),
            .detail = &mainDetail_};
    // Into their own targets, before this one is cleared.
    DrawPictures(main, viewport.height);
  }
  Passed(DrawPass::Mirrors);
  engine::Color horizon = SkyColor({0, 0, 1});
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  glClearColor(horizon.r, horizon.g, horizon.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if (!seen) return;
  Passed(DrawPass::Clear);
  DrawWorld(main);
  Passed(DrawPass::Shadows);
  DrawGlass(main);
  DrawSky(Matrix4::Pose({}, eye.rotation, Vec3::One()), std::tan(eye.fieldOfView * 0.5f * kDegToRad), aspect);
  DrawGhosts(main);
  Passed(DrawPass::Sky);
  // A software renderer starts filling pixels only when its commands are flushed: the world
  // goes to its drawing threads now, while this thread gathers the map and the HUD.
  glFlush();
}

void WorldRenderer::DrawMap(Viewport viewport) {
  if (!mapCamera_) return;
  const float half = mapCamera_->mapHalfSize > 1 ? mapCamera_->mapHalfSize : 60;
  MapPose now{mapCamera_->GetTransform().Position(), vehicle_ ? vehicle_->GetTransform().EulerAngles().y : 0};
  now.centre.y = 0;
  const engine::Color ground = MapGround();
  // A picture drawn in an earlier frame is finished by now; the first one is needed at once.
  minimap_.ShowNewest();
  if (!minimap_.HasPicture()) DrawMapPicture(now, half);
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  glEnable(GL_SCISSOR_TEST);
  glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
  minimap_.Draw(now, half, ground);
  float aspect = static_cast<float>(viewport.width) / static_cast<float>(viewport.height > 0 ? viewport.height : 1);
  DrawMapMarks(MapViewProjection(now, half * aspect, half), now, half);
  glDisable(GL_SCISSOR_TEST);
  if (minimap_.Stale(now, half, seconds_)) DrawMapPicture(now, half);
}

void WorldRenderer::DrawMapPicture(const MapPose& pose, float half) {
  const engine::Color ground = MapGround();
  minimap_.BeginDrawing(pose, half, seconds_);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(ground.r, ground.g, ground.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  const float cover = MinimapTexture::CoverHalf(half);
  Vec3 above = pose.centre + Vec3{0, 400, 0};
  DrawWorld({.viewProjection = MapViewProjection(pose, cover, cover),
             .eye = above,
             .focus = above,
             .layers = mapCamera_->layers,
             .far = 1e6f});
  minimap_.EndDrawing();
}

engine::Color WorldRenderer::MapGround() const { return {0.2f, 0.24f, 0.2f, 1}; }

Matrix4 WorldRenderer::MapViewProjection(const MapPose& pose, float halfWidth, float halfHeight) const {
  // Looking straight down with the heading up the map.
  Vec3 eye = pose.centre + Vec3{0, 400, 0};
  return Matrix4::Orthographic(halfWidth, halfHeight, 1, 800) *
         Matrix4::View(eye, engine::Quat::Euler(90, pose.headingDegrees, 0));
}

void WorldRenderer::Gather(const Frustum& frustum, const View& view, bool shadows) {
  const Vec3 eye = view.eye;
  batch_.Clear();
  footprints_.Clear();
  // Pieces pay only where lamps light the view: a lamp lights the pieces round it, not a whole
  // avenue. Without lamps they are only more triangles, which cost a software renderer more than
  // the fog worked out at every pixel of a whole mesh (where its corners would not do).
  const bool piecesPay = frame_.lampCount > 0;
  for (size_t index = 0; index < meshes_.size(); ++index) {
    const MeshDraw& draw = meshes_[index];
    if (!(draw.layer & view.layers)) continue;
    const float radius = BoundingRadius(draw.model);
    if (!frustum.MaySee(Centre(draw.model), radius)) continue;
    if (view.smallest > 0 && radius < view.smallest * (Centre(draw.model) - eye).Length()) continue;
    const engine::Material& material = draw.renderer->material;
    MeshInstance instance{draw.model,
                          {material.color.r, material.color.g, material.color.b, static_cast<float>(material.pattern)},
                          {draw.scale.x, draw.scale.y, draw.scale.z, material.glow},
                          {material.textureOffset.x, material.textureOffset.y, 0, 0}};
    const bool box = draw.renderer->shape == engine::MeshShape::Box;
    const float fade = shadows && !box ? ShadowFadeIn(draw, radius, view) : 0;
    instance.pieceCentre[3] = fade;
    const bool castsShadow = shadows && CastsShadow(draw) && fade < 1;
    if (castsShadow && box) footprints_.AddBox(draw.model, light_.sunTravel, kShadowHeight);
    // A caster's shadow is drawn from the whole mesh.
    const PieceCut cut =
        castsShadow || !piecesPay ? PieceCut::Whole : HowCut(draw.renderer->shape, material.pattern, draw.scale);
    AddPieces(draw, cut, instance, frustum, eye, castsShadow && !box, MeshToDraw(draw, index, view));
  }
  for (const SpriteDraw& draw : sprites_) {
    if (!(draw.layer & view.layers)) continue;
    if (!frustum.MaySee(Centre(draw.model), BoundingRadius(draw.model))) continue;
    engine::Color c = draw.renderer->color;
    float lamps = LampsReaching(draw.model, BoundingRadius(draw.model));
    batch_.Add(PrimitiveMeshes::kArrow, {draw.model, {c.r, c.g, c.b, 0}, {1, 1, 1, 0.5f}, {0, 0, lamps, 0}}, false);
  }
}

void WorldRenderer::AddPieces(const MeshDraw& draw, PieceCut cut, const MeshInstance& whole, const Frustum& frustum,
                              Vec3 eye, bool flattenedShadow, size_t mesh) {
  pieces_.Cut(draw.model, draw.scale, cut);
  for (const MeshPiece& cutPiece : pieces_.Pieces()) {
    const float radius = BoundingRadius(cutPiece.model);
    if (!frustum.MaySee(Centre(cutPiece.model), radius)) continue;
    MeshInstance piece = whole;
    piece.model = cutPiece.model;
    piece.scale = {cutPiece.scale.x, cutPiece.scale.y, cutPiece.scale.z, whole.scale[3]};
    piece.pieceCentre = {cutPiece.centre.x, cutPiece.centre.y, cutPiece.centre.z, whole.pieceCentre[3]};
    piece.offset[2] = LampsReaching(piece.model, radius);
    piece.offset[3] = (Centre(piece.model) - eye).Length();
    batch_.Add(mesh, piece, flattenedShadow, NeedsFogPerPixel(piece.model, radius, eye));
  }
}

size_t WorldRenderer::MeshToDraw(const MeshDraw& draw, size_t index, const View& view) {
  const engine::MeshShape shape = draw.renderer->shape;
  if (view.focalPixels <= 0 || !PrimitiveMeshes::IsRound(shape)) return static_cast<size_t>(shape);
  const float distance = std::max((Centre(draw.model) - view.eye).Length(), kNearPlane);
  const float pixels = distance < kFullDetailWithin ? std::numeric_limits<float>::infinity()
                                                    : RoundRadius(draw.model, shape) * view.focalPixels / distance;
  const int detail = view.detail ? view.detail->Pick(index, draw.renderer, pixels) : PickDetail(pixels, -1);
  return PrimitiveMeshes::MeshFor(shape, detail);
}

float WorldRenderer::ShadowFadeIn(const MeshDraw& draw, float radius, const View& view) const {
  // Boxes' footprints cost one fan each and stay; a flattened caster costs all its triangles
  // again, which a shadow a few pixels across does not repay.
  if (view.focalPixels <= 0) return 0;
  return ShadowFade(radius * view.focalPixels / std::max((Centre(draw.model) - view.eye).Length(), kNearPlane));
}

void WorldRenderer::AddRain(Vec3 eye) {
  // Streaks falling on fixed tracks through a box round the eye: each keeps its place in the world
  // and comes round again on the far side as the eye moves on, so no state is kept.
  if (light_.rain <= 0) return;
  int drops = static_cast<int>(kRainDrops * std::min(1.0f, light_.rain));
  const float span = 36, height = 22, fall = 24;
  auto around = [span](float track, float centre) {
    float offset = std::fmod(track - centre, span);
    if (offset < 0) offset += span;
    return centre + offset - span / 2;
  };
  for (int n = 0; n < drops; ++n) {
    float y = std::fmod(Hash(n * 3 + 2) * height - seconds_ * fall, height);
    if (y < 0) y += height;
    Vec3 at{around(Hash(n * 3) * span, eye.x), eye.y + y - height * 0.6f, around(Hash(n * 3 + 1) * span, eye.z)};
    Matrix4 model = Matrix4::Pose(at, engine::Quat::Euler(8, 0, 0), {0.035f, 1.2f, 0.035f});
    batch_.Add(static_cast<size_t>(engine::MeshShape::Box),
               {model,
                {0.7f, 0.76f, 0.86f, 0},
                {0.035f, 1.2f, 0.035f, 0.4f},
                {0, 0, LampsReaching(model, 0.6f), (at - eye).Length()}},
               false);
  }
}

bool WorldRenderer::NeedsFogPerPixel(const Matrix4& model, float radius, Vec3 eye) const {
  // Fog blended from a face's corners errs by the bend of the fog curve across the face and by the
  // eye's distance bending across it (a face passing close by is nearer in its middle than at its
  // corners): about k r^2 / 2 e^(-k d) (k + 1 / d) for fog of slope k, a mesh of radius r at d.
  const float slope = std::max(frame_.fogDensity, 5 / frame_.far);  // per unit, at its steepest
  const float distance = std::max(DistanceToBox(model, eye), 1.0f);
  const float error = slope * radius * radius / 2 * std::exp(-slope * distance) * (slope + 1 / distance);
  return error > kFogBlendError;
}

float WorldRenderer::LampsReaching(const Matrix4& model, float radius) const {
  // The count in the low three bits, then three bits per lamp: the shader loops over these
  // alone, so a pixel out of every lamp's reach pays for none.
  int packed = 0, count = 0;
  for (int i = 0; i < frame_.lampCount; ++i) {
    const float* p = &frame_.lampPositions[4 * i];
    const float* d = &frame_.lampDirections[4 * i];
    Vec3 lamp{p[0], p[1], p[2]};
    Vec3 toCentre = Centre(model) - lamp;
    if (DistanceToBox(model, lamp) > 1 / p[3]) continue;
    const Vec3 forward{d[0], d[1], d[2]};
    if (d[3] > -1 && (!BoxReachesAhead(model, lamp, forward) || !SphereMeetsCone(toCentre, radius, forward, d[3])))
      continue;
    packed |= i << (3 + 3 * count);
    ++count;
  }
  return static_cast<float>(packed | count);
}

void WorldRenderer::ChooseLamps(Vec3 focus, bool on) {
  // The lamps nearest where the player looks light the view; the rest are too far off to be missed.
  frame_.lampCount = 0;
  if (!on || !light_.lightsOn || lamps_.empty()) return;
  std::sort(lamps_.begin(), lamps_.end(), [focus](const LampDraw& a, const LampDraw& b) {
    return (a.position - focus).SqrLength() < (b.position - focus).SqrLength();
  });
  int& count = frame_.lampCount;
  int allRound = 0;
  for (const LampDraw& draw : lamps_) {
    if (JoinedPair(draw)) continue;
    if (count == kMaxLamps) break;
    // Street lights light big faces (a block's sidewalk, a building's front): the nearest few
    // are the ones the player sees, and each costs every pixel of what it reaches.
    if (draw.lamp->coneDegrees <= 0 && ++allRound > kMaxAllRoundLamps) continue;
    const engine::Lamp& lamp = *draw.lamp;
    float* p = &frame_.lampPositions[4 * count];
    float* d = &frame_.lampDirections[4 * count];
    float* c = &frame_.lampColors[3 * count];
    p[0] = draw.position.x, p[1] = draw.position.y, p[2] = draw.position.z, p[3] = InverseRange(lamp);
    d[0] = draw.forward.x, d[1] = draw.forward.y, d[2] = draw.forward.z, d[3] = ConeCosine(lamp);
    c[0] = lamp.color.r, c[1] = lamp.color.g, c[2] = lamp.color.b;
    paired_[count] = false;
    ++count;
  }
}

bool WorldRenderer::JoinedPair(const LampDraw& draw) {
  // A vehicle's two headlights light the road as one lamp between them with both their light,
  // for half the cost of every pixel they reach.
  const engine::Lamp& lamp = *draw.lamp;
  const float range = InverseRange(lamp), cone = ConeCosine(lamp);
  for (int i = 0; i < frame_.lampCount; ++i) {
    float* p = &frame_.lampPositions[4 * i];
    const float* d = &frame_.lampDirections[4 * i];
    Vec3 other{p[0], p[1], p[2]};
    if (paired_[i] || p[3] != range || d[3] != cone || (draw.position - other).SqrLength() > kPairSpan * kPairSpan ||
        Vec3::Dot(draw.forward, {d[0], d[1], d[2]}) < 0.99f)
      continue;
    Vec3 middle = (draw.position + other) * 0.5f;
    p[0] = middle.x, p[1] = middle.y, p[2] = middle.z;
    float* c = &frame_.lampColors[3 * i];
    c[0] += lamp.color.r, c[1] += lamp.color.g, c[2] += lamp.color.b;
    paired_[i] = true;
    return true;
  }
  return false;
}

void WorldRenderer::UsePattern(size_t pattern, size_t variant) {
  const size_t index = (pattern < InstanceBatch::kPatterns ? pattern : 0) +
                       (variant % InstanceBatch::kVariants) * InstanceBatch::kPatterns;
  UseProgram(programs_[index]);
}

void WorldRenderer::UseProgram(const WorldProgram& world) {
  const Uniforms& u = world.uniforms;
  const FrameUniforms& f = frame_;
  const Lighting& l = light_;
  glUseProgram(world.program.Get());
  glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, f.viewProjection.Data());
  glUniformMatrix4fv(u.flatten, 1, GL_FALSE, f.flatten.Data());
  glUniform3f(u.light, l.sunTravel.x, l.sunTravel.y, l.sunTravel.z);
  glUniform3f(u.eye, f.eye.x, f.eye.y, f.eye.z);
  // exp(-density d) as exp2, and the fade over the last fifth before the far plane.
  glUniform4f(u.fog, l.fog.r, l.fog.g, l.fog.b, -f.fogDensity / kLn2);
  glUniform2f(u.fade, 5 / f.far, -4);
  glUniform3f(u.sunColor, f.sunColor.r, f.sunColor.g, f.sunColor.b);
  glUniform3f(u.ambient, f.ambient.r, f.ambient.g, f.ambient.b);
  glUniform3f(u.sky, l.skyHorizon.r, l.skyHorizon.g, l.skyHorizon.b);
  glUniform1f(u.time, seconds_);
  glUniform1f(u.litWindows, l.litWindows);
  glUniform4f(u.shadowColor, f.shadowColor.r, f.shadowColor.g, f.shadowColor.b, f.shadowColor.a);
  if (f.lampCount > 0) {
    glUniform4fv(u.lampPosition, f.lampCount, f.lampPositions.data());
    glUniform4fv(u.lampDirection, f.lampCount, f.lampDirections.data());
    glUniform3fv(u.lampColor, f.lampCount, f.lampColors.data());
  }
}

void WorldRenderer::DrawWorld(const View& view) {
  const Lighting& l = light_;
  frame_.fogDensity = view.fog ? l.fogDensity : 0;
  frame_.far = view.fog ? view.far : 1e6f;
  ChooseLamps(view.focus, view.lamps);
  // Without shadows, the big casters may be drawn in pieces like the ground.
  const bool shadows = view.shadows && ShadowStrength() > 0;
  Gather(Frustum(view.viewProjection), view, shadows);
  if (view.fog) AddRain(view.eye);
  batch_.Upload();
  glEnable(GL_DEPTH_TEST);
  // Faces outward by the right-hand rule wind clockwise through the left-handed view.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  frame_.viewProjection = view.viewProjection;
  frame_.flatten = Matrix4::Identity();
  frame_.eye = view.eye;
  // The map is read, not looked at: it keeps a plain daylight so its roads show at night too.
  frame_.ambient = view.fog ? l.ambient : engine::Color{0.62f, 0.62f, 0.62f, 1};
  frame_.sunColor = view.fog ? l.sunColor : engine::Color{0.45f, 0.45f, 0.45f, 1};
  glDisable(GL_BLEND);
  const size_t before = batch_.Triangles();
  batch_.Draw(false, true, [this](size_t pattern, size_t variant) { UsePattern(pattern, variant); });
  if (view.triangles) *view.triangles += batch_.Triangles() - before;
  // Only the main view has the sun's shadows.
  if (view.shadows) Passed(DrawPass::World);
  if (shadows) DrawShadows(view.viewProjection);
}

void WorldRenderer::DrawPictures(const View& view, int viewportHeight) {
  const Frustum frustum(view.viewProjection);
  std::array<bool, CameraPictures::kMaxPictures + 1> done{};
  for (const GlassDraw& glass : glass_) {
    const int number = glass.surface->picture;
    if (!(glass.layer & view.layers) || number < 1 || number > CameraPictures::kMaxPictures) continue;
    const engine::Camera* camera = pictureCameras_[static_cast<size_t>(number)];
    if (!camera || done[static_cast<size_t>(number)] ||
        !frustum.MaySee(Centre(glass.model), BoundingRadius(glass.model)))
      continue;
    done[static_cast<size_t>(number)] = true;
    const float aspect = glass.scale.y > 1e-4f ? std::fabs(glass.scale.x / glass.scale.y) : 0;
    const PictureSize size =
        CameraPictures::SizeFor(view.viewProjection * glass.model, aspect, viewportHeight, pictures_.Settings());
    if (pictures_.Due(number, frames_, size) && pictures_.Begin(number, size, frames_)) {
      DrawPicture(*camera, size);
      pictures_.End();
      ++picturesDrawn_;
    }
  }
}

void WorldRenderer::DrawPicture(const engine::Camera& camera, PictureSize size) {
  // A mirror's view: the world and its lamps and fog, without the sun's shadows, which no one
  // looks for in a mirror, nor what would cover less than about a pixel of it.
  const engine::Transform& eye = camera.GetTransform();
  const float far = camera.farLimit > 0 ? std::min(camera.farLimit, viewFar_) : viewFar_;
  const float aspect = static_cast<float>(size.width) / static_cast<float>(size.height);
  const float tanHalf = std::tan(camera.fieldOfView * 0.5f * kDegToRad);
  const float pixel = 2 * tanHalf / static_cast<float>(size.height);  // across a pixel, over the distance
  Matrix4 projection = Matrix4::Perspective(camera.fieldOfView, aspect, kNearPlane, far);
  const engine::Color horizon = SkyColor(eye.Forward());
  glClearColor(horizon.r, horizon.g, horizon.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  // Its few pixels go to a software renderer's drawing threads in one piece, not draw by draw.
  const bool flushing = batch_.FlushEachDraw();
  batch_.SetFlushEachDraw(false);
  const View view{.viewProjection = projection * Matrix4::View(eye.Position(), eye.Rotation()),
                  .eye = eye.Position(),
                  .focus = eye.Position() + eye.Forward() * 15,
                  .lamps = true,
                  .fog = true,
                  .layers = camera.layers,
                  .far = far,
                  .smallest = pixel * kSmallestInPicture,
                  .triangles = &counts_.pictureTriangles,
                  .focalPixels = 1 / pixel};
  DrawWorld(view);
  batch_.SetFlushEachDraw(flushing);
  DrawSky(Matrix4::Pose({}, eye.Rotation(), Vec3::One()), tanHalf, aspect);
  DrawGhosts(view);
  glFlush();
}

void WorldRenderer::DrawGhosts(const View& view) {
  if (ghosts_.Marks().empty()) return;
  const Vec3 player = vehicle_ ? vehicle_->GetTransform().Position() : Vec3{};
  // The view's light and fog as the world was drawn with them, unflattened and unlit by lamps.
  frame_.flatten = Matrix4::Identity();
  frame_.lampCount = 0;
  auto useProgram = [this](float opacity) {
    UseProgram(ghostProgram_);
    const engine::Color tint = GhostDraws::kTint;
    glUniform4f(ghostTint_, tint.r, tint.g, tint.b, tint.a);
    glUniform1f(ghostOpacity_, opacity);
  };
  // Its few pixels go to a software renderer's drawing threads in one piece, as a mirror's do.
  const bool flushing = batch_.FlushEachDraw();
  batch_.SetFlushEachDraw(false);
  ghosts_.Draw(batch_, view.viewProjection, view.eye, vehicle_ ? &player : nullptr, useProgram);
  batch_.SetFlushEachDraw(flushing);
}

void WorldRenderer::DrawGlass(const View& view) {
  for (const GlassDraw& glass : glass_) {
    if (!(glass.layer & view.layers)) continue;
    pictures_.DrawGlass(view.viewProjection * glass.model, glass.surface->picture, glass.surface->mirrored,
                        glass.surface->brightness);
  }
}

engine::Color WorldRenderer::SkyColor(Vec3 direction) const {
  const Lighting& l = light_;
  float length = direction.Length();
  float up = length > 1e-6f ? std::clamp(direction.y / length, 0.0f, 1.0f) : 0;
  float t = std::pow(up, 0.6f);
  auto mix = [](engine::Color a, engine::Color b, float k) {
    return engine::Color{a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, 1};
  };
  engine::Color sky = mix(l.skyHorizon, l.skyTop, t);
  float fog = std::min(1.0f, l.fogDensity * 250) * (1 - up * 0.6f);
  return mix(sky, l.fog, fog);
}

void WorldRenderer::DrawSky(const Matrix4& rotation, float tanHalfY, float aspect) {
  // Only the pixels the world left empty pass the depth test at the far plane, and only rows
  // reaching above the horizon are drawn: below it the sky is the colour the view was cleared to.
  int firstAbove = kSkyRows;
  for (int row = 0; row < kSkyRows; ++row) {
    float y = -1 + 2.0f * static_cast<float>(row) / (kSkyRows - 1);
    for (int side = 0; side < 2; ++side) {
      float x = side ? 1.0f : -1.0f;
      Vec3 direction = rotation.TransformPoint({x * tanHalfY * aspect, y * tanHalfY, 1});
      if (direction.y > 0) firstAbove = std::min(firstAbove, row);
      engine::Color c = SkyColor(direction);
      float* v = &skyStrip_[static_cast<size_t>((row * 2 + side) * 5)];
      v[0] = x, v[1] = y, v[2] = c.r, v[3] = c.g, v[4] = c.b;
    }
  }
  if (firstAbove == kSkyRows) return;
  const int first = std::max(firstAbove - 1, 0);
  glUseProgram(skyProgram_.Get());
  glBindVertexArray(skyArray_.Get());
  glBindBuffer(GL_ARRAY_BUFFER, skyBuffer_.Get());
  glBufferData(GL_ARRAY_BUFFER, sizeof(SkyStrip), skyStrip_.data(), GL_STREAM_DRAW);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDrawArrays(GL_TRIANGLE_STRIP, 2 * first, 2 * (kSkyRows - first));
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glBindVertexArray(0);
}

void WorldRenderer::DrawMapMarks(const Matrix4& viewProjection, const MapPose& pose, float halfSize) {
  // Flat, unlit marks over the picture in the order they overlap: the way to the next stop, the
  // stops still ahead, then the arrows of what the player moves.
  frame_.viewProjection = viewProjection;
  frame_.flatten = Matrix4::Identity();
  frame_.fogDensity = 0;
  frame_.far = 1e6f;
  frame_.lampCount = 0;
  frame_.ambient = {1, 1, 1, 1};
  frame_.sunColor = {};
  glDisable(GL_DEPTH_TEST);
  batch_.Clear();
  AddRouteMarks(halfSize);
  AddStopMarks(halfSize);
  batch_.Upload();
  batch_.Draw(false, false, [this](size_t pattern, size_t variant) { UsePattern(pattern, variant); });
  batch_.Clear();
  AddGhostMarks(halfSize);
  AddPlayerMarks(pose, halfSize);
  batch_.Upload();
  batch_.Draw(false, false, [this](size_t pattern, size_t variant) { UsePattern(pattern, variant); });
  glEnable(GL_DEPTH_TEST);
}

void WorldRenderer::AddRouteMarks(float halfSize) {
  if (!routeLine_ || routeLine_->points.size() < 2) return;
  const engine::Color c = routeLine_->color;
  const float width = std::max(routeLine_->width, halfSize * 0.035f);
  const auto& points = routeLine_->points;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    Vec3 a = points[i], b = points[i + 1];
    Vec3 along{b.x - a.x, 0, b.z - a.z};
    float length = along.Length();
    if (length < 1e-3f) continue;
    float yaw = std::atan2(along.x, along.z) / kDegToRad;
    // A little longer than the segment, so the bends close up.
    Matrix4 model = Matrix4::Pose({(a.x + b.x) / 2, 20, (a.z + b.z) / 2}, engine::Quat::Euler(0, yaw, 0),
                                  {width, 0.1f, length + width});
    batch_.Add(static_cast<size_t>(engine::MeshShape::Box), {model, {c.r, c.g, c.b, 0}, {1, 1, 1, 1}, {}}, false);
  }
}

void WorldRenderer::AddStopMarks(float halfSize) {
  const float size = halfSize * 0.1f;
  for (const MarkerDraw& draw : markers_) {
    if (draw.marker->kind != engine::MapMarkerKind::Destination) continue;
    const engine::Color c = draw.marker->color;
    const bool next = draw.marker->order == 0;
    Vec3 at{draw.position.x, 30, draw.position.z};
    float ring = next ? size * 1.5f : size * 1.25f;
    batch_.Add(PrimitiveMeshes::kDisc, {Matrix4::Pose(at, {}, {ring, 1, ring}), {1, 1, 1, 0}, {1, 1, 1, 1}, {}}, false);
    batch_.Add(PrimitiveMeshes::kDisc,
               {Matrix4::Pose(at + Vec3{0, 1, 0}, {}, {size, 1, size}), {c.r, c.g, c.b, 0}, {1, 1, 1, 1}, {}}, false);
  }
}

void WorldRenderer::AddPlayerMarks(const MapPose& pose, float halfSize) {
  const float size = halfSize * 0.15f;
  auto arrow = [&](Vec3 position, float heading, engine::Color color) {
    Vec3 at{position.x, 60, position.z};
    engine::Quat flat = engine::Quat::Euler(90, heading, 0);
    batch_.Add(PrimitiveMeshes::kArrow,
               {Matrix4::Pose(at, flat, {size * 1.35f, size * 1.35f, 1}), {1, 1, 1, 0}, {1, 1, 1, 1}, {}}, false);
    batch_.Add(
        PrimitiveMeshes::kArrow,
        {Matrix4::Pose(at + Vec3{0, 1, 0}, flat, {size, size, 1}), {color.r, color.g, color.b, 0}, {1, 1, 1, 1}, {}},
        false);
  };
  bool any = false;
  for (const MarkerDraw& draw : markers_)
    if (draw.marker->kind == engine::MapMarkerKind::Player) {
      arrow(draw.position, draw.headingDegrees, draw.marker->color);
      any = true;
    }
  if (!any && vehicle_) arrow(pose.centre, pose.headingDegrees, {0.95f, 0.2f, 0.15f, 1});
}

void WorldRenderer::AddGhostMarks(float halfSize) {
  // A bus's outline along its heading, in the ghost's colour on a white rim, under the player's
  // arrow where the two meet.
  const float size = halfSize * 0.15f;
  const engine::Color c = GhostDraws::kMarkColor;
  for (const GhostDraws::Mark& ghost : ghosts_.Marks()) {
    const Vec3 at{ghost.position.x, 50, ghost.position.z};
    const engine::Quat heading = engine::Quat::Euler(0, ghost.headingDegrees, 0);
    batch_.Add(static_cast<size_t>(engine::MeshShape::Box),
               {Matrix4::Pose(at, heading, {size * 0.75f, 0.1f, size * 1.5f}), {1, 1, 1, 0}, {1, 1, 1, 1}, {}}, false);
    batch_.Add(static_cast<size_t>(engine::MeshShape::Box),
               {Matrix4::Pose(at + Vec3{0, 1, 0}, heading, {size * 0.5f, 0.1f, size * 1.25f}),
                {c.r, c.g, c.b, 0},
                {1, 1, 1, 1},
                {}},
               false);
  }
}

float WorldRenderer::ShadowStrength() const {
  // A low or hidden sun casts no shadow worth drawing, and none is drawn with the lights on.
  float strength = std::clamp(-light_.sunTravel.y, 0.0f, 1.0f) * (light_.sunColor.r + light_.sunColor.g) * 0.5f;
  return strength < 0.15f || light_.lightsOn ? 0 : strength;
}

void WorldRenderer::DrawShadows(const Matrix4& viewProjection) {
  // Boxes by their footprints, other casters flattened onto the ground; the stencil lets each
  // pixel darken only once where shadows overlap.
  const float strength = ShadowStrength();
  if (strength <= 0) return;
  engine::Color shadow{0, 0, 0, std::min(0.4f, 0.55f * strength)};
  frame_.shadowColor = shadow;
  frame_.flatten = Matrix4::GroundShadow(light_.sunTravel, kShadowHeight);
  frame_.lampCount = 0;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, 0, 0xff);
  glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
  glDepthMask(GL_FALSE);
  // The footprints, all at full strength, go first: the stencil lets the first shadow on a pixel
  // darken it, and a fading caster's must not take the place of a whole one.
  counts_.footprintTriangles += footprints_.Count() / 3;
  footprints_.Draw(viewProjection, shadow);
  UseProgram(shadowProgram_);
  // Every primitive is closed and convex: its faces turned to the sun cover its whole shadow once
  // and the faces turned away cover it again, so the ones turned away are culled. Flattened, a
  // face turned to the sun winds as an outward face seen from above.
  const size_t before = batch_.Triangles();
  batch_.Draw(true, true);
  counts_.shadowTriangles += batch_.Triangles() - before;
  glDepthMask(GL_TRUE);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
}

}  // namespace render
