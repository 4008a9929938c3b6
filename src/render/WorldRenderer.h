#pragma once
// Draws the 3D world of the running scene: every running mesh and sprite renderer, posed by the
// part motions on it, lit by the sun, the sky and the lamps of the world, with shadows flattened
// onto the ground and fog into the sky, seen from the running camera of highest depth; a map
// camera draws the same world top-down, and the cameras of pictures (mirrors) draw it into the
// glass that shows them, when that glass is in view. The buses of ghost runs, from engines of
// their own, are drawn see-through into every view and marked on the map.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "render/CameraPictures.h"
#include "render/Frustum.h"
#include "render/GhostDraws.h"
#include "render/GlResources.h"
#include "render/InstanceBatch.h"
#include "render/Matrix4.h"
#include "render/MeshPieces.h"
#include "render/MinimapTexture.h"
#include "render/PartPose.h"
#include "render/PassTimer.h"
#include "render/PrimitiveMeshes.h"
#include "render/ShaderProgram.h"
#include "render/ShadowFootprints.h"
#include "render/ShapeDetail.h"
#include "render/WorldShaders.h"

namespace engine {
class VehicleController;
class Lamp;
class Environment;
class RouteLine;
class MapMarker;
class PictureSurface;
}  // namespace engine

namespace render {

struct Viewport {
  int x = 0, y = 0, width = 1, height = 1;  ///< GL pixels, origin bottom-left
};

/// The light of the world being drawn.
struct Lighting {
  engine::Color skyTop{0.32f, 0.55f, 0.9f, 1};
  engine::Color skyHorizon{0.62f, 0.78f, 0.95f, 1};
  engine::Vec3 sunTravel{-0.35f, -1.0f, 0.45f};  ///< unit, the way sunlight travels
  engine::Color sunColor{0.58f, 0.56f, 0.52f, 1};
  engine::Color ambient{0.5f, 0.52f, 0.56f, 1};
  engine::Color fog{0.62f, 0.78f, 0.95f, 1};
  float fogDensity = 0.0012f;  ///< per world unit
  float rain = 0;              ///< 0..1
  bool lightsOn = false;
  float litWindows = 0;  ///< fraction of windows lit
};

/// A place to look from that is no camera of the scene (a watcher's free camera).
struct EyePose {
  engine::Vec3 position;
  engine::Quat rotation;
  float fieldOfView = 60;  ///< degrees, vertical
};

class WorldRenderer {
 public:
  /// Builds shaders and meshes; false (with the reason) when the context cannot.
  bool Create(std::string& error);
  /// Hands the surface programs, the bulk of Create's time, to the driver's compiler without
  /// waiting for it, so that a shell can yield while it works; Create then takes them as built.
  void StartPrograms();
  /// Takes up to `count` more of the started programs as built (each may still wait a little for
  /// the driver); false with the reason when one did not build.
  bool FinishPrograms(size_t count, std::string& error);
  bool ProgramsFinished() const { return programsFinished_ == programs_.size(); }

  /// Hands each draw to the driver as soon as it is queued (for a software renderer).
  void SetFlushEachDraw(bool on) { batch_.SetFlushEachDraw(on); }
  /// How large and how often the pictures of mirrors are drawn.
  void SetPictureSettings(PictureSettings settings) { pictures_.SetSettings(settings); }
  const PictureSettings& GetPictureSettings() const { return pictures_.Settings(); }

  /// Gathers what is drawn this frame and the cameras, and the ghosts' buses; call once per frame
  /// before drawing.
  void Collect(const engine::Engine& engine, GhostBuses ghosts = {});
  const Lighting& Light() const { return light_; }
  /// The main view into `viewport`: first the pictures its glass shows, then the world, the
  /// glass and the sky.
  void DrawMain(Viewport viewport);
  /// The map camera's top-down view, when one runs.
  void DrawMap(Viewport viewport);
  bool HasMap() const { return mapCamera_ != nullptr; }
  /// What the collected world would draw (meshes, sprites, lamps, markers, cameras, light, and
  /// the clock where moving water or rain is seen): equal values draw equal pictures.
  uint64_t Fingerprint() const;
  const engine::Camera* MainCamera() const { return mainCamera_; }
  /// The main view looks from `eye` instead of the scene's camera (nullptr: the camera again).
  void SetEyeOverride(const EyePose* eye) { eyeOverride_ = eye ? *eye : EyePose{}, overridden_ = eye != nullptr; }
  size_t DrawCount() const { return meshes_.size() + sprites_.size(); }
  /// Pictures drawn for glass in view since Create.
  long PicturesDrawn() const { return picturesDrawn_; }
  /// What the last frame handed to the driver, by pass: where the frame's triangles go.
  struct DrawCounts {
    size_t worldTriangles = 0;      ///< the main view's meshes
    size_t shadowTriangles = 0;     ///< casters flattened onto the ground
    size_t footprintTriangles = 0;  ///< boxes whose shadow is their outline on the ground
    size_t pictureTriangles = 0;    ///< the mirrors' pictures
  };
  const DrawCounts& Counts() const { return counts_; }
  /// The ghosts gathered by the last Collect.
  const GhostDraws& Ghosts() const { return ghosts_; }
  /// Told as each pass of the main view ends (nullptr: nobody).
  void SetPassTimer(PassTimer* timer) { passTimer_ = timer; }

