#pragma once

#include <string>

#include "render/GlResources.h"

namespace render {

/// Compiles and links a vertex and a fragment shader; an empty program and the compiler's
/// message in `error` when either fails.
GlProgram BuildShaderProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace render
