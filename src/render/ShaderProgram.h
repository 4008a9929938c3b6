#pragma once

#include <string>

#include "render/GlResources.h"

namespace render {

/// Compiles and links a vertex and a fragment shader; an empty program and the compiler's
/// message in `error` when either fails.
GlProgram BuildShaderProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

/// A program handed to the driver to compile and link, not yet asked how that went: asking waits
/// for the driver's compiler, so a shell can start many and do other work, or yield, meanwhile.
struct PendingProgram {
  GlProgram program;
  GLuint vertex = 0, fragment = 0;
};
PendingProgram StartShaderProgram(const char* vertexSource, const char* fragmentSource);
/// The started program once it is linked; an empty program and the compiler's message in `error`
/// when it failed.
GlProgram FinishShaderProgram(PendingProgram& pending, std::string& error);

}  // namespace render
