/*
 * Turns the widget tree into one list of coloured triangles and draws it over the picture. Begin
 * empties the list and takes the layout, AddScene walks the objects and appends their shapes, and
 * End uploads and draws the result. Shapes are given in reference pixels and become window pixels
 * when their vertices are stored. The order of the list is the order of drawing, so what is added
 * later covers what came before. Create must come first, as the shapes take their texture
 * coordinates from its font.
 */
#include "render/UiRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/input/Joystick.h"
#include "platform/input/OnScreenControl.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "render/Fingerprint.h"
#include "render/ShaderProgram.h"
#include "render/UiIcons.h"

namespace render {

namespace {

using engine::Color;
using engine::Vec2;
constexpr float kTau = 6.2831853f;

// Maps window pixels with y down to clip space with y up: (0, 0) becomes (-1, 1), the top left,
// and uScreen becomes (1, -1).
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The atlas has one channel, the glyph's coverage, which scales the alpha and leaves the colour
// alone.
const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r); }
)";

// Shapes of one colour: the atlas's white texel would give the same, at the cost of a lookup
// per pixel that a software renderer pays as dearly as the blending.
const char* kSolidFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

/// Panels round their corners by a share of their size, never so much that a screen-wide
/// backdrop looks like a card.
float PanelRadius(const engine::Widget& widget) {
  if (widget.width >= 1200 && widget.height >= 700) return 0;
  // A fifth of the shorter side, at most 14: a side of 40 gives 8, and from 70 up it is 14.
  return std::min(14.0f, std::min(widget.width, widget.height) * 0.2f);
}

Color Scaled(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

// The first state that applies wins: disabled, pressed, dimmed, hovered, plain. A disabled button
// thus shows no press or hover.
Color ButtonColor(Color base, const engine::Button& button, ButtonLooks looks) {
  if (!button.interactable) {
    // The mean of the channels, squeezed into 0.15 to 0.75 and made more transparent, so that the
    // button loses its hue.
    float grey = (base.r + base.g + base.b) / 3;
    return {grey * 0.6f + 0.15f, grey * 0.6f + 0.15f, grey * 0.6f + 0.15f, base.a * 0.6f};
  }
  if (looks.pointers && looks.pointers->Pressing(&button)) return Scaled(base, 0.65f);
  if (button.dimmed) return {base.r * 0.45f + 0.12f, base.g * 0.45f + 0.12f, base.b * 0.45f + 0.12f, base.a * 0.75f};
  if (looks.hovered == &button)
    return {std::fmin(base.r + 0.15f, 1.0f), std::fmin(base.g + 0.15f, 1.0f), std::fmin(base.b + 0.15f, 1.0f), base.a};
  return base;
}

struct LineRange {
  size_t begin = 0, end = 0;
};

/// Greedy word wrap into at most 12 lines, without allocating.
size_t WrapLines(const FontAtlas& font, std::string_view text, float maxWidth, std::array<LineRange, 12>& lines) {
  // Widths are in the atlas's baked pixels, so the caller must divide its own width by the text's
  // scale. Text beyond the twelfth line is dropped.
  size_t count = 0;
  // npos means that the current line has no space to break at yet.
  size_t lineStart = 0, lastBreak = std::string_view::npos;
  float width = 0, widthAtBreak = 0;
  for (size_t at = 0; at < text.size() && count < lines.size();) {
    size_t here = at;
    uint32_t code = NextCodePoint(text, at);
    // A newline ends the line even when it is empty, which keeps blank lines. The newline itself
    // belongs to neither line.
    if (code == '\n') {
      lines[count++] = {lineStart, here};
      lineStart = at, width = 0, lastBreak = std::string_view::npos;
      continue;
    }
    // Remembers the width before the space, so that the part after it can be worked out without
    // measuring again.
    if (code == ' ') lastBreak = here, widthAtBreak = width;
    width += font.Find(code).advance;
    // Without a space to break at, the line runs on past maxWidth: a long word is not split.
    if (width > maxWidth && lastBreak != std::string_view::npos) {
      lines[count++] = {lineStart, lastBreak};
      lineStart = lastBreak + 1;
      // What stays is the width of the text after the space. With glyphs 10 wide and a limit of
      // 45, "ab cd" reaches 50 at the d; 50 - (20 + 10) leaves 20 for "cd".
      width -= widthAtBreak + font.Find(' ').advance;
      lastBreak = std::string_view::npos;
    }
  }
  // The rest of the text, if there is room for it. A newline at the very end adds no empty line.
  if (count < lines.size() && lineStart < text.size()) lines[count++] = {lineStart, text.size()};
  return count;
}

}  // namespace

