#pragma once
// Whether pictures are drawn by the processor rather than a graphics card: such a renderer pays
// for every pixel, so the desktop picks its lighter defaults there.

#include <string>
#include <string_view>

namespace render {

/// Whether a GL renderer of this name (GL_RENDERER) rasterises on the processor: Mesa's llvmpipe
/// and softpipe, SwiftShader, and the generic software renderers.
bool IsSoftwareRenderer(std::string_view rendererName);

/// The current context's GL_RENDERER; empty when it names none.
std::string CurrentRendererName();

}  // namespace render