 public:
  struct MeshDraw {
    Matrix4 model;
    engine::Vec3 scale;
    const engine::MeshRenderer* renderer;
    unsigned layer;
  };

 private:
  struct SpriteDraw {
    Matrix4 model;
    const engine::SpriteRenderer* renderer;
    unsigned layer;
  };
  struct GlassDraw {
    Matrix4 model;
    engine::Vec3 scale;
    const engine::PictureSurface* surface;
    unsigned layer;
  };
  struct LampDraw {
    engine::Vec3 position, forward;
    const engine::Lamp* lamp;
  };
  struct MarkerDraw {
    engine::Vec3 position;
    float headingDegrees;
    const engine::MapMarker* marker;
  };
  struct View {
    Matrix4 viewProjection;
    engine::Vec3 eye, focus;
    bool shadows = false, lamps = false, fog = false;
    unsigned layers = engine::layer::kOutsideViews;  ///< engine::layer bits drawn
    float far = 1e6f;                                ///< world units, where the fog fades into the sky
    float smallest = 0;                              ///< radius over distance of the smallest mesh drawn; 0: every mesh
    size_t* triangles = nullptr;                     ///< where the triangles of its meshes are counted
    /// Pixels on its picture of a unit at a unit's distance; 0: round shapes drawn in full detail.
    float focalPixels = 0;
    DetailMemory* detail = nullptr;  ///< the levels of detail it drew last, or none: picked afresh
  };

  void Visit(const engine::Object& object, const Matrix4& parent, PartDrivers drivers, unsigned layer);
  void ConsiderCamera(const engine::Object& object);
  void ConsiderVehicle(const engine::Object& object);
  void ReadLighting(const engine::Engine& engine);
  void UseEnvironment(const engine::Environment& environment);

  /// Queues what the view may see into the batch, and the footprints of boxes' shadows.
  void Gather(const Frustum& frustum, const View& view, bool shadows);
  void AddRain(engine::Vec3 eye);
  void ChooseLamps(engine::Vec3 focus, bool on);
  /// Whether the lamp was added to a chosen one beside it, shining the same way.
  bool JoinedPair(const LampDraw& draw);
  /// The chosen lamps whose light may reach a mesh (its box, and the sphere of `radius` round it
  /// for a beam), packed for the shader.
  float LampsReaching(const Matrix4& model, float radius) const;
  /// Queues a mesh cut as `cut` says (whole, one piece), each piece lit by the lamps that reach it;
  /// with `flattenedShadow` it is drawn again, flattened, for its shadow.
  void AddPieces(const MeshDraw& draw, PieceCut cut, const MeshInstance& whole, const Frustum& frustum,
                 engine::Vec3 eye, bool flattenedShadow, size_t mesh);
  /// The primitive mesh a view draws `draw` (the `index`th of the frame) from: the level of detail
  /// of a round shape for its size on the view's picture.
  size_t MeshToDraw(const MeshDraw& draw, size_t index, const View& view);
  /// How far the flattened shadow of `draw`, of bounding `radius`, is faded out in `view`.
  float ShadowFadeIn(const MeshDraw& draw, float radius, const View& view) const;
  /// Whether the fog of this view on a mesh (of bounding `radius`) seen from `eye` must be worked
  /// out at every pixel, or may be blended from its corners' without showing.
  bool NeedsFogPerPixel(const Matrix4& model, float radius, engine::Vec3 eye) const;
  struct WorldProgram;
  /// The program of a surface pattern, lit by lamps or not, with this view's uniforms.
  void UsePattern(size_t pattern, size_t variant);
  void UseProgram(const WorldProgram& world);
  void DrawWorld(const View& view);
  /// Draws the pictures of the glass in `view` that are due.
  void DrawPictures(const View& view, int viewportHeight);
  void DrawPicture(const engine::Camera& camera, PictureSize size);
  void DrawGlass(const View& view);
  /// The ghosts over what `view` has drawn, its sky included.
  void DrawGhosts(const View& view);
  engine::Color SkyColor(engine::Vec3 direction) const;
  void DrawSky(const Matrix4& rotation, float tanHalfY, float aspect);
  /// How dark the sun's shadows are (0: none drawn).
  float ShadowStrength() const;
  void DrawShadows(const Matrix4& viewProjection);
  engine::Color MapGround() const;
  /// Draws the world top-down into the minimap's next picture round `pose`.
  void DrawMapPicture(const MapPose& pose, float half);
  Matrix4 MapViewProjection(const MapPose& pose, float halfWidth, float halfHeight) const;
  void DrawMapMarks(const Matrix4& viewProjection, const MapPose& pose, float halfSize);
  void AddRouteMarks(float halfSize);
  void AddStopMarks(float halfSize);
  void AddPlayerMarks(const MapPose& pose, float halfSize);
  void AddGhostMarks(float halfSize);

