#pragma once
// The minimap's picture of the world: drawn top-down into a texture wider than the map shows,
// then each frame turned and slid under the map to where the vehicle is now. It is drawn again
// only when the vehicle has gone or turned far enough for its edge to show, or after a while
// (the traffic moves), so a frame costs a textured square instead of a second view of the world.
// There are two pictures: a new one is drawn after the map has shown the other and shown from the
// next frame, so a software renderer never has to finish drawing it before the frame goes on.

#include <array>
#include <string>

#include "platform/core/MathTypes.h"
#include "render/GlResources.h"

namespace render {

/// Where a minimap picture was taken: its centre on the ground and the heading that is up.
struct MapPose {
  engine::Vec3 centre;
  float headingDegrees = 0;
};

class MinimapTexture {
 public:
  static constexpr int kPixels = 320;

  bool Create(std::string& error);
  /// Whether the picture must be drawn again for a map showing `halfSize` units round `now`.
  bool Stale(const MapPose& now, float halfSize, double seconds) const;
  /// Whether there is a picture to show; before the first one, it is drawn and shown at once.
  bool HasPicture() const { return pictures_[shown_].valid; }
  /// Shows the picture drawn in an earlier frame, if one is waiting; call before Draw.
  void ShowNewest();
  /// The half-side, in world units, the picture covers for a map of `halfSize`.
  static float CoverHalf(float halfSize) { return halfSize * 1.75f; }

  /// Makes a texture the target of drawing (the one not shown, once one is); the caller draws
  /// the world, then calls EndDrawing.
  void BeginDrawing(const MapPose& pose, float halfSize, double seconds);
  void EndDrawing();
  /// Forgets the pictures (a new scene or world).
  void Invalidate();

  /// Fills the bound viewport with the picture as seen from `now`, heading up, `halfSize` units
  /// either side; `outside` where the picture does not reach.
  void Draw(const MapPose& now, float halfSize, engine::Color outside) const;

 private:
  struct Picture {
    GlTexture color;
    GlFramebuffer framebuffer;
    MapPose pose;
    float halfSize = 0;
    double drawnAt = 0;
    bool valid = false;
  };
  const Picture& Newest() const { return pictures_[waiting_ ? 1 - shown_ : shown_]; }

  std::array<Picture, 2> pictures_;
  int shown_ = 0, drawing_ = 0;
  bool waiting_ = false;  ///< the picture not shown was drawn and waits for the next frame
  GlRenderbuffer depth_;
  GlProgram program_;
  GlVertexArray quad_;
  GLint uOutside_ = -1, uTexture_ = -1;
  GlBuffer corners_;
  GLint previousFramebuffer_ = 0;
  GLint previousViewport_[4]{};
};

}  // namespace render