bool UiRenderer::Create(const FontAtlas& font, std::string& error) {
  // Only the address is kept, so the atlas must outlive this renderer.
  font_ = &font;
  program_ = BuildShaderProgram(kVertexShader, kFragmentShader, error);
  if (!program_) return false;
  solidProgram_ = BuildShaderProgram(kVertexShader, kSolidFragmentShader, error);
  if (!solidProgram_) return false;
  screenUniform_ = glGetUniformLocation(program_.Get(), "uScreen");
  solidScreenUniform_ = glGetUniformLocation(solidProgram_.Get(), "uScreen");
  vertexArray_ = MakeVertexArray();
  buffer_ = MakeBuffer();
  glBindVertexArray(vertexArray_.Get());
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.Get());
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), nullptr);
  glEnableVertexAttribArray(1);
  // The offsets follow the order of floats in UiVertex: two for the position, two for the texture,
  // four for the colour.
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);
  texture_ = MakeTexture();
  glBindTexture(GL_TEXTURE_2D, texture_.Get());
  // Rows of one-byte texels are packed tightly. The default alignment of 4 would skew the atlas if
  // its width were not a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kWidth, FontAtlas::kHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
               font.Pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  vertices_.reserve(1 << 16);
  return true;
}

void UiRenderer::Begin(const UiLayout& layout) {
  // The layout is kept by address and read by each shape and by End, so it must stay alive until
  // the frame is drawn.
  layout_ = &layout;
  vertices_.clear();
}

void UiRenderer::AddScene(const engine::Engine& engine, ButtonLooks looks) {
  now_ = engine.Schedule().RealTime();
  // Last frame's screens move aside before this frame's list starts afresh. FadeScreenIn compares
  // the two to tell a screen that has just appeared from one already up.
  screensShown_ = screensNow_;
  screensShownCount_ = screensNowCount_;
  screensNowCount_ = 0;
  for (const auto& object : engine.Tree().SceneRoots()) AddObject(*object, looks);
  // The kept objects come second and are therefore drawn over the scene's own.
  for (const auto& object : engine.Tree().KeptRoots()) AddObject(*object, looks);
}

namespace {

/// A panel over the whole screen: a screen of the menus or a panel of the HUD.
bool IsScreen(const engine::Object& object, const engine::Widget& widget) {
  // Buttons and images are left out however large they are, and so is an object without a parent.
  return object.Parent() && widget.width >= engine::Widget::kReferenceWidth &&
         widget.height >= engine::Widget::kReferenceHeight && !object.GetComponent<engine::Button>() &&
         !object.GetComponent<engine::Image>();
}

}  // namespace

bool IsGameControl(const engine::Object& object) {
  return object.GetComponent<engine::Button>() || object.GetComponent<engine::OnScreenControl>();
}

void UiRenderer::AddObject(const engine::Object& object, ButtonLooks looks) {
  // An inactive object takes its whole subtree with it.
  if (!object.ActiveInHierarchy()) return;
  // A control's caption and knob are its children: they go with it.
  if (looks.watching && IsGameControl(object)) return;
  // Marks where this object's triangles begin, so that the fade below reaches its children's as
  // well.
  const size_t firstVertex = vertices_.size();
  const auto* widget = object.GetComponent<engine::Widget>();
  if (widget && widget->Running()) AddWidget(object, *widget, looks);
  // Children follow their parent's own widget and so lie on top of it; among siblings the later
  // one covers the earlier.
  for (const auto& child : object.Children()) AddObject(*child, looks);
  if (widget && widget->Running() && IsScreen(object, *widget)) FadeScreenIn(object, firstVertex);
}

