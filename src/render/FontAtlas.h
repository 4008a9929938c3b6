#pragma once
// The HUD font: DejaVu Sans baked once into a single-channel atlas (Latin-1), plus one solid
// texel so panels and text share a texture and a draw call.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace render {

struct Glyph {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  ///< atlas coordinates
  float xOffset = 0, yOffset = 0;        ///< from the pen, baked pixels (y down from the baseline)
  float width = 0, height = 0;           ///< baked pixels
  float advance = 0;                     ///< baked pixels
};

class FontAtlas {
 public:
  static constexpr int kWidth = 1024;
  static constexpr int kHeight = 512;
  static constexpr float kBakedPixels = 40;
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  /// Bakes the font file; false (and the atlas holds only the solid texel) when it cannot be read.
  bool Load(const std::string& fontFile);
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  /// The glyph of a code point (unknown ones draw as '?').
  const Glyph& Find(uint32_t codePoint) const;
  float SolidU() const { return 0.5f / kWidth; }
  float SolidV() const { return 0.5f / kHeight; }
  float Ascent() const { return ascent_; }
  /// Width of a text in baked pixels.
  float Measure(std::string_view text) const;

 private:
  std::vector<uint8_t> pixels_ = std::vector<uint8_t>(kWidth * kHeight, 0);
  std::array<Glyph, 224> glyphs_{};  ///< code points 32..255
  float ascent_ = kBakedPixels * 0.8f;
};

/// Reads one UTF-8 code point at `at` and moves past it; malformed bytes read as '?'.
uint32_t NextCodePoint(std::string_view text, size_t& at);

}  // namespace render
