#pragma once

#include <string>

namespace desktop {

/// Writes what has been drawn into the current framebuffer (not yet swapped) as a PNG;
/// false when the file cannot be written.
bool WriteFramebufferPng(int width, int height, const std::string& file);

}  // namespace desktop