void UiRenderer::FadeScreenIn(const engine::Object& panel, size_t firstVertex) {
  // A panel that was not up in the last frame counts as opened now, and starts at alpha 0.
  double since = now_;
  for (size_t i = 0; i < screensShownCount_; ++i)
    if (screensShown_[i].panel == &panel) since = screensShown_[i].since;
  // Recorded even after the fade is over; otherwise the panel would look new in the next frame and
  // fade in again. kScreensKept has to cover the screens shown at one time.
  if (screensNowCount_ < kScreensKept) screensNow_[screensNowCount_++] = {&panel, since};
  const double share = (now_ - since) / kScreenFadeSeconds;
  if (share >= 1) return;
  // Eased, so the screen settles rather than stops.
  const auto alpha = static_cast<float>(1 - (1 - share) * (1 - share));
  // Halfway through, the factor is 1 - 0.5 * 0.5 = 0.75. It is multiplied in, so a screen inside
  // another that is still fading takes both factors.
  for (size_t i = firstVertex; i < vertices_.size(); ++i) vertices_[i].a *= alpha;
}

// Picks one way to draw the widget, the first that fits: steering wheel, driving stick, joystick,
// button, image, plain panel. Text comes last, so that it lies on whatever was drawn.
void UiRenderer::AddWidget(const engine::Object& object, const engine::Widget& widget, ButtonLooks looks) {
  if (!engine::ShownUnderScheme(object)) return;
  const auto* image = object.GetComponent<engine::Image>();
  const auto* text = object.GetComponent<engine::Text>();
  const auto* button = object.GetComponent<engine::Button>();
  Color color = button ? ButtonColor(widget.color, *button, looks) : widget.color;
  // Set whenever there is an image, which is why the image branch below can dereference it without
  // a check.
  const engine::IconLook* icon = image ? &object.GetEngine().Icons().Find(image->Sprite()) : nullptr;
  const bool card = icon && icon->kind == engine::IconKind::Card;
  const std::optional<engine::ControlRole> role = engine::RoleOf(object);
  if (role == engine::ControlRole::Wheel) {
    AddSteeringWheel(widget, color, object.GetEngine().GetInput().Driving().steer);
  } else if (role == engine::ControlRole::DrivingStick) {
    const engine::DrivingInput& driving = object.GetEngine().GetInput().Driving();
    AddJoystick(widget, color, {driving.steer, driving.throttle});
  } else if (const auto* joystick = object.GetComponent<engine::Joystick>(); joystick && joystick->Running()) {
    AddJoystick(widget, color, object.GetEngine().GetInput().Joystick());
  } else if (button) {
    // A button without an image still gets its key. One whose image is hidden draws no key, yet
    // can show the focus outline.
    if (!image || image->Shown()) AddButton(widget, icon, color);
    if (looks.focused == button) AddFocusOutline(widget);
  } else if (image) {
    if (image->Shown()) AddImage(widget, *image, *icon, color);
  } else if (!text && color.a > 0) {
    // A widget with text gets no panel, because its colour is the colour of the letters.
    AddPanel(widget, color);
  }
  if (text && text->Running() && !text->Value().empty() && card) {
    // A card's caption is its badge, over the picture's top edge.
    AddText(text->Value(), widget.x, widget.y + 12, widget.width, 28, 20, {1, 1, 1, color.a});
  } else if (text && text->Running() && !text->Value().empty()) {
    // On a button or image the widget's colour already went into the shape, so the text is white,
    // and paler on a disabled button.
    Color ink = (image || button) ? Color{1, 1, 1, button && !button->interactable ? 0.6f : 1} : widget.color;
    AddText(text->Drawn(object.GetEngine().Schedule().RealTime(), countingText_), widget.x, widget.y, widget.width,
            widget.height, text->fontSize, ink);
  }
}

