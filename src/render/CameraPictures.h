#pragma once
// The pictures cameras draw into instead of the screen (what a mirror shows), and the squares of
// glass that show them. A mirror is small and looked at from the corner of the eye: its picture
// is drawn at a fraction of the pixels its glass covers and only every few frames, the pictures
// taking turns, so a frame draws at most about one of them. Both are settings, so what the
// mirrors cost a frame can be budgeted.

#include <array>
#include <string>

#include "render/GlResources.h"
#include "render/Matrix4.h"

namespace render {

struct PictureSettings {
  int scalePercent = 50;  ///< of the pixels the glass covers on the screen, kept to 10..100
  int interval = 2;       ///< frames between two drawings of one picture, kept to 1..8
};

/// Pixels of a picture.
struct PictureSize {
  int width = 0, height = 0;
  bool operator==(const PictureSize&) const = default;
};

class CameraPictures {
 public:
  static constexpr int kMaxPictures = 4;  ///< picture numbers 1 .. kMaxPictures
  static constexpr int kMinPixels = 16, kMaxPixels = 512;

  /// The glass's program; false with the reason when the context cannot build it.
  bool Create(std::string& error);
  void SetSettings(PictureSettings settings);
  const PictureSettings& Settings() const { return settings_; }

  /// The size to draw the picture of a glass: its `aspect` (width over height, as it is in the
  /// world), as tall as `settings` of the pixels it covers, whole multiples of 8 (so it does not
  /// change with every pixel it moves); nothing when it is not wholly in front of the eye.
  static PictureSize SizeFor(const Matrix4& modelViewProjection, float aspect, int viewportHeight,
                             const PictureSettings& settings);
  /// Whether picture `number` (1..kMaxPictures) is to be drawn in frame `frame` at `size`: never
  /// drawn yet, drawn at another size, or its turn.
  bool Due(int number, long frame, PictureSize size) const;
  /// Binds picture `number` as the target at `size`, with its viewport, for the caller to clear
  /// and draw in frame `frame`; false when it cannot be (a bad number or size, a driver that
  /// refuses), and then the previous target stays bound.
  bool Begin(int number, PictureSize size, long frame);
  /// The picture is drawn: binds back the target and viewport there were before Begin.
  void End();
  /// Whether picture `number` has been drawn since it was made.
  bool Drawn(int number) const;
  /// Forgets every picture (a new scene).
  void Invalidate();

  /// Draws the square of a glass (the unit square of its model) showing picture `number`,
  /// swapped left to right when `mirrored`, at `brightness`; depth-tested into the bound target.
  void DrawGlass(const Matrix4& modelViewProjection, int number, bool mirrored, float brightness) const;

 private:
  struct Picture {
    GlTexture color;
    GlRenderbuffer depth;
    GlFramebuffer framebuffer;
    PictureSize size;
    long drawnFrame = 0;
    bool drawn = false;
    bool failed = false;  ///< the driver refused this size
  };
  static bool Valid(int number) { return number >= 1 && number <= kMaxPictures; }
  bool Resize(Picture& picture, PictureSize size);

  PictureSettings settings_;
  std::array<Picture, kMaxPictures> pictures_;
  GlProgram program_;
  GlVertexArray square_;
  GLint uModelViewProjection_ = -1, uPicture_ = -1, uMirrored_ = -1, uBrightness_ = -1;
  Picture* drawing_ = nullptr;
  GLint previousFramebuffer_ = 0;
  GLint previousViewport_[4]{};
};

}  // namespace render
