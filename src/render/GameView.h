#pragma once
// One frame of the running game on the screen, the same in every shell: the world from the
// scene's cameras, the minimap in its frame, the HUD with the buttons as the pointers and the
// focus show them, and the adverts over it all. The shell owns the window or canvas and the
// devices; it says how large the frame is and calls Draw from the engine's render hook.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "render/AdOverlay.h"
#include "render/FontAtlas.h"
#include "render/PlaybackBar.h"
#include "render/SceneTarget.h"
#include "render/UiLayout.h"
#include "render/UiRenderer.h"
#include "render/WorldRenderer.h"

namespace render {

/// What the shell's context draws best with.
struct ViewSetup {
  /// Each draw goes to the driver as soon as it is queued: a software renderer starts filling
  /// pixels only at a flush, so its drawing threads would wait for the whole world.
  bool flushEachDraw = false;
  /// A picture the world may be drawn into at less than the frame's size, then stretched over it.
  bool reducedWorld = false;
  /// The stretch blends neighbouring pixels (a graphics card) or takes the nearest (a software
  /// renderer, which pays for the blend at every pixel).
  bool smoothStretch = true;
  /// The budget of the views drawn beside the main one (the cockpit's mirrors): a fraction of the
  /// pixels their glass covers, and a new picture every second frame, the mirrors taking turns.
  /// Seen from the corner of the eye, a mirror a frame old at half the pixels shows no difference;
  /// what a mirror costs is its pass over the world's meshes, which the interval halves.
  PictureSettings sideViews{.scalePercent = 50, .interval = 2};
};

class GameView {
 public:
  /// Where the map camera's view sits on the HUD (reference pixels).
  static constexpr float kMapX = 1080, kMapY = 160, kMapSize = 180;

  /// Shaders and font; false with the reason when nothing can be drawn. What the view has to do
  /// without (the font, the smaller world) is left in Warnings() for the shell to report.
  bool Create(const ViewSetup& setup, std::string& error);
  const std::vector<std::string>& Warnings() const { return warnings_; }
  /// Before Create, for a shell that starts over several tasks: hands the world's shaders to the
  /// driver's compiler, which works on them while the shell yields; Create takes them as built.
  void StartShaders() { world_.StartPrograms(); }
  /// Takes up to `count` more of the started shaders as built; false with the reason when one did
  /// not build.
  bool FinishShaders(size_t count, std::string& error) { return world_.FinishPrograms(count, error); }
  bool ShadersFinished() const { return world_.ProgramsFinished(); }

  /// The advert's card counts down on the game's clock: every frame, drawn or not.
  void FollowAdverts(engine::Engine& engine) { adverts_.Follow(engine); }
  /// Draws the frame into the bound framebuffer of `width` x `height` pixels, the world at
  /// `worldPercent` of that size (100: full size, or when the smaller picture cannot be made),
  /// with the buses of `ghosts` (objects of other engines) see-through in it and on the map.
  void Draw(engine::Engine& engine, int width, int height, ButtonLooks looks, int worldPercent = 100,
            GhostBuses ghosts = {});
  /// For a shell whose picture stays on screen until it draws another (a browser's canvas): draws
  /// the frame at full size unless it is a scene at rest whose picture the last call drew, and
  /// says whether it drew. Only scenes without a map rest (menus; a level's world always moves).
  bool DrawIfChanged(engine::Engine& engine, int width, int height, ButtonLooks looks, GhostBuses ghosts = {});
  /// The next DrawIfChanged draws, changed or not.
  void ForgetPicture() { lastPicture_ = 0; }
  /// A run being watched: its controls drawn over the HUD (nullptr: none). The state must live
  /// until the next Draw.
  void SetPlayback(const PlaybackState* playback) { playback_ = playback; }
  /// Looks from `eye` instead of the scene's camera (nullptr: the camera again).
  void SetEyeOverride(const EyePose* eye) { world_.SetEyeOverride(eye); }
  /// With no game to show (a run refused before it began): only the playback's controls.
  void DrawPlaybackOnly(int width, int height);

  /// The reference layout the HUD is drawn in and pointers are read through.
  UiLayout& Layout() { return layout_; }
  const UiLayout& Layout() const { return layout_; }
  AdOverlay& Adverts() { return adverts_; }
  const AdOverlay& Adverts() const { return adverts_; }
  const FontAtlas& Font() const { return font_; }
  /// Told as each pass of a frame ends (nullptr: nobody); the timer must live while it is set.
  void SetPassTimer(PassTimer* timer) {
    passTimer_ = timer;
    world_.SetPassTimer(timer);
  }
  /// The world as drawn in the last frame (what it drew, for tests and figures).
  const WorldRenderer& World() const { return world_; }

 private:
  /// Queues the HUD, the map's frame and the adverts over it; drawn by ui_.End().
  void GatherHud(engine::Engine& engine, ButtonLooks looks);
  void DrawMap(int height);

  UiLayout layout_;
  FontAtlas font_;
  WorldRenderer world_;
  SceneTarget reducedWorld_;
  UiRenderer ui_;
  AdOverlay adverts_;
  std::vector<std::string> warnings_;
  const PlaybackState* playback_ = nullptr;
  PassTimer* passTimer_ = nullptr;
  void Passed(DrawPass pass) {
    if (passTimer_) passTimer_->Passed(pass);
  }
  uint64_t lastPicture_ = 0;  ///< the fingerprint of the last picture DrawIfChanged drew at rest
};

}  // namespace render
