#include "render/ShaderProgram.h"

#include <string_view>

namespace render {

namespace {

std::string InfoLog(GLuint name, bool isProgram) {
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
  if (text.starts_with(kDesktopLine))
    text.replace(0, kDesktopLine.size(), "#version 300 es\nprecision highp float;\nprecision highp int;\n");
#endif
  return text;
}

GLuint Compile(GLenum kind, const char* source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  std::string text = ForThisTarget(source);
  const char* code = text.c_str();
  glShaderSource(shader, 1, &code, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram BuildShaderProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
  GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vertex) return {};
  GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fragment) {
    glDeleteShader(vertex);
    return {};
  }
  GlProgram program(glCreateProgram());
  glAttachShader(program.Get(), vertex);
  glAttachShader(program.Get(), fragment);
  glLinkProgram(program.Get());
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program.Get(), GL_LINK_STATUS, &ok);
  if (!ok) {
    error = InfoLog(program.Get(), true);
    return {};
  }
  return program;
}

}  // namespace render