void UiRenderer::AddJoystick(const engine::Widget& widget, Color color, Vec2 knob) {
  Vec2 centre{widget.x + widget.width / 2, widget.y + widget.height / 2};
  float radius = widget.width / 2;
  AddRing(centre, radius * 0.9f, radius, color);
  // Each axis is limited by itself, so input beyond the range cannot push the knob farther than
  // full deflection.
  knob = {std::clamp(knob.x, -1.0f, 1.0f), std::clamp(knob.y, -1.0f, 1.0f)};
  // y is negated because the input's up is positive while the screen's y runs down. Pushed fully
  // along one axis, the knob's edge reaches 0.6 + 0.35 = 0.95 of the radius.
  AddRing(centre + Vec2{knob.x, -knob.y} * (radius * 0.6f), 0, radius * 0.35f, {color.r, color.g, color.b, 0.8f});
}

void UiRenderer::AddSteeringWheel(const engine::Widget& widget, Color color, float steer) {
  // A rim, a hub and three spokes, turned as far as the vehicle is steered; a mark at the top.
  Vec2 centre{widget.x + widget.width / 2, widget.y + widget.height / 2};
  float radius = std::min(widget.width, widget.height) / 2;
  // Steering as a share of a full turn, the unit AddRing uses; it shifts the mark and the spokes
  // together.
  float turn = std::clamp(steer, -1.0f, 1.0f) * engine::DrivingControls::kWheelLockDegrees / 360;
  Color dark = Scaled(color, 0.6f);
  AddRing(centre + Vec2{2, 4}, radius * 0.8f, radius, {0, 0, 0, 0.25f * color.a});
  AddRing(centre, radius * 0.8f, radius, color);
  AddRing(centre, radius * 0.8f, radius, dark, turn - 0.02f, turn + 0.02f);
  for (float spoke : {0.25f, 0.5f, 0.75f}) {
    // Subtracting a quarter turn puts turn 0 at the top, as in AddRing, so the spokes stay in step
    // with the mark on the rim.
    float angle = kTau * (turn + spoke) - kTau / 4;
    Vec2 along{std::cos(angle), std::sin(angle)}, across{-along.y, along.x};
    float half = radius * 0.08f;
    // The spokes stop at 0.82 of the radius, just inside the rim that begins at 0.8, which hides
    // the joint.
    AddSolidQuad(centre + across * half, centre + along * (radius * 0.82f) + across * half,
                 centre + along * (radius * 0.82f) - across * half, centre - across * half, color);
  }
  AddRing(centre, 0, radius * 0.22f, dark);
}

void UiRenderer::AddButton(const engine::Widget& widget, const engine::IconLook* icon, Color color) {
  // A card keeps its own picture; every other button is a rounded key over a soft shadow.
  if (icon && icon->kind == engine::IconKind::Card) {
    AddIcon(*this, *icon, {widget.x, widget.y, widget.width, widget.height}, color);
    return;
  }
  float radius = std::min(widget.height, widget.width) * 0.22f;
  AddRoundedRect(widget.x + 2, widget.y + 4, widget.width, widget.height, radius, {0, 0, 0, 0.25f * color.a});
  AddRoundedRect(widget.x, widget.y, widget.width, widget.height, radius, color);
  // A faint white strip over the upper part of the key, as a gloss. It is inset at the sides to
  // stay within the rounded corners.
  AddRoundedRect(widget.x + radius * 0.5f, widget.y + 2, widget.width - radius, widget.height * 0.4f, radius * 0.8f,
                 {1, 1, 1, 0.12f * color.a});
}

