#pragma once
// Owning handles for OpenGL objects: each deletes its name when it goes, so no GL object
// outlives the renderer that made it. Only valid while the context that made them is current.

#include <utility>

#include "render/Gl.h"

namespace render {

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

/// One freshly generated GL name, owned by its wrapper.
template <class Name>
Name Generate(void (*generate)(GLsizei, GLuint*)) {
  GLuint name = 0;
  generate(1, &name);
  return Name(name);
}
inline GlBuffer MakeBuffer() { return Generate<GlBuffer>(glGenBuffers); }
inline GlVertexArray MakeVertexArray() { return Generate<GlVertexArray>(glGenVertexArrays); }
inline GlRenderbuffer MakeRenderbuffer() { return Generate<GlRenderbuffer>(glGenRenderbuffers); }
inline GlFramebuffer MakeFramebuffer() { return Generate<GlFramebuffer>(glGenFramebuffers); }
inline GlTexture MakeTexture() { return Generate<GlTexture>(glGenTextures); }

/// An RGBA texture of `width` x `height` pixels to draw into (its contents undefined until then),
/// read back with `filter` and clamped at its edges.
inline GlTexture MakeTargetTexture(int width, int height, GLint filter) {
  GlTexture texture = MakeTexture();
  glBindTexture(GL_TEXTURE_2D, texture.Get());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

}  // namespace render
