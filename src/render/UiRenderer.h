#pragma once
// Draws the HUD and the menus: every running widget in tree order (children over parents) as
// a panel, an image with its fill, a label, or a button with its hover, pressed and
// not-interactable looks; all in one batch over one texture, drawn in runs of text and of
// solid shapes, each with its own shader.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/DrivingControls.h"
#include "platform/input/PointerControls.h"
#include "platform/ui/IconLook.h"
#include "platform/ui/Image.h"
#include "render/FontAtlas.h"
#include "render/GlResources.h"
#include "render/UiLayout.h"

namespace render {

struct UiVertex {
  float x, y, u, v, r, g, b, a;
};

/// What the pointers and the focus are doing to the buttons, for their looks.
struct ButtonLooks {
  const engine::Button* hovered = nullptr;
  const engine::Button* focused = nullptr;            ///< outlined; nullptr while the focus is not shown
  const engine::PointerControls* pointers = nullptr;  ///< the buttons fingers hold down
  /// A run being watched: nobody presses the game's buttons or holds its on-screen controls, so
  /// they are left out and the screen shows only what the run does.
  bool watching = false;
};

/// A button or on-screen driving control: what a player presses or holds, drawn only while the
/// game is played.
bool IsGameControl(const engine::Object& object);

class UiRenderer {
 public:
  bool Create(const FontAtlas& font, std::string& error);

  void Begin(const UiLayout& layout);
  /// Queues the widgets of the running scene.
  void AddScene(const engine::Engine& engine, ButtonLooks looks);
  /// Queues a rectangle (reference pixels).
  void AddRect(float x, float y, float width, float height, engine::Color color);
  /// Queues a ring or disc segment (reference pixels): inner radius 0 gives a disc.
  void AddRing(engine::Vec2 centre, float inner, float outer, engine::Color color, float fromTurn = 0,
               float toTurn = 1);
  /// Queues a rectangle with rounded corners of `radius` (reference pixels).
  void AddRoundedRect(float x, float y, float width, float height, float radius, engine::Color color);
  /// Queues a solid triangle or a solid convex quadrilateral (reference pixels).
  void AddTriangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Color color);
  void AddSolidQuad(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d, engine::Color color);
  /// Queues a text centred in a box (reference pixels), wrapped at its width.
  void AddText(std::string_view text, float x, float y, float width, float height, float fontSize, engine::Color color);
  /// Sends the batch to the window.
  void End();
  /// What the gathered shapes and texts would draw: equal values draw equal pictures.
  uint64_t Fingerprint() const;

 private:
  void AddObject(const engine::Object& object, ButtonLooks looks);
  void AddWidget(const engine::Object& object, const engine::Widget& widget, ButtonLooks looks);
  void AddQuad(engine::Vec2 a, engine::Vec2 b, float u0, float v0, float u1, float v1, engine::Color color);
  void AddButton(const engine::Widget& widget, const engine::IconLook* icon, engine::Color color);
  /// The ring round the focused button, clear on any backdrop: dark outside, bright inside.
  void AddFocusOutline(const engine::Widget& widget);
  /// A joystick ring with its knob at `knob` (-1..1 each, up positive).
  void AddJoystick(const engine::Widget& widget, engine::Color color, engine::Vec2 knob);
  /// The steering wheel turned by `steer` (-1 full left .. 1 full right).
  void AddSteeringWheel(const engine::Widget& widget, engine::Color color, float steer);
  void AddPanel(const engine::Widget& widget, engine::Color color);
  void AddImage(const engine::Widget& widget, const engine::Image& image, const engine::IconLook& icon,
                engine::Color color);
  void AddLine(std::string_view line, float left, float baseline, float scale, engine::Color color);
  /// Whether the triangle starting at vertex `first` takes its look from the atlas (text).
  bool Textured(size_t first) const;

  const FontAtlas* font_ = nullptr;
  const UiLayout* layout_ = nullptr;
  GlProgram program_, solidProgram_;
  GlVertexArray vertexArray_;
  GlBuffer buffer_;
  GlTexture texture_;
  GLint screenUniform_ = -1, solidScreenUniform_ = -1;
  std::vector<UiVertex> vertices_;
  std::string countingText_;  ///< a counting number's text as drawn, kept to reuse its storage

  // A screen that comes on (a panel over the whole screen) fades in over kScreenFadeSeconds of
  // real time, so moving from one screen to the next is never a cut. Each frame remembers the
  // screens it drew and since when; an object is compared by address only, never reached.
  static constexpr double kScreenFadeSeconds = 0.2;
  static constexpr size_t kScreensKept = 16;
  struct ShownScreen {
    const engine::Object* panel = nullptr;
    double since = 0;  ///< real seconds
  };
  void FadeScreenIn(const engine::Object& panel, size_t firstVertex);
  std::array<ShownScreen, kScreensKept> screensShown_{}, screensNow_{};
  size_t screensShownCount_ = 0, screensNowCount_ = 0;
  double now_ = 0;  ///< real seconds of the frame being gathered
};

}  // namespace render