void UiRenderer::AddFocusOutline(const engine::Widget& widget) {
  constexpr float kDark = 7, kBright = 4;  // reference pixels
  float radius = std::min(widget.height, widget.width) * 0.22f;
  for (auto [grow, color] :
       {std::pair{kDark + kBright, Color{0.05f, 0.05f, 0.1f, 0.9f}}, std::pair{kBright, Color{1, 0.95f, 0.4f, 1}}}) {
    float x = widget.x - grow, y = widget.y - grow, w = widget.width + 2 * grow, h = widget.height + 2 * grow;
    // The dark ring starts 11 pixels out and is 7 thick, so it ends where the bright one begins, 4
    // pixels from the button. The pair keeps the focus visible on light and dark backgrounds.
    float thick = grow == kBright ? kBright : kDark;
    // Four bars round the button, its corners rounded by the ring's radius.
    AddRoundedRect(x, y, w, thick, std::min(radius, thick / 2), color);
    AddRoundedRect(x, y + h - thick, w, thick, std::min(radius, thick / 2), color);
    // The side bars fit between the top and bottom ones, so the translucent dark colour is not
    // laid on twice at the corners.
    AddRoundedRect(x, y + thick, thick, h - 2 * thick, std::min(radius, thick / 2), color);
    AddRoundedRect(x + w - thick, y + thick, thick, h - 2 * thick, std::min(radius, thick / 2), color);
  }
}

void UiRenderer::AddPanel(const engine::Widget& widget, Color color) {
  const bool wholeScreen = widget.x <= 0 && widget.y <= 0 &&
                           widget.x + widget.width >= engine::Widget::kReferenceWidth &&
                           widget.y + widget.height >= engine::Widget::kReferenceHeight;
  if (!wholeScreen) return AddRoundedRect(widget.x, widget.y, widget.width, widget.height, PanelRadius(widget), color);
  // A screen's backdrop reaches over the bars a wider or taller window leaves beside the
  // layout, or a phone shows the world behind the menu down both sides.
  const Vec2 from = layout_->ToReference({0, 0});
  // In a 1600x720 window the corners come out as x = -160 and x = 1440 in reference pixels.
  const Vec2 to =
      layout_->ToReference({static_cast<float>(layout_->WindowWidth()), static_cast<float>(layout_->WindowHeight())});
  // Takes the outer of the two edges, so the panel grows to the window but is not cut down to it.
  const float left = std::min(from.x, widget.x), top = std::min(from.y, widget.y);
  const float right = std::max(to.x, widget.x + widget.width), bottom = std::max(to.y, widget.y + widget.height);
  AddRect(left, top, right - left, bottom - top, color);
}

void UiRenderer::AddImage(const engine::Widget& widget, const engine::Image& image, const engine::IconLook& icon,
                          Color color) {
  float fill = image.FillAmount();
  if (image.fillMethod == engine::FillMethod::Radial) {
    // A pie that opens clockwise from the top: a fill of 0.25 shows the upper right quarter, and 0
    // draws nothing.
    AddRing({widget.x + widget.width / 2, widget.y + widget.height / 2}, 0, widget.width / 2, color, 0, fill);
    return;
  }
  if (image.fillMethod == engine::FillMethod::Horizontal) {
    // A bar keeps its rounded ends until it is thinner than them.
    float width = widget.width * fill;
    // The bar grows from its left edge. At a height of 20 its radius is 7, and it shrinks once the
    // bar is narrower than 14.
    AddRoundedRect(widget.x, widget.y, width, widget.height, std::min(widget.height * 0.35f, width / 2), color);
    return;
  }
  // A look without an icon falls back to a plain rounded panel.
  if (!AddIcon(*this, icon, {widget.x, widget.y, widget.width, widget.height}, color))
    AddRoundedRect(widget.x, widget.y, widget.width, widget.height, PanelRadius(widget), color);
}

