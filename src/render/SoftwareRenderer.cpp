/*
 * Recognises a GL renderer that runs on the processor by looking for known names inside its
 * lowercased GL_RENDERER string.
 */
#include "render/SoftwareRenderer.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "render/Gl.h"

namespace render {

bool IsSoftwareRenderer(std::string_view rendererName) {
  std::string lower(rendererName);
  // tolower is undefined for negative values, so the characters go in as unsigned char.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static constexpr std::array<std::string_view, 5> kNames{"llvmpipe", "softpipe", "swiftshader", "software",
                                                          "gdi generic"};
  return std::any_of(kNames.begin(), kNames.end(),
                     [&lower](std::string_view name) { return lower.find(name) != std::string::npos; });
}

std::string CurrentRendererName() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // glGetString returns null on failure, and a std::string must not be built from null.
  return name ? name : "";
}

}  // namespace render
