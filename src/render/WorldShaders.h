#pragma once
// The shaders the world is drawn with: every mesh instance lit by the sun, the sky and up to
// kMaxLamps lamps, its surface pattern worked out per pixel; and the sky's gradient behind it.
// Written in the subset of GLSL that OpenGL ES 3.0 shares, so the browser build can use them.

#include <string>

namespace render {

inline constexpr int kMaxLamps = 6;
inline constexpr int kSkyRows = 16;  ///< rows of the sky strip, bottom to top

extern const char* const kWorldVertexShader;
/// The world's fragment shader made for one surface pattern (engine::SurfacePattern as a number),
/// lit by the lamps each instance names or by none, with its fog worked out at every pixel or
/// blended from the corners' (cheaper, and as good on a face small beside the fog's reach).
std::string WorldFragmentShader(int pattern, bool lamps, bool fogPerPixel);
/// The shadows of casters flattened by the world's vertex shader: their colour alone.
extern const char* const kShadowFragmentShader;
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;

}  // namespace render