void UiRenderer::AddRoundedRect(float x, float y, float width, float height, float radius, Color color) {
  // Beyond half the shorter side the corners would overlap; at exactly half the shape ends in full
  // half circles.
  radius = std::clamp(radius, 0.0f, std::min(width, height) / 2);
  if (radius < 1) return AddRect(x, y, width, height, color);
  // A middle column of full height, two side strips and four quarter discs. The pieces meet
  // without overlapping, so a translucent colour is blended evenly.
  AddRect(x + radius, y, width - 2 * radius, height, color);
  AddRect(x, y + radius, radius, height - 2 * radius, color);
  AddRect(x + width - radius, y + radius, radius, height - 2 * radius, color);
  const Vec2 corners[4] = {{x + width - radius, y + radius},
                           {x + width - radius, y + height - radius},
                           {x + radius, y + height - radius},
                           {x + radius, y + radius}};
  // corners starts at the top right and goes clockwise, which pairs corner i with the quarter turn
  // that begins at i / 4.
  for (int i = 0; i < 4; ++i)
    AddRing(corners[i], 0, radius, color, 0.25f * static_cast<float>(i), 0.25f * static_cast<float>(i + 1));
}

void UiRenderer::AddSolidQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color) {
  // The corners must come in order round the quad, as it is split along the line from a to c.
  AddTriangle(a, b, c, color);
  AddTriangle(a, c, d, color);
}

