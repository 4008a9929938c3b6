/*
 * Paints vector icons by adding flat-coloured shapes to a UiRenderer. AddIcon finds the painter of
 * a kind in kPainters and hands it the rect and colour; a card goes to Card instead, because it
 * also needs the look's caption and hue. The painters place their shapes at fractions of the rect,
 * so an icon scales with its widget. Shapes are blended in the order they are added, so a painter
 * adds its background first and its details last.
 */
#include "render/UiIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "render/UiRenderer.h"

namespace render {

namespace {

using engine::Color;
using engine::Vec2;
using Painter = void (*)(UiRenderer&, UiRect, Color);

Color Shade(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }
// Moves each channel the given share of the way to 1: 0.2 with a share of 0.5 becomes 0.6. Alpha
// stays.
Color Tint(Color c, float toWhite) {
  return {c.r + (1 - c.r) * toWhite, c.g + (1 - c.g) * toWhite, c.b + (1 - c.b) * toWhite, c.a};
}
Vec2 Centre(UiRect r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
// The shorter side; round icons take their radius from it so that they fit a rect of any
// proportions.
float Small(UiRect r) { return std::min(r.width, r.height); }
/// A point of the rect in 0..1 coordinates.
Vec2 At(UiRect r, float u, float v) { return {r.x + r.width * u, r.y + r.height * v}; }

void Coin(UiRenderer& ui, UiRect r, Color c) {
  Vec2 centre = Centre(r);
  float radius = Small(r) / 2;
  // The shadow's offset is in reference pixels and does not grow with the coin. Its alpha follows
  // c.a, so that it fades together with the icon.
  ui.AddRing(centre + Vec2{1.5f, 2}, 0, radius, {0, 0, 0, 0.25f * c.a});
  ui.AddRing(centre, 0, radius, Shade(c, 0.75f));
  ui.AddRing(centre, 0, radius * 0.8f, c);
  // A thin darker ring inside the face, then a light spot to the upper left as a highlight; y runs
  // down the screen, so a negative offset is up.
  ui.AddRing(centre, radius * 0.5f, radius * 0.62f, Shade(c, 0.8f));
  ui.AddRing(centre + Vec2{-radius * 0.3f, -radius * 0.3f}, 0, radius * 0.15f, Tint(c, 0.7f));
}

void FuelPump(UiRenderer& ui, UiRect r, Color c) {
  ui.AddRoundedRect(r.x + r.width * 0.1f, r.y + r.height * 0.08f, r.width * 0.55f, r.height * 0.86f, 3, c);
  // The display is a dark shade of the pump's own colour. The three rects after it form the hose:
  // a short arm from the body's right edge at 0.65, the drop, and the nozzle on top.
  ui.AddRect(r.x + r.width * 0.2f, r.y + r.height * 0.18f, r.width * 0.35f, r.height * 0.25f, Shade(c, 0.35f));
  ui.AddRect(r.x + r.width * 0.65f, r.y + r.height * 0.3f, r.width * 0.15f, r.height * 0.08f, c);
  ui.AddRect(r.x + r.width * 0.74f, r.y + r.height * 0.3f, r.width * 0.08f, r.height * 0.45f, c);
  ui.AddRect(r.x + r.width * 0.74f, r.y + r.height * 0.18f, r.width * 0.16f, r.height * 0.12f, c);
}

void Frame(UiRenderer& ui, UiRect r, Color c) { ui.AddRoundedRect(r.x, r.y, r.width, r.height, r.height * 0.3f, c); }

/// A frame round a rounded button: four bars and a quarter ring at each corner.
void Outline(UiRenderer& ui, UiRect r, Color c) {
  // The bar is at least 4 thick and the corner radius at most 44. A short side of 100 gives 4 and
  // 22; one of 300 gives 9 and 44.
  const float t = std::max(4.0f, Small(r) * 0.03f), radius = std::min(Small(r) * 0.22f, 44.0f);
  // The straight bars stop one radius short of each corner, where the quarter rings take over.
  // Without the gap a translucent colour would be blended twice there.
  ui.AddRect(r.x + radius, r.y, r.width - 2 * radius, t, c);
  ui.AddRect(r.x + radius, r.y + r.height - t, r.width - 2 * radius, t, c);
  ui.AddRect(r.x, r.y + radius, t, r.height - 2 * radius, c);
  ui.AddRect(r.x + r.width - t, r.y + radius, t, r.height - 2 * radius, c);
  // The order must match the turns in the loop below: top-left, top-right, bottom-right,
  // bottom-left.
  const Vec2 corners[] = {{r.x + radius, r.y + radius},
                          {r.x + r.width - radius, r.y + radius},
                          {r.x + r.width - radius, r.y + r.height - radius},
                          {r.x + radius, r.y + r.height - radius}};
  for (int i = 0; i < 4; ++i) {
    // Turns count clockwise from the top on screen: the top-left corner spans the last quarter.
    const float from = 0.75f + 0.25f * static_cast<float>(i);
    // Turns may run past 1 (the last corner spans 1.5 to 1.75), since AddRing only feeds them to
    // sine and cosine.
    ui.AddRing(corners[i], radius - t, radius, c, from, from + 0.25f);
  }
}

void Warning(UiRenderer& ui, UiRect r, Color c) {
  ui.AddTriangle(At(r, 0.5f, 0.04f), At(r, 0.98f, 0.94f), At(r, 0.02f, 0.94f), c);
  Color ink{1, 1, 1, c.a};
  ui.AddRect(r.x + r.width * 0.45f, r.y + r.height * 0.32f, r.width * 0.1f, r.height * 0.34f, ink);
  ui.AddRect(r.x + r.width * 0.45f, r.y + r.height * 0.74f, r.width * 0.1f, r.height * 0.1f, ink);
}

void Hazard(UiRenderer& ui, UiRect r, Color c) {
  // Keeps the sign from stretching in a wide rect: 200 by 100 gives a strip 100 wide that starts
  // 50 in.
  UiRect square{Centre(r).x - Small(r) / 2, r.y, Small(r), r.height};
  ui.AddTriangle(At(square, 0.5f, 0.02f), At(square, 1, 0.96f), At(square, 0, 0.96f), c);
  ui.AddTriangle(At(square, 0.5f, 0.32f), At(square, 0.78f, 0.8f), At(square, 0.22f, 0.8f), Shade(c, 0.3f));
}

/// An arrow pointing left (direction -1) or right (1): a stem and a head.
void Arrow(UiRenderer& ui, UiRect r, Color c, float direction) {
  // The points below describe an arrow to the left. Direction -1 leaves u as it is, while 1 turns
  // it into 1 - u, so the tip at 0.06 lands at 0.94.
  auto p = [&](float u, float v) { return At(r, 0.5f - direction * (u - 0.5f), v); };
  ui.AddSolidQuad(p(0.45f, 0.35f), p(0.92f, 0.35f), p(0.92f, 0.65f), p(0.45f, 0.65f), c);
  ui.AddTriangle(p(0.06f, 0.5f), p(0.5f, 0.06f), p(0.5f, 0.94f), c);
}
void ArrowLeft(UiRenderer& ui, UiRect r, Color c) { Arrow(ui, r, c, -1); }
void ArrowRight(UiRenderer& ui, UiRect r, Color c) { Arrow(ui, r, c, 1); }

void Lock(UiRenderer& ui, UiRect r, Color c) {
  float s = Small(r);
  Vec2 centre = Centre(r);
  // The shackle: turns 0.75 to 1.25 run from the left over the top to the right, the upper half of
  // a ring.
  ui.AddRing({centre.x, centre.y - s * 0.1f}, s * 0.2f, s * 0.3f, Shade(c, 0.8f), 0.75f, 1.25f);
  // The two legs carry on from the ends of the half ring, as wide as the ring is thick (0.2 to 0.3
  // of s), down to the top of the body.
  ui.AddRect(centre.x - s * 0.3f, centre.y - s * 0.1f, s * 0.1f, s * 0.1f, Shade(c, 0.8f));
  ui.AddRect(centre.x + s * 0.2f, centre.y - s * 0.1f, s * 0.1f, s * 0.1f, Shade(c, 0.8f));
  ui.AddRoundedRect(centre.x - s * 0.4f, centre.y, s * 0.8f, s * 0.48f, s * 0.08f, c);
  ui.AddRing({centre.x, centre.y + s * 0.2f}, 0, s * 0.07f, {0.15f, 0.15f, 0.15f, c.a});
}

void Star(UiRenderer& ui, UiRect r, Color c) {
  Vec2 centre = Centre(r);
  float outer = Small(r) / 2, inner = outer * 0.45f;
  // Even points lie on the outer radius and odd ones on the inner, 36 degrees apart. Point 0 is
  // straight up, because a quarter turn is taken off.
  auto point = [&](int i) {
    float angle = 3.14159265f * static_cast<float>(i) / 5 - 3.14159265f / 2;
    float radius = i % 2 == 0 ? outer : inner;
    return centre + Vec2{std::cos(angle), std::sin(angle)} * radius;
  };
  // point(10) is a full turn on from point(0) and also even, so the last triangle closes the star.
  for (int i = 0; i < 10; ++i) ui.AddTriangle(centre, point(i), point(i + 1), c);
}

void Clock(UiRenderer& ui, UiRect r, Color c) {
  Vec2 centre = Centre(r);
  float radius = Small(r) / 2;
  ui.AddRing(centre, 0, radius, c);
  ui.AddRing(centre, 0, radius * 0.8f, {1, 1, 1, c.a});
  Color hand{0.15f, 0.15f, 0.15f, c.a};
  // One hand points up and the shorter one to the right, three o'clock. Both reach 0.06 of the
  // radius past the centre so that they join without a notch.
  ui.AddRect(centre.x - radius * 0.06f, centre.y - radius * 0.6f, radius * 0.12f, radius * 0.66f, hand);
  ui.AddRect(centre.x - radius * 0.06f, centre.y - radius * 0.06f, radius * 0.5f, radius * 0.12f, hand);
}

/// The loading screens' backdrops: a sky over a skyline or over rolling hills.
void Backdrop(UiRenderer& ui, UiRect r, Color c, bool city) {
  ui.AddRect(r.x, r.y, r.width, r.height, Tint(c, 0.15f));
  // The ground covers the lower 0.45 of the picture; its top edge at 0.55 is the horizon on which
  // the buildings stand.
  ui.AddRect(r.x, r.y + r.height * 0.55f, r.width, r.height * 0.45f, Shade(c, 0.55f));
  for (int i = 0; i < 16; ++i) {
    float u = static_cast<float>(i) / 16;
    // The sine gives uneven heights from 0.12 to 0.32 that are the same on each draw, so the
    // skyline does not flicker as a random one would.
    float rise = 0.12f + 0.2f * std::fabs(std::sin(static_cast<float>(i) * 2.3f));
    if (city) {
      // Takes 6 pixels off each sixteenth as a gap: a width of 1280 gives buildings of 74. At 96
      // or less nothing is left, and AddRect skips them.
      ui.AddRect(r.x + r.width * u, r.y + r.height * (0.55f - rise), r.width / 16 - 6, r.height * rise, Shade(c, 0.7f));
    } else {
      // Each hill stays inside the picture: a card shows its picture in a frame of its own.
      const float centre = u + 0.03f, reach = std::min({0.04f + rise * 0.2f, centre, 1 - centre});
      // The upper half of a disc. The first hill has its centre at 0.03, so its reach is cut from
      // 0.064 to 0.03 and it just touches the left edge.
      ui.AddRing(At(r, centre, 0.6f), 0, r.width * reach, Shade(c, 0.65f), 0.75f, 1.25f);
    }
  }
}
void SkylineBackdrop(UiRenderer& ui, UiRect r, Color c) { Backdrop(ui, r, c, true); }
void HillsBackdrop(UiRenderer& ui, UiRect r, Color c) { Backdrop(ui, r, c, false); }

/// A side view of a bus: body, windows, two wheels.
void Bus(UiRenderer& ui, UiRect r, Color c) {
  ui.AddRoundedRect(r.x, r.y, r.width, r.height * 0.8f, r.height * 0.15f, c);
  for (int i = 0; i < 4; ++i)
    ui.AddRect(r.x + r.width * (0.06f + 0.22f * static_cast<float>(i)), r.y + r.height * 0.12f, r.width * 0.17f,
               r.height * 0.28f, Tint(c, 0.6f));
  // The wheels are centred on the body's lower edge at 0.8 and reach down to 0.97 of the height,
  // inside the rect.
  for (float u : {0.22f, 0.78f}) ui.AddRing(At(r, u, 0.8f), 0, r.height * 0.17f, {0.12f, 0.12f, 0.12f, c.a});
}

void Card(UiRenderer& ui, UiRect r, Color c, const engine::IconLook& look) {
  static constexpr std::array<Color, engine::IconLook::kCardHues> kHues{
      {{0.95f, 0.6f, 0.2f, 1}, {0.3f, 0.6f, 0.95f, 1}, {0.4f, 0.8f, 0.35f, 1}, {0.85f, 0.35f, 0.55f, 1}}};
  // The remainder keeps the index inside the table whatever hue the look carries.
  Color hue = kHues[look.hue % kHues.size()];
  // Of the colour passed in, only the alpha is used; the hue supplies the rest.
  hue.a = c.a;
  ui.AddRoundedRect(r.x + 3, r.y + 5, r.width, r.height, 18, {0, 0, 0, 0.3f * c.a});
  ui.AddRoundedRect(r.x, r.y, r.width, r.height, 18, hue);
  ui.AddRoundedRect(r.x + 10, r.y + 10, r.width - 20, r.height * 0.55f, 12, Tint(hue, 0.35f));
  // The bus gets a rect of its own inside the picture panel, so it scales with the card, while the
  // margins and corner radii are fixed reference pixels.
  Bus(ui, {r.x + r.width * 0.2f, r.y + r.height * 0.28f, r.width * 0.6f, r.height * 0.26f}, Shade(hue, 0.6f));
  ui.AddText(look.caption, r.x + 8, r.y + r.height * 0.62f, r.width - 16, r.height * 0.3f, 24, {1, 1, 1, c.a});
}

void Sun(UiRenderer& ui, UiRect r, Color c) {
  Vec2 centre = Centre(r);
  float radius = Small(r) / 2;
  for (int i = 0; i < 8; ++i) {
    float turn = static_cast<float>(i) / 8;
    // Eight rays, each a twentieth of a turn wide. The first starts at -0.025, which AddRing takes
    // as an angle like any other.
    ui.AddRing(centre, radius * 0.7f, radius, c, turn - 0.025f, turn + 0.025f);
  }
  ui.AddRing(centre, 0, radius * 0.55f, c);
}

/// Half a sun standing on a horizon line.
void LowSun(UiRenderer& ui, UiRect r, Color c) {
  Vec2 base = At(r, 0.5f, 0.72f);
  float radius = Small(r) * 0.42f;
  for (int i = -2; i <= 2; ++i) {
    float turn = 0.75f + static_cast<float>(i) / 10;
    ui.AddRing(base, radius * 0.82f, radius * 1.15f, c, turn - 0.02f, turn + 0.02f);
  }
  ui.AddRing(base, 0, radius * 0.68f, c, 0.5f, 1.0f);
  ui.AddRect(r.x + r.width * 0.05f, base.y, r.width * 0.9f, Small(r) * 0.08f, c);
}

/// A crescent: a disc with a darker disc bitten out of it.
void Moon(UiRenderer& ui, UiRect r, Color c) {
  Vec2 centre = Centre(r);
  float radius = Small(r) * 0.45f;
  ui.AddRing(centre, 0, radius, c);
  // The bite is painted over the disc rather than cut from it, so the crescent shows as one only
  // on a background close to this dark blue.
  ui.AddRing(centre + Vec2{radius * 0.45f, -radius * 0.25f}, 0, radius * 0.8f, {0.1f, 0.14f, 0.24f, c.a});
}

void Cloud(UiRenderer& ui, UiRect r, Color c) {
  ui.AddRing(At(r, 0.35f, 0.42f), 0, Small(r) * 0.2f, c);
  ui.AddRing(At(r, 0.58f, 0.34f), 0, Small(r) * 0.26f, c);
  // The cloud's flat base ends at 0.6 of the height, which leaves room for the drops that Rain
  // adds from 0.68 down.
  ui.AddRoundedRect(r.x + r.width * 0.12f, r.y + r.height * 0.38f, r.width * 0.76f, r.height * 0.22f, r.height * 0.11f,
                    c);
}

void Rain(UiRenderer& ui, UiRect r, Color c) {
  Cloud(ui, r, c);
  Color drop{0.55f, 0.75f, 1, c.a};
  for (float u : {0.3f, 0.5f, 0.7f})
    ui.AddSolidQuad(At(r, u, 0.68f), At(r, u + 0.05f, 0.68f), At(r, u - 0.03f, 0.92f), At(r, u - 0.08f, 0.92f), drop);
}

void Fog(UiRenderer& ui, UiRect r, Color c) {
  for (int i = 0; i < 4; ++i) {
    // The bands start at 0.08 and 0.2 in turn, and the width below takes the inset off, so all
    // four end at 0.84.
    float v = 0.2f + 0.2f * static_cast<float>(i), inset = i % 2 == 0 ? 0.08f : 0.2f;
    ui.AddRoundedRect(r.x + r.width * inset, r.y + r.height * v, r.width * (0.84f - inset), r.height * 0.1f,
                      r.height * 0.05f, c);
  }
}

void Tick(UiRenderer& ui, UiRect r, Color c) {
  Vec2 centre = Centre(r);
  float radius = Small(r) / 2;
  ui.AddRing(centre, 0, radius, c);
  Color ink{0.05f, 0.2f, 0.08f, c.a};
  // Draws a thick line as a quad: across is the direction turned by a quarter and scaled to half
  // the stroke's width. from and to must differ, or the length divides by zero.
  auto stroke = [&](Vec2 from, Vec2 to) {
    Vec2 along = to - from;
    float length = std::sqrt(along.x * along.x + along.y * along.y);
    Vec2 across = Vec2{-along.y, along.x} * (radius * 0.11f / length);
    ui.AddSolidQuad(from + across, to + across, to - across, from - across, ink);
  };
  stroke(centre + Vec2{-radius * 0.5f, 0}, centre + Vec2{-radius * 0.12f, radius * 0.4f});
  // Starts where the first stroke ended, so the two meet at the tick's lowest point.
  stroke(centre + Vec2{-radius * 0.12f, radius * 0.4f}, centre + Vec2{radius * 0.52f, -radius * 0.38f});
}

void SteerKeys(UiRenderer& ui, UiRect r, Color c) {
  for (float u : {0.05f, 0.55f})
    ui.AddRoundedRect(r.x + r.width * u, r.y + r.height * 0.15f, r.width * 0.4f, r.height * 0.7f, r.height * 0.12f, c);
  Color ink = Shade(c, 0.3f);
  // Each arrow sits centred in its key: the left key spans 0.05 to 0.45 of the width and its arrow
  // 0.1 to 0.4.
  ArrowLeft(ui, {r.x + r.width * 0.1f, r.y + r.height * 0.3f, r.width * 0.3f, r.height * 0.4f}, ink);
  ArrowRight(ui, {r.x + r.width * 0.6f, r.y + r.height * 0.3f, r.width * 0.3f, r.height * 0.4f}, ink);
}

void TiltPhone(UiRenderer& ui, UiRect r, Color c) {
  // A phone on its side, tipped to the right, with two curved arrows of the tilt.
  Vec2 centre = Centre(r);
  // (0.94, 0.34) is close to a unit vector, about 20 degrees clockwise on the screen, and across
  // is the same vector turned by a quarter, which keeps the phone's corners square.
  Vec2 along = Vec2{0.94f, 0.34f} * (r.width * 0.36f), across = Vec2{-0.34f, 0.94f} * (r.height * 0.3f);
  ui.AddSolidQuad(centre - along - across, centre + along - across, centre + along + across, centre - along + across,
                  c);
  Vec2 inset = along * 0.85f, insetAcross = across * 0.75f;
  ui.AddSolidQuad(centre - inset - insetAcross, centre + inset - insetAcross, centre + inset + insetAcross,
                  centre - inset + insetAcross, Shade(c, 0.35f));
}

void Wheel(UiRenderer& ui, UiRect r, Color c) {
  Vec2 centre = Centre(r);
  float radius = Small(r) / 2;
  ui.AddRing(centre, radius * 0.78f, radius, c);
  // Spokes to the right, down and to the left. They run from 0.2 to 0.8 of the radius and so
  // overlap both the hub (0.24) and the rim (0.78), leaving no seam.
  for (float spoke : {0.25f, 0.5f, 0.75f})
    ui.AddRing(centre, radius * 0.2f, radius * 0.8f, c, spoke - 0.04f, spoke + 0.04f);
  ui.AddRing(centre, 0, radius * 0.24f, c);
}

void Stick(UiRenderer& ui, UiRect r, Color c) {
  Vec2 centre = Centre(r);
  float radius = Small(r) / 2;
  ui.AddRing(centre, radius * 0.85f, radius, c);
  // The knob sits off centre, up and to the right, as if pushed; it stays clear of the rim.
  ui.AddRing(centre + Vec2{radius * 0.25f, -radius * 0.15f}, 0, radius * 0.42f, c);
}

using engine::IconKind;

// A new kind needs a row here and a higher count. A count above the number of rows would compile
// and leave entries with a null painter.
constexpr std::array<std::pair<IconKind, Painter>, 23> kPainters{{
    {IconKind::Coin, Coin},           {IconKind::FuelPump, FuelPump},
    {IconKind::Frame, Frame},         {IconKind::Outline, Outline},
    {IconKind::Warning, Warning},     {IconKind::Hazard, Hazard},
    {IconKind::ArrowLeft, ArrowLeft}, {IconKind::ArrowRight, ArrowRight},
    {IconKind::Lock, Lock},           {IconKind::Star, Star},
    {IconKind::Clock, Clock},         {IconKind::Skyline, SkylineBackdrop},
    {IconKind::Hills, HillsBackdrop}, {IconKind::Sun, Sun},
    {IconKind::LowSun, LowSun},       {IconKind::Moon, Moon},
    {IconKind::Rain, Rain},           {IconKind::Fog, Fog},
    {IconKind::Tick, Tick},           {IconKind::SteerKeys, SteerKeys},
    {IconKind::TiltPhone, TiltPhone}, {IconKind::Wheel, Wheel},
    {IconKind::Stick, Stick},
}};

}  // namespace

// Searches the table from the front and stops at the first match. A kind without a row paints
// nothing and returns false, which lets the caller draw something else.
bool AddIcon(UiRenderer& ui, IconKind icon, UiRect rect, Color color) {
  for (const auto& [kind, paint] : kPainters)
    if (kind == icon) {
      paint(ui, rect, color);
      return true;
    }
  return false;
}

bool AddIcon(UiRenderer& ui, const engine::IconLook& look, UiRect rect, Color color) {
  if (look.kind != IconKind::Card) return AddIcon(ui, look.kind, rect, color);
  Card(ui, rect, color, look);
  return true;
}

}  // namespace render
