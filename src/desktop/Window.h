#pragma once
// The game window with its OpenGL 3.3 core context (vsync where the driver offers it).

#include <SDL.h>

#include <memory>
#include <string>

namespace desktop {

class Window {
 public:
  /// Opens a resizable window; nullptr (with the reason) when no window or no 3.3 context can be made.
  static std::unique_ptr<Window> Open(int width, int height, bool fullscreen, std::string& error);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  SDL_Window* Handle() const { return window_; }
  void ToggleFullscreen();
  bool Fullscreen() const { return fullscreen_; }
  /// Size of the drawable surface in pixels.
  void DrawableSize(int& width, int& height) const;
  void Swap() { SDL_GL_SwapWindow(window_); }

 private:
  struct Key {
    explicit Key() = default;
  };

 public:
  explicit Window(Key) {}

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool fullscreen_ = false;
};

}  // namespace desktop