void UiRenderer::AddQuad(Vec2 a, Vec2 b, float u0, float v0, float u1, float v1, Color c) {
  // a and b are opposite corners. Converting these two is enough, because the layout scales and
  // shifts but does not rotate.
  Vec2 pa = layout_->ToWindow(a), pb = layout_->ToWindow(b);
  UiVertex q[4] = {{pa.x, pa.y, u0, v0, c.r, c.g, c.b, c.a},
                   {pb.x, pa.y, u1, v0, c.r, c.g, c.b, c.a},
                   {pb.x, pb.y, u1, v1, c.r, c.g, c.b, c.a},
                   {pa.x, pb.y, u0, v1, c.r, c.g, c.b, c.a}};
  vertices_.insert(vertices_.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
}

void UiRenderer::AddTriangle(Vec2 a, Vec2 b, Vec2 c, Color color) {
  // These coordinates point at the atlas's solid texel, and Textured recognises a flat shape by
  // them.
  float u = font_->SolidU(), v = font_->SolidV();
  for (Vec2 p : {a, b, c}) {
    Vec2 w = layout_->ToWindow(p);
    vertices_.push_back({w.x, w.y, u, v, color.r, color.g, color.b, color.a});
  }
}

void UiRenderer::AddRect(float x, float y, float width, float height, Color color) {
  // Callers may pass sizes that come out at zero or below, such as the strips of a rect that is
  // all corners; these add nothing.
  if (width <= 0 || height <= 0) return;
  float u = font_->SolidU(), v = font_->SolidV();
  AddQuad({x, y}, {x + width, y + height}, u, v, u, v, color);
}

void UiRenderer::AddRing(Vec2 centre, float inner, float outer, Color color, float fromTurn, float toTurn) {
  // Larger circles get more segments so that their edge stays smooth. The radius is in reference
  // pixels, before the window's scale.
  const int segments = outer > 30 ? 48 : 24;
  float span = toTurn - fromTurn;
  if (span <= 0) return;
  // An arc gets its share of the segments, rounded up and at least one: a quarter of a small
  // circle takes 24 * 0.25 = 6.
  int steps = std::max(1, static_cast<int>(std::ceil(segments * span)));
  auto at = [&](float radius, int i) {
    float angle = kTau * (fromTurn + span * static_cast<float>(i) / static_cast<float>(steps)) - kTau / 4;
    return centre + Vec2{std::cos(angle), std::sin(angle)} * radius;
  };
  for (int i = 0; i < steps; ++i) {
    // A full disc needs one triangle a step; the two of a ring would include one with no area.
    if (inner <= 0) {
      AddTriangle(centre, at(outer, i), at(outer, i + 1), color);
      continue;
    }
    AddTriangle(at(inner, i), at(outer, i), at(outer, i + 1), color);
    AddTriangle(at(inner, i), at(outer, i + 1), at(inner, i + 1), color);
  }
}

void UiRenderer::AddText(std::string_view text, float x, float y, float width, float height, float fontSize,
                         Color color) {
  float scale = fontSize / FontAtlas::kBakedPixels;
  std::array<LineRange, 12> lines;
  // Divides by the scale because the wrapping measures in baked pixels.
  size_t count = WrapLines(*font_, text, width / scale, lines);
  float lineHeight = fontSize * 1.2f;
  // Centres the block of lines vertically; one taller than the box sticks out equally above and
  // below.
  float top = y + (height - lineHeight * static_cast<float>(count)) / 2;
  for (size_t i = 0; i < count; ++i) {
    std::string_view line = text.substr(lines[i].begin, lines[i].end - lines[i].begin);
    float lineWidth = font_->Measure(line) * scale;
    // Glyphs hang from the baseline, so the ascent is added to get there from the line's top.
    float baseline = top + lineHeight * static_cast<float>(i) + fontSize * 0.1f + font_->Ascent() * scale;
    AddLine(line, x + (width - lineWidth) / 2, baseline, scale, color);
  }
}

void UiRenderer::AddLine(std::string_view line, float left, float baseline, float scale, Color color) {
  float pen = left;
  for (size_t at = 0; at < line.size();) {
    const Glyph& glyph = font_->Find(NextCodePoint(line, at));
    // A glyph without a picture, such as a space, just moves the pen.
    if (glyph.width > 0) {
      Vec2 a{pen + glyph.xOffset * scale, baseline + glyph.yOffset * scale};
      AddQuad(a, a + Vec2{glyph.width * scale, glyph.height * scale}, glyph.u0, glyph.v0, glyph.u1, glyph.v1, color);
    }
    pen += glyph.advance * scale;
  }
}

uint64_t UiRenderer::Fingerprint() const {
  // The vertices are hashed as one run of floats, which works only while UiVertex has no other
  // members or padding.
  static_assert(sizeof(UiVertex) == 8 * sizeof(float), "a vertex is its eight floats");
  ::render::Fingerprint print;
  // front() is undefined on an empty list, hence the check.
  if (!vertices_.empty()) print.Add(&vertices_.front().x, vertices_.size() * 8);
  print.Add(static_cast<uint64_t>(vertices_.size()));
  return print.Value();
}

void UiRenderer::End() {
  // With nothing to draw the GL state is left untouched. Otherwise the depth test stays off after
  // this call, and a later 3D pass has to enable it itself.
  if (vertices_.empty()) return;
  glViewport(0, 0, layout_->WindowWidth(), layout_->WindowHeight());
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const float width = static_cast<float>(layout_->WindowWidth()), height = static_cast<float>(layout_->WindowHeight());
  glUseProgram(solidProgram_.Get());
  // Uniforms belong to a program, so both need the window's size, each set while its program is in
  // use.
  glUniform2f(solidScreenUniform_, width, height);
  glUseProgram(program_.Get());
  glUniform2f(screenUniform_, width, height);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_.Get());
  glBindVertexArray(vertexArray_.Get());
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.Get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)), vertices_.data(),
               GL_STREAM_DRAW);
  // In order, each run of triangles with the program it needs.
  for (size_t first = 0; first < vertices_.size();) {
    // Runs are cut wherever the kind changes and are not sorted by program, because blending needs
    // the original order. A panel, its text and another panel make three draws.
    const bool textured = Textured(first);
    // Steps by three, since each shape is stored as whole triangles.
    size_t end = first + 3;
    while (end < vertices_.size() && Textured(end) == textured) end += 3;
    glUseProgram(textured ? program_.Get() : solidProgram_.Get());
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(end - first));
    first = end;
  }
  glDisable(GL_BLEND);
}

bool UiRenderer::Textured(size_t first) const {
  const float u = font_->SolidU(), v = font_->SolidV();
  // One vertex away from the solid texel makes the triangle textured. Exact comparison works
  // because flat shapes store the very values that the font returns here.
  for (size_t i = first; i < first + 3 && i < vertices_.size(); ++i)
    if (vertices_[i].u != u || vertices_[i].v != v) return true;
  return false;
}

}  // namespace render
