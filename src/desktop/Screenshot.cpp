#include "desktop/Screenshot.h"

#include <stb_image_write.h>

#include <vector>

#include "render/Gl.h"

namespace desktop {

bool WriteFramebufferPng(int width, int height, const std::string& file) {
  if (width <= 0 || height <= 0) return false;
  const size_t stride = static_cast<size_t>(width) * 3;
  std::vector<unsigned char> pixels(stride * static_cast<size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows run bottom-up; PNG rows top-down.
  stbi_flip_vertically_on_write(1);
  int ok = stbi_write_png(file.c_str(), width, height, 3, pixels.data(), static_cast<int>(stride));
  stbi_flip_vertically_on_write(0);
  return ok != 0;
}

}  // namespace desktop
