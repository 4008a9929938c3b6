#pragma once
// The OpenGL the renderer draws with: desktop OpenGL 3.3 core through libepoxy, or WebGL 2
// (OpenGL ES 3.0) in the browser. The renderer keeps to what both have: no glPolygonMode, no
// quads, no doubles, no texture borders; shaders are written against GLSL 330 core and get the
// browser's version line from BuildShaderProgram.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
