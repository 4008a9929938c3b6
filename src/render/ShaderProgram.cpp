/*
 * Turns shader source into linked GL programs in two steps. StartShaderProgram issues the compiles
 * and the link without asking for any result, and FinishShaderProgram asks, gathers the error text
 * and deletes the shaders. BuildShaderProgram does both at once for callers with nothing to do in
 * between.
 */
#include "render/ShaderProgram.h"

#include <string_view>
#include <utility>

namespace render {

namespace {

std::string InfoLog(GLuint name, bool isProgram) {
  // A longer log is cut to 1023 characters and the terminator; length leaves the terminator out.
  char text[1024] = {};
  GLsizei length = 0;
  if (isProgram)
    glGetProgramInfoLog(name, sizeof text, &length, text);
  else
    glGetShaderInfoLog(name, sizeof text, &length, text);
  return std::string(text, static_cast<size_t>(length));
}

/// The shaders are written for GLSL 330 core; WebGL 2 takes the same code as GLSL ES 3.00
/// once its version line and default precisions replace the desktop's line.
std::string ForThisTarget(const char* source) {
  std::string text = source;
#ifdef __EMSCRIPTEN__
  constexpr std::string_view kDesktopLine = "#version 330 core\n";
  // Only an exact first line is swapped, so a source must open with it, with nothing before; other
  // text passes through unchanged.
  if (text.starts_with(kDesktopLine))
    text.replace(0, kDesktopLine.size(), "#version 300 es\nprecision highp float;\nprecision highp int;\n");
#endif
  return text;
}

GLuint Compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  std::string text = ForThisTarget(source);
  const char* code = text.c_str();
  // GL copies the source during this call, so the local string may go afterwards.
  glShaderSource(shader, 1, &code, nullptr);
  glCompileShader(shader);
  return shader;
}

bool Compiled(GLuint shader, std::string& error) {
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) error = InfoLog(shader, false);
  return ok != 0;
}

}  // namespace

PendingProgram StartShaderProgram(const char* vertexSource, const char* fragmentSource) {
  PendingProgram pending{GlProgram(glCreateProgram()), Compile(GL_VERTEX_SHADER, vertexSource),
                         Compile(GL_FRAGMENT_SHADER, fragmentSource)};
  glAttachShader(pending.program.Get(), pending.vertex);
  glAttachShader(pending.program.Get(), pending.fragment);
  glLinkProgram(pending.program.Get());
  return pending;
}

GlProgram FinishShaderProgram(PendingProgram& pending, std::string& error) {
  // The link status alone says whether it worked; the shaders' logs say why not.
  GLint linked = 0;
  glGetProgramiv(pending.program.Get(), GL_LINK_STATUS, &linked);
  // Stops at the first shader that failed, whose log is then in error. The program's own log is
  // used only when both compiled and the link itself failed.
  if (!linked && Compiled(pending.vertex, error) && Compiled(pending.fragment, error))
    error = InfoLog(pending.program.Get(), true);
  // The handles are zeroed as they are deleted, and GL ignores deleting 0. Shaders still attached
  // to a program live on until it lets them go.
  glDeleteShader(std::exchange(pending.vertex, 0));
  glDeleteShader(std::exchange(pending.fragment, 0));
  if (!linked) return {};
  return std::move(pending.program);
}

GlProgram BuildShaderProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
  PendingProgram pending = StartShaderProgram(vertexSource, fragmentSource);
  return FinishShaderProgram(pending, error);
}

}  // namespace render