  struct Uniforms {
    GLint viewProjection, flatten, light, eye, fog, sunColor, ambient, sky, shadowColor, time, litWindows, fade,
        lampPosition, lampDirection, lampColor;
  };
  struct WorldProgram {
    GlProgram program;
    Uniforms uniforms{};
    PendingProgram pending;
    /// With the world's vertex shader; false with the reason when it does not build.
    bool Build(const char* fragmentShader, std::string& error);
    /// Build in two halves: handed to the driver, then taken once it is linked.
    void Start(const char* fragmentShader);
    bool Finish(std::string& error);
  };
  /// What the programs are given for the view being drawn.
  struct FrameUniforms {
    Matrix4 viewProjection, flatten;
    engine::Vec3 eye;
    engine::Color ambient, sunColor, shadowColor;
    float fogDensity = 0, far = 1;
    int lampCount = 0;
    std::array<float, 4 * kMaxLamps> lampPositions{}, lampDirections{};
    std::array<float, 3 * kMaxLamps> lampColors{};
  };

  std::array<WorldProgram, InstanceBatch::kVariants * InstanceBatch::kPatterns>
      programs_;  ///< by variant, then pattern
  bool programsStarted_ = false;
  size_t programsFinished_ = 0;  ///< the first ones of programs_
  WorldProgram shadowProgram_;   ///< casters flattened onto the ground, in the shadow's colour
  FrameUniforms frame_;
  std::array<bool, kMaxLamps> paired_{};  ///< which chosen lamps stand for two
  GlProgram skyProgram_;
  GlVertexArray skyArray_;
  GlBuffer skyBuffer_;
  PrimitiveMeshes meshes3d_;
  InstanceBatch batch_;
  ShadowFootprints footprints_;
  MeshPieces pieces_;
  MinimapTexture minimap_;
  CameraPictures pictures_;
  GhostDraws ghosts_;
  WorldProgram ghostProgram_;  ///< the world's vertex shader, the ghost's see-through colour
  GLint ghostTint_ = -1, ghostOpacity_ = -1;
  using SkyStrip = std::array<float, 2 * kSkyRows * 5>;  ///< x, y, r, g, b per corner
  SkyStrip skyStrip_{};
  std::vector<MeshDraw> meshes_;
  std::vector<SpriteDraw> sprites_;
  std::vector<LampDraw> lamps_;
  std::vector<MarkerDraw> markers_;
  std::vector<GlassDraw> glass_;
  std::array<const engine::Camera*, CameraPictures::kMaxPictures + 1> pictureCameras_{};  ///< by picture number
  const engine::Environment* environment_ = nullptr;
  const engine::RouteLine* routeLine_ = nullptr;
  const engine::Camera* mainCamera_ = nullptr;
  EyePose eyeOverride_;
  bool overridden_ = false;
  const engine::Camera* mapCamera_ = nullptr;
  const engine::VehicleController* vehicle_ = nullptr;
  Lighting light_;
  float seconds_ = 0;
  long frames_ = 0;  ///< Collect calls
  long picturesDrawn_ = 0;
  PassTimer* passTimer_ = nullptr;
  void Passed(DrawPass pass) {
    if (passTimer_) passTimer_->Passed(pass);
  }
  DrawCounts counts_;
  DetailMemory mainDetail_;  ///< the main view's levels of detail, kept from frame to frame
  float viewFar_ = 1;        ///< the main view's far plane, world units
};

}  // namespace render
