#pragma once
// Owning handles for OpenGL objects: each deletes its name when it goes, so no GL object
// outlives the renderer that made it. Only valid while the context that made them is current.

#include "desktop/Gl.h"

#include <utility>

namespace desktop {

template <void (*Delete)(GLuint)>
class GlName {
 public:
  GlName() = default;
  explicit GlName(GLuint name) : name_(name) {}
  GlName(GlName&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
  GlName& operator=(GlName&& other) noexcept {
    if (this != &other) {
      Reset();
      name_ = std::exchange(other.name_, 0);
    }
    return *this;
  }
  GlName(const GlName&) = delete;
  GlName& operator=(const GlName&) = delete;
  ~GlName() { Reset(); }

  GLuint Get() const { return name_; }
  explicit operator bool() const { return name_ != 0; }
  void Reset() {
    if (name_) Delete(name_);
    name_ = 0;
  }

 private:
  GLuint name_ = 0;
};

namespace gl_delete {
inline void Buffer(GLuint name) { glDeleteBuffers(1, &name); }
inline void VertexArray(GLuint name) { glDeleteVertexArrays(1, &name); }
inline void Texture(GLuint name) { glDeleteTextures(1, &name); }
inline void Program(GLuint name) { glDeleteProgram(name); }
inline void Renderbuffer(GLuint name) { glDeleteRenderbuffers(1, &name); }
inline void Framebuffer(GLuint name) { glDeleteFramebuffers(1, &name); }
}  // namespace gl_delete

using GlBuffer = GlName<gl_delete::Buffer>;
using GlVertexArray = GlName<gl_delete::VertexArray>;
using GlTexture = GlName<gl_delete::Texture>;
using GlProgram = GlName<gl_delete::Program>;
using GlRenderbuffer = GlName<gl_delete::Renderbuffer>;
using GlFramebuffer = GlName<gl_delete::Framebuffer>;

inline GlBuffer MakeBuffer() {
  GLuint name = 0;
  glGenBuffers(1, &name);
  return GlBuffer(name);
}
inline GlVertexArray MakeVertexArray() {
  GLuint name = 0;
  glGenVertexArrays(1, &name);
  return GlVertexArray(name);
}
inline GlRenderbuffer MakeRenderbuffer() {
  GLuint name = 0;
  glGenRenderbuffers(1, &name);
  return GlRenderbuffer(name);
}
inline GlFramebuffer MakeFramebuffer() {
  GLuint name = 0;
  glGenFramebuffers(1, &name);
  return GlFramebuffer(name);
}
inline GlTexture MakeTexture() {
  GLuint name = 0;
  glGenTextures(1, &name);
  return GlTexture(name);
}

}  // namespace desktop
