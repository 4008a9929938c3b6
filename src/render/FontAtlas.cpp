/*
 * Bakes 224 glyphs, from code point 32 up, into one greyscale bitmap and turns their boxes into
 * texture coordinates, pen offsets and advances. Text is walked with NextCodePoint, which decodes
 * UTF-8 and moves the caller's index on, and each code point is looked up with Find. Measure joins
 * the two, summing advances without kerning or line breaks.
 */
#include "render/FontAtlas.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace render {

bool FontAtlas::Load(const std::string& fontFile) {
  pixels_[0] = 255;
  std::ifstream file(fontFile, std::ios::binary);
  if (!file) return false;
  std::vector<unsigned char> font((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  stbtt_bakedchar baked[224];
  int rows = stbtt_BakeFontBitmap(font.data(), 0, kBakedPixels, pixels_.data(), kWidth, kHeight, 32, 224, baked);
  // The bake clears the whole bitmap first, so the solid texel is written again; glyphs are packed
  // from pixel (1, 1) on and leave it free.
  pixels_[0] = 255;
  if (rows == 0) return false;
  stbtt_fontinfo info;
  if (stbtt_InitFont(&info, font.data(), 0)) {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, kBakedPixels);
  }
  for (size_t i = 0; i < glyphs_.size(); ++i) {
    const stbtt_bakedchar& b = baked[i];
    glyphs_[i] = {static_cast<float>(b.x0) / kWidth,
                  static_cast<float>(b.y0) / kHeight,
                  static_cast<float>(b.x1) / kWidth,
                  static_cast<float>(b.y1) / kHeight,
                  b.xoff,
                  b.yoff,
                  static_cast<float>(b.x1 - b.x0),
                  static_cast<float>(b.y1 - b.y0),
                  b.xadvance};
  }
  return true;
}

const Glyph& FontAtlas::Find(uint32_t codePoint) const {
  if (codePoint < 32 || codePoint > 255) codePoint = '?';
  return glyphs_[codePoint - 32];
}

float FontAtlas::Measure(std::string_view text) const {
  float width = 0;
  for (size_t at = 0; at < text.size();) width += Find(NextCodePoint(text, at)).advance;
  return width;
}

uint32_t NextCodePoint(std::string_view text, size_t& at) {
  auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  uint8_t lead = byte(at);
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
  if (extra < 0 || at + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
    ++at;
    return '?';
  }
  // The mask keeps the lead's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. For C3 A9, 0xC3 &
  // 0x1f is 3, then 3 << 6 | 0x29 gives 233.
  uint32_t code = extra == 0 ? lead : lead & (0x3f >> extra);
  for (int i = 1; i <= extra; ++i) {
    uint8_t next = byte(at + static_cast<size_t>(i));
    if ((next & 0xc0) != 0x80) {
      // Only the lead is skipped, so the byte that broke the sequence is read again as a lead.
      ++at;
      return '?';
    }
    code = (code << 6) | (next & 0x3f);
  }
  at += static_cast<size_t>(extra) + 1;
  return code;
}

}  // namespace render
