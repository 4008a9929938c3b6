/*
 * Builds the look of buses, the driver's cockpit, people, traffic cars and roadside props out of
 * boxes, cylinders and spheres hung on engine objects through a SceneKit. The code runs once per
 * model; whatever moves or blinks later does so through a PartMotion component set up here with a
 * source, an effect and a range. BuildBusModel picks one BusShape and hands it to the shell,
 * window, lamp and style builders, so their measurements agree. BuildCockpit puts a parent object
 * at the driver's eyes and measures the interior from there, with x right, y up and z ahead. A
 * mirror's glass and its camera are joined only by sharing a picture number.
 */
#include "content/looks/Models.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/anim/PartMotion.h"
#include "platform/render/Camera.h"
#include "platform/render/Lamp.h"
#include "platform/render/PictureSurface.h"
#include "platform/render/RenderLayer.h"

namespace content {

// Returns the renderer it was given, so it can wrap a kit.Mesh call in one expression. It also
// turns shadow casting off, so a part that should glow and still cast shadows must set
// material.glow itself, as the shelter's advert does.
engine::MeshRenderer& Glowing(engine::MeshRenderer& mesh, float glow) {
  mesh.material.glow = glow;
  mesh.castShadows = false;
  return mesh;
}

namespace {

using engine::Color;
using engine::MeshShape;
using engine::PartMotion;
using engine::Vec3;
using Source = engine::PartMotion::Source;
using Effect = engine::PartMotion::Effect;

constexpr float kPi = 3.14159265f;

// Animator parameters the walking and door code set.
constexpr const char* kWalking = "walk";
constexpr const char* kSeated = "sitt";
constexpr const char* kDoorOpen = "door_open";

constexpr Color kGlass{0.24f, 0.34f, 0.44f, 1};
constexpr Color kRubber{0.07f, 0.07f, 0.08f, 1};
constexpr Color kTrim{0.16f, 0.16f, 0.18f, 1};
constexpr Color kChrome{0.72f, 0.74f, 0.78f, 1};
constexpr Color kHeadlamp{1, 0.97f, 0.85f, 1};
constexpr Color kRedLampOff{0.35f, 0.05f, 0.05f, 1};
constexpr Color kRedLampOn{1, 0.1f, 0.08f, 1};
constexpr Color kAmberOff{0.45f, 0.28f, 0.05f, 1};
constexpr Color kAmberOn{1, 0.65f, 0.1f, 1};
constexpr Color kSkin[]{{0.96f, 0.8f, 0.66f, 1}, {0.78f, 0.57f, 0.42f, 1}, {0.55f, 0.38f, 0.26f, 1}};
constexpr Color kHair[]{
    {0.2f, 0.13f, 0.08f, 1}, {0.08f, 0.07f, 0.07f, 1}, {0.75f, 0.6f, 0.3f, 1}, {0.5f, 0.5f, 0.5f, 1}};
constexpr Color kTrousers[]{{0.15f, 0.2f, 0.35f, 1}, {0.25f, 0.25f, 0.27f, 1}, {0.35f, 0.28f, 0.2f, 1}};

// Adds a new component on each call, so one object can carry several motions; a person's legs have
// one for walking and one for sitting. The low, high, rate and phase fields keep the component's
// defaults unless the caller sets them through the returned reference.
PartMotion& Motion(engine::Object& part, Source source, Effect effect, Vec3 axis, float amount) {
  auto& motion = part.AddComponent<PartMotion>();
  motion.source = source;
  motion.effect = effect;
  motion.axis = axis;
  motion.amount = amount;
  return motion;
}

PartMotion& WhileParameter(engine::Object& part, const char* parameter, Effect effect, Vec3 axis, float amount) {
  PartMotion& motion = Motion(part, Source::Parameter, effect, axis, amount);
  motion.parameter = parameter;
  return motion;
}

// Scales the colour and keeps alpha. Nothing is clamped: factors above 1 brighten, as with the
// instrument hood's 1.25, so a bright colour can end up above 1.
Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// ---- Buses ------------------------------------------------------------------------------------

enum class BusStyle { City, Rural, Coach };

// The measurements in which the three bus styles differ. The builders read them from here, so a
// new style needs a case in ShapeOf, and one in BuildStyleExtras if it has parts of its own.
struct BusShape {
  BusStyle style;
  float floor;  ///< underside of the body
  float wheelRadius;
  float windowBottom;  ///< fractions of the height
  float windowTop;
  // Colour of the stripe along the sides.
  Color accent;
  bool paleRoof;  ///< roof and its edges in white
};

// The remainder picks the style, so styles repeat every three buses: index 4 gives 1, the rural
// one. The city style is the default case, reached by remainder 0 and by negative indexes. Only
// its accent comes from the vehicle's paint, darkened to 55%; the other two are fixed.
BusShape ShapeOf(int index, const VehicleData& vehicle) {
  switch (index % 3) {
    case 1:
      return {BusStyle::Rural, 0.75f, 0.62f, 0.5f, 0.86f, {0.95f, 0.95f, 0.95f, 1}, false};
    case 2:
      return {BusStyle::Coach, 0.7f, 0.55f, 0.56f, 0.9f, {0.95f, 0.78f, 0.25f, 1}, true};
    default:
      return {BusStyle::City, 0.4f, 0.5f, 0.36f, 0.88f, Shade(vehicle.color, 0.55f), false};
  }
}

/// The shell with rounded vertical corners and a rounded roof edge.
void BuildShell(SceneKit& kit, engine::Object& bus, Vec3 size, const BusShape& shape, Color paint) {
  // BuildWindows repeats this value to keep the glass between the rounded corners, so change both
  // together.
  const float e = 0.28f;  // corner radius
  // The walls stop one radius below the full height and the rounded edge fills the rest. For a
  // height of 3 and a floor of 0.4, roof is 2.72, height 2.32 and mid 1.56.
  const float bottom = shape.floor, roof = size.y - e;
  const float height = roof - bottom, mid = (roof + bottom) / 2;
  const Color top = shape.paleRoof ? Color{0.93f, 0.93f, 0.92f, 1} : paint;
  // Two crossed boxes, one narrowed and the other shortened by a radius at each end, leave a
  // square notch at every vertical corner. The corner cylinders below fill those notches.
  kit.Mesh("Shell", bus, MeshShape::Box, {0, mid, 0}, {size.x - 2 * e, height, size.z}, paint);
  kit.Mesh("Shell sides", bus, MeshShape::Box, {0, mid, 0}, {size.x, height, size.z - 2 * e}, paint);
  // The roof slab is inset by a radius on all four sides, and the lying cylinders below round off
  // the gap around it.
  kit.Mesh("Roof", bus, MeshShape::Box, {0, roof + e / 2, 0}, {size.x - 2 * e, e, size.z - 2 * e}, top);
  // The remainder picks left or right and the quotient back or front: 0 is back left, 1 back
  // right, 2 front left, 3 front right.
  for (int corner = 0; corner < 4; ++corner) {
    const float x = (corner % 2 ? 1 : -1) * (size.x / 2 - e), z = (corner / 2 ? 1 : -1) * (size.z / 2 - e);
    kit.Mesh("Corner " + std::to_string(corner), bus, MeshShape::Cylinder, {x, mid, z}, {2 * e, height, 2 * e}, paint);
  }
  for (int side = 0; side < 2; ++side) {
    // A cylinder's length runs along its own y axis, so an object turned about x lays it along the
    // bus. Its centre is level with the top of the walls, so only its upper outer quarter shows.
    engine::Object& edge =
        kit.Make(side ? "Roof edge right" : "Roof edge left", &bus, {(side ? 1 : -1) * (size.x / 2 - e), roof, 0});
    edge.GetTransform().SetLocalEulerAngles({90, 0, 0});
    kit.Mesh("Edge", edge, MeshShape::Cylinder, {}, {2 * e, size.z - 2 * e, 2 * e}, top);
  }
  for (int end = 0; end < 2; ++end) {
    // The same edge for the two ends, turned about z instead so that the cylinder lies across the
    // bus.
    engine::Object& edge =
        kit.Make(end ? "Roof edge front" : "Roof edge back", &bus, {0, roof, (end ? 1 : -1) * (size.z / 2 - e)});
    edge.GetTransform().SetLocalEulerAngles({0, 0, 90});
    kit.Mesh("Edge", edge, MeshShape::Cylinder, {}, {2 * e, size.x - 2 * e, 2 * e}, top);
  }
  // Accent band along the sides and a dark skirt over the wheels.
  kit.Mesh("Stripe", bus, MeshShape::Box, {0, bottom + height * 0.22f, 0}, {size.x + 0.03f, 0.28f, size.z - 2 * e},
           shape.accent);
  // The extra 0.02 brings the skirt 0.01 out of the shell on each side. Faces in exactly the same
  // plane would flicker.
  kit.Mesh("Skirt", bus, MeshShape::Box, {0, bottom + 0.12f, 0}, {size.x + 0.02f, 0.24f, size.z + 0.02f}, kTrim);
}

/// Glass all round with pillars between the panes; the windscreen reaches lower than the sides.
void BuildWindows(SceneKit& kit, engine::Object& bus, Vec3 size, const BusShape& shape, Color paint) {
  const float e = 0.28f;
  // Both are fractions of the whole height, not of the body above the floor: a city bus 3 high has
  // side glass from 1.08 to 2.64.
  const float low = size.y * shape.windowBottom, high = size.y * shape.windowTop;
  const float mid = (low + high) / 2, tall = high - low;
  // One box through the whole body serves both sides: being 0.04 wider than the shell, it shows
  // 0.02 on each. It ends 0.05 short of the rounded corners.
  kit.Mesh("Side windows", bus, MeshShape::Box, {0, mid, 0}, {size.x + 0.04f, tall, size.z - 2 * e - 0.1f}, kGlass);
  // As long as the bus but moved back by 0.02, so it shows at the rear and stays hidden behind the
  // front face, where the windscreen has its own box.
  kit.Mesh("Rear window", bus, MeshShape::Box, {0, mid, -0.02f}, {size.x - 2 * e - 0.1f, tall, size.z}, kGlass);
  const float screenLow = shape.style == BusStyle::City ? shape.floor + 0.5f : size.y * 0.42f;
  // The centre lies 0.3 behind the front face and half the depth is 0.32, so the glass stands 0.02
  // proud of the body.
  kit.Mesh("Windscreen", bus, MeshShape::Box, {0, (screenLow + high) / 2, size.z / 2 - 0.3f},
           {size.x - 2 * e - 0.1f, high - screenLow, 0.64f}, kGlass);
  // Pillars every pane, on both sides.
  const float pane = shape.style == BusStyle::Coach ? 2.4f : 1.7f;
  // Rounds down, so the real panes are at least as wide as the wanted width. A city bus 12 long
  // has 11.44 between its corners: 11.44 / 1.7 gives 6 panes of about 1.91, with 5 pillars. With
  // fewer than two panes the loop doesn't run, which also keeps a count of zero out of the
  // division.
  const int panes = static_cast<int>((size.z - 2 * e) / pane);
  for (int k = 1; k < panes; ++k) {
    const float z = -size.z / 2 + e + k * (size.z - 2 * e) / panes;
    // Each pillar crosses the whole body and is wider than the glass, 0.08 against 0.04 over the
    // shell, so it shows in front of the panes on both sides.
    kit.Mesh("Pillar " + std::to_string(k), bus, MeshShape::Box, {0, mid, z}, {size.x + 0.08f, tall + 0.02f, 0.14f},
             paint);
  }
}

// Housing and display share a centre in the band between the top of the windows and the roof, and
// their heights are fractions of that band. With a height of 3 and windows up to 2.64, the band is
// 0.36, the housing 0.288 and the display 0.198.
void BuildDisplay(SceneKit& kit, engine::Object& bus, Vec3 size, const BusShape& shape) {
  const float high = size.y * shape.windowTop;
  const float z = size.z / 2 + 0.02f;
  kit.Mesh("Display housing", bus, MeshShape::Box, {0, (high + size.y) / 2 - 0.05f, z - 0.05f},
           {size.x * 0.7f, (size.y - high) * 0.8f, 0.08f}, kTrim);
  Glowing(kit.Mesh("Destination display", bus, MeshShape::Box, {0, (high + size.y) / 2 - 0.05f, z},
                   {size.x * 0.62f, (size.y - high) * 0.55f, 0.06f}, {1, 0.62f, 0.1f, 1}, "display"),
          1);
  // A small route number on the side, beside the door.
  Glowing(kit.Mesh("Side display", bus, MeshShape::Box, {size.x / 2 + 0.03f, size.y * 0.8f, size.z / 2 - 4.2f},
                   {0.04f, 0.35f, 1.2f}, {1, 0.62f, 0.1f, 1}, "display"),
          1);
}

/// A lamp that is dim until its condition lights it; lit, it stands `margin` proud of the dim one.
void SwitchedLamp(SceneKit& kit, engine::Object& bus, std::string name, Vec3 at, Vec3 size, Color off, Color on,
                  Source source, Effect effect, float low, float high, float margin = 0.02f) {
  // The dim box stays in place and is never switched. The lit one is a slightly larger box around
  // it, which hides it while shown.
  kit.Mesh(name, bus, MeshShape::Box, at, size, off).castShadows = false;
  // The motion goes on an empty object that holds only the lit box, so showing or blinking it
  // leaves the dim lamp alone.
  engine::Object& lit = kit.Make(name + " lit", &bus, at);
  PartMotion& motion = Motion(lit, source, effect, {}, 1);
  // The lamp is lit while the source's value lies between low and high, in the source's own units.
  motion.low = low;
  motion.high = high;
  motion.rate = 1.6f;
  // The margin is added to the whole size, so each face lies half of it outside the dim box: 0.01
  // for the default of 0.02.
  Glowing(kit.Mesh("Glow", lit, MeshShape::Box, {}, size + Vec3{margin, margin, margin}, on), 1);
}

void BuildLamps(SceneKit& kit, engine::Object& bus, Vec3 size, const BusShape& shape) {
  // Lamps 0.06 deep, centred 0.03 beyond the body, touch it with their back face and stick out by
  // their full depth.
  const float front = size.z / 2 + 0.03f, back = -size.z / 2 - 0.03f;
  const float lampY = shape.floor + 0.45f;
  for (int side = 0; side < 2; ++side) {
    const float sign = side ? 1.0f : -1.0f;
    const float x = sign * (size.x / 2 - 0.45f);
    const std::string which = side ? " right" : " left";
    Glowing(kit.Mesh("Headlamp" + which, bus, MeshShape::Box, {x, lampY, front}, {0.55f, 0.28f, 0.06f}, kHeadlamp),
            0.8f);
    // The light comes from a separate object just ahead of the glowing box, pitched 12 degrees
    // down so that the cone falls on the road.
    engine::Object& beam = kit.Make("Beam" + which, &bus, {x, lampY, front + 0.1f});
    beam.GetTransform().SetLocalEulerAngles({12, 0, 0});
    auto& lamp = beam.AddComponent<engine::Lamp>();
    lamp.range = 40;
    lamp.coneDegrees = 30;
    lamp.color = {1, 0.95f, 0.8f, 1};
    // A braking value of 0 lies below the range and 1 inside it. The upper bound of 2 leaves room
    // above full braking.
    SwitchedLamp(kit, bus, "Brake lamp" + which, {x, lampY + 0.3f, back}, {0.4f, 0.4f, 0.06f}, kRedLampOff, kRedLampOn,
                 Source::Braking, Effect::Show, 0.5f, 2);
    // Indicators blink on the side the bus is turning to.
    const float low = side ? 0.25f : -2, high = side ? 2 : -0.25f;
    const float edge = sign * (size.x / 2 - 0.12f);
    // The indicator reaches 0.055 over the outer end of the headlamp; its depth of 0.07 against
    // 0.06 keeps it in front there. All three indicators of a side get the same steering range, so
    // they come on together.
    SwitchedLamp(kit, bus, "Indicator front" + which, {edge, lampY, front}, {0.22f, 0.2f, 0.07f}, kAmberOff, kAmberOn,
                 Source::Steer, Effect::Blink, low, high);
    // At 0.75 above the lamp line it spans 0.6 to 0.9, clear of the brake lamp, which ends at 0.5.
    SwitchedLamp(kit, bus, "Indicator rear" + which, {edge, lampY + 0.75f, back}, {0.22f, 0.3f, 0.07f}, kAmberOff,
                 kAmberOn, Source::Steer, Effect::Blink, low, high);
    SwitchedLamp(kit, bus, "Indicator side" + which, {sign * (size.x / 2 + 0.03f), lampY + 0.1f, size.z / 2 - 1.2f},
                 {0.06f, 0.14f, 0.3f}, kAmberOff, kAmberOn, Source::Steer, Effect::Blink, low, high);
    // Mirror on an arm ahead of the windscreen.
    kit.Mesh("Mirror arm" + which, bus, MeshShape::Box, {sign * (size.x / 2 + 0.15f), size.y * 0.75f, front - 0.2f},
             {0.3f, 0.06f, 0.06f}, kTrim);
    // BuildCockpit places the mirror cameras just behind these, 0.3 out from the body and at 0.66
    // of the height. If the mirrors move, those numbers should follow.
    kit.Mesh("Mirror" + which, bus, MeshShape::Box, {sign * (size.x / 2 + 0.3f), size.y * 0.68f, front - 0.2f},
             {0.1f, 0.5f, 0.25f}, kTrim);
  }
  kit.Mesh("Front bumper", bus, MeshShape::Box, {0, shape.floor + 0.12f, front}, {size.x + 0.04f, 0.3f, 0.22f}, kTrim);
  kit.Mesh("Rear bumper", bus, MeshShape::Box, {0, shape.floor + 0.12f, back}, {size.x + 0.04f, 0.3f, 0.22f}, kTrim);
  kit.Mesh("Number plate", bus, MeshShape::Box, {0, shape.floor + 0.45f, back - 0.02f}, {0.9f, 0.22f, 0.04f},
           {0.95f, 0.9f, 0.3f, 1});
  kit.Mesh("Grille", bus, MeshShape::Box, {0, shape.floor + 0.9f, back}, {size.x * 0.5f, 0.5f, 0.05f}, kTrim);
}

/// A wheel that turns with the steering (front ones) and spins with the distance driven.
void BuildWheel(SceneKit& kit, engine::Object& bus, int number, Vec3 at, float radius, bool steers,
                float maxSteerDegrees) {
  // Each nested object has one job: Wheel holds the place, Steer turns about the vertical, Spin
  // rolls about the axle and Axle lays the cylinders on their side. Steer must stay outside Spin;
  // the other way round, the steering axis would roll with the wheel.
  engine::Object& wheel = kit.Make("Wheel " + std::to_string(number), &bus, at);
  engine::Object& steer = kit.Make("Steer", &wheel);
  // Rear wheels get the Steer object as well but no motion on it, so the tree under each wheel is
  // the same.
  if (steers) Motion(steer, Source::Steer, Effect::Turn, {0, 1, 0}, maxSteerDegrees);
  engine::Object& spin = kit.Make("Spin", &steer);
  // Degrees per unit driven, from the circumference: a radius of 0.5 gives 360 / 3.14, about
  // 114.6. The radius must not be zero.
  Motion(spin, Source::Odometer, Effect::Spin, {1, 0, 0}, 360 / (2 * kPi * radius));
  engine::Object& axle = kit.Make("Axle", &spin);
  axle.GetTransform().SetLocalEulerAngles({0, 0, 90});
  const float d = 2 * radius;
  // Hub and spokes are a little longer along the axle than the tyre, 0.54 and 0.56 against 0.5, so
  // they show on both faces of the wheel.
  kit.Mesh("Tyre", axle, MeshShape::Cylinder, {}, {d, 0.5f, d}, kRubber);
  kit.Mesh("Hub", axle, MeshShape::Cylinder, {}, {d * 0.55f, 0.54f, d * 0.55f}, kChrome);
  // Spokes show the spin.
  kit.Mesh("Spoke", axle, MeshShape::Box, {}, {d * 0.85f, 0.56f, 0.1f}, kTrim);
  kit.Mesh("Spoke across", axle, MeshShape::Box, {}, {0.1f, 0.56f, d * 0.85f}, kTrim);
}

void BuildStyleExtras(SceneKit& kit, engine::Object& bus, Vec3 size, const BusShape& shape, Color paint) {
  switch (shape.style) {
    case BusStyle::City: {
      kit.Mesh("Roof unit", bus, MeshShape::Box, {0, size.y + 0.2f, -size.z * 0.15f}, {size.x * 0.6f, 0.4f, 3},
               Shade(paint, 0.85f));
      // The second door, in the middle; it opens with the front one.
      engine::Object& middle = kit.Make("Middle door", &bus, {size.x / 2, 0, -0.6f});
      for (int leaf = 0; leaf < 2; ++leaf) {
        // Each frame is 0.82 wide and centred 0.4 from the middle, so the two overlap by 0.02 and
        // leave no slit between them.
        engine::Object& panel = kit.Make(leaf ? "Leaf rear" : "Leaf front", &middle, {0, 0, leaf ? -0.4f : 0.4f});
        // The glass is smaller than the frame but reaches further out, 0.09 against 0.07, so the
        // frame shows as a border round it.
        kit.Mesh("Glass", panel, MeshShape::Box, {0.05f, 1.45f, 0}, {0.08f, 2.3f, 0.74f}, kGlass);
        kit.Mesh("Frame", panel, MeshShape::Box, {0.04f, 1.45f, 0}, {0.06f, 2.45f, 0.82f}, kTrim);
      }
      break;
    }
    case BusStyle::Rural: {
      for (int rail = 0; rail < 2; ++rail)
        kit.Mesh("Roof rail " + std::to_string(rail), bus, MeshShape::Box,
                 {(rail ? 1 : -1) * size.x * 0.38f, size.y + 0.25f, -1}, {0.08f, 0.08f, size.z * 0.55f}, kChrome);
      kit.Mesh("Luggage", bus, MeshShape::Box, {0, size.y + 0.35f, -0.5f}, {size.x * 0.6f, 0.5f, 1.8f},
               {0.45f, 0.3f, 0.18f, 1});
      kit.Mesh("Luggage 2", bus, MeshShape::Box, {0.3f, size.y + 0.3f, -3}, {size.x * 0.45f, 0.4f, 1.4f},
               {0.3f, 0.35f, 0.25f, 1});
      engine::Object& bar = kit.Make("Bull bar", &bus, {0, shape.floor + 0.5f, size.z / 2 + 0.35f});
      bar.GetTransform().SetLocalEulerAngles({0, 0, 90});
      kit.Mesh("Bar", bar, MeshShape::Cylinder, {}, {0.14f, size.x * 0.9f, 0.14f}, kChrome);
      // The parent is rolled by 90 degrees, so its x axis points up; an x of -0.35 puts this bar
      // below the first.
      kit.Mesh("Bar low", bar, MeshShape::Cylinder, {-0.35f, 0, 0}, {0.14f, size.x * 0.9f, 0.14f}, kChrome);
      // Pitched by 90 degrees so that the flat side faces backwards. With a thickness of 0.35 and
      // its centre 0.25 behind the bus, it hangs 0.075 clear of the rear.
      engine::Object& spare = kit.Make("Spare wheel", &bus, {0, size.y * 0.55f, -size.z / 2 - 0.25f});
      spare.GetTransform().SetLocalEulerAngles({90, 0, 0});
      kit.Mesh("Tyre", spare, MeshShape::Cylinder, {}, {1.1f, 0.35f, 1.1f}, kRubber);
      break;
    }
    case BusStyle::Coach: {
      // Doors 0 to 2 are on the left, 3 to 5 on the right. Their centres lie at -3.4, -1.1 and
      // 1.2, and with a length of 2 that leaves gaps of 0.3.
      for (int side = 0; side < 2; ++side)
        for (int bay = 0; bay < 3; ++bay)
          kit.Mesh("Luggage door " + std::to_string(side * 3 + bay), bus, MeshShape::Box,
                   {(side ? 1 : -1) * (size.x / 2 + 0.02f), shape.floor + 0.75f, -3.4f + 2.3f * bay}, {0.04f, 0.8f, 2},
                   kChrome);
      kit.Mesh("Roof spoiler", bus, MeshShape::Box, {0, size.y + 0.05f, -size.z / 2 + 0.8f},
               {size.x * 0.9f, 0.2f, 1.4f}, Shade(paint, 0.7f));
      kit.Mesh("Ladder light", bus, MeshShape::Box, {0, size.y * 0.42f, size.z / 2 + 0.04f},
               {size.x * 0.5f, 0.06f, 0.04f}, kChrome);
      break;
    }
  }
}

// ---- Cockpit ----------------------------------------------------------------------------------
// Laid out round the driver's eyes (x right, y up, z ahead), for the driving camera's 60 degrees
// across the height of a 16:9 screen looking 8 degrees down: the dashboard fills the lowest third,
// the wheel's rim and the gauges within it sit in front of the driver, the roof edge across the
// top, the windscreen's pillar on the left, and the mirrors hang where the HUD leaves room on
// either side.

constexpr Color kDash{0.12f, 0.12f, 0.13f, 1};
constexpr Color kDialFace{0.05f, 0.05f, 0.06f, 1};
constexpr Color kDialMarks{0.92f, 0.92f, 0.88f, 1};
constexpr Color kNeedle{1, 0.35f, 0.1f, 1};
constexpr Color kDangerMark{0.95f, 0.15f, 0.1f, 1};
// The scale is in km/h while the speed source is read in metres per second, hence the divisions by
// 3.6 in BuildGauges.
constexpr float kSpeedometerTopKmh = 100;
// Centred on straight up: the scale runs from -120 to 120 degrees.
constexpr float kSpeedometerSweep = 240;   ///< degrees from 0 to the top speed
constexpr float kFuelSweep = 90;           ///< degrees from empty to full
// SwitchedLamp's default margin of 0.02 would double the height of these small lamps, which are
// seen from close by.
constexpr float kDashLampMargin = 0.003f;  ///< units a lit dashboard lamp stands proud of its dim glass

// A t of 0 gives a, 1 gives b. The alpha of both is dropped and the result is opaque.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

/// An empty object turned by `degrees` (pitch, yaw, roll), to hang turned parts from.
engine::Object& Turned(SceneKit& kit, engine::Object& parent, std::string name, Vec3 at, Vec3 degrees) {
  engine::Object& object = kit.Make(std::move(name), &parent, at);
  object.GetTransform().SetLocalEulerAngles(degrees);
  return object;
}

/// A dial facing the driver: a round face with marks every `step` degrees from `first` (counted
/// clockwise from straight up as the driver sees it), and a needle that a motion turns.
struct Dial {
  // Both point at objects made through the kit; a Dial owns neither. BuildGauges uses the face to
  // find marks by name and the needle to attach its motion.
  engine::Object* face;
  engine::Object* needle;
};

// Angles are given clockwise and negated where they are applied. A first of -120 with a step of 24
// and 11 marks puts mark 0 at the lower left, mark 5 straight up and mark 10 at the lower right.
// The position must differ from eyeFrom, because the direction between them is normalised.
Dial BuildDial(SceneKit& kit, engine::Object& parent, std::string name, Vec3 at, Vec3 eyeFrom, float diameter,
               float first, float step, int marks) {
  // The face looks back at the eyes: its local -z points at them.
  const Vec3 look = (at - eyeFrom).Normalized();
  engine::Object& face = kit.Make(std::move(name), &parent, at);
  face.GetTransform().SetLocalRotation(engine::Quat::LookRotation(look));
  // Turned so that the cylinder's flat side faces the eyes. In this frame +y points away from
  // them, so the bezel's small offset sets it behind the disc and only its outer ring shows.
  engine::Object& disc = Turned(kit, face, "Face", {}, {90, 0, 0});
  kit.Mesh("Disc", disc, MeshShape::Cylinder, {}, {diameter, 0.012f, diameter}, kDialFace).castShadows = false;
  kit.Mesh("Bezel", disc, MeshShape::Cylinder, {0, 0.004f, 0}, {diameter * 1.12f, 0.008f, diameter * 1.12f}, kChrome)
      .castShadows = false;
  // Parts are stacked towards the eyes along -z: the disc's surface is at -0.006, the ticks reach
  // -0.010, the needle -0.014 and the cap -0.019. Keep that order when changing a thickness, or
  // one part will cut through another.
  for (int k = 0; k < marks; ++k) {
    // A positive turn about the face's z runs anticlockwise to the eyes looking along it.
    engine::Object& mark = Turned(kit, face, "Mark " + std::to_string(k), {0, 0, -0.008f}, {0, 0, -(first + step * k)});
    // Even marks are longer. On the speedometer, with a mark every 10 km/h, they are the multiples
    // of 20. Both kinds end at about 0.44 of the diameter, just inside the rim.
    const bool major = k % 2 == 0;
    // BuildGauges looks these up as "Mark k" and then "Tick" to recolour them, so the names must
    // stay in step.
    Glowing(kit.Mesh("Tick", mark, MeshShape::Box, {0, diameter * (major ? 0.38f : 0.40f), 0},
                     {diameter * 0.035f, diameter * (major ? 0.13f : 0.08f), 0.004f}, kDialMarks),
            0.7f);
  }
  // The needle rests on the first mark, and its motion turns it from there. The pivot is the
  // face's centre; the pointer runs from 0.07 of the diameter behind it to 0.43 ahead, which gives
  // it a short tail.
  engine::Object& needle = Turned(kit, face, "Needle", {0, 0, -0.012f}, {0, 0, -first});
  Glowing(kit.Mesh("Pointer", needle, MeshShape::Box, {0, diameter * 0.18f, 0},
                   {diameter * 0.06f, diameter * 0.5f, 0.004f}, kNeedle),
          0.8f);
  Glowing(kit.Mesh("Cap", face, MeshShape::Box, {0, 0, -0.016f}, {diameter * 0.12f, diameter * 0.12f, 0.006f}, kChrome),
          0.2f);
  return {&face, &needle};
}

/// The speedometer (0 to 100 km/h clockwise over two thirds of a turn) and the fuel gauge (empty
/// to full over a quarter turn), reading the bus's own speed and tank.
void BuildGauges(SceneKit& kit, engine::Object& cockpit, Color paint) {
  // The same mix as in BuildDashboard, so that the hood matches the dash top; change both
  // together.
  const Color dash = Mix(kDash, paint, 0.12f);
  engine::Object& hood = kit.Make("Instrument hood", &cockpit, {0, -0.265f, 0.88f});
  kit.Mesh("Hood", hood, MeshShape::Box, {0, 0, 0}, {0.46f, 0.035f, 0.14f}, Shade(dash, 1.25f)).castShadows = false;
  kit.Mesh("Lip", hood, MeshShape::Box, {0, -0.012f, -0.072f}, {0.47f, 0.02f, 0.02f}, kRubber).castShadows = false;
  kit.Mesh("Panel", hood, MeshShape::Box, {0, -0.09f, -0.06f}, {0.46f, 0.17f, 0.03f}, Shade(kDash, 0.8f)).castShadows =
      false;

  // The sweep divided by the ten intervals between marks gives 24 degrees. There are 11 marks
  // because both ends count.
  const float speedStep = kSpeedometerSweep / 10;  // a mark every 10 km/h
  Dial speed =
      BuildDial(kit, cockpit, "Speedometer", {-0.1f, -0.355f, 0.78f}, {}, 0.15f, -kSpeedometerSweep / 2, speedStep, 11);
  // Degrees per metre per second: 240 / 27.78 is 8.64. At 50 km/h, or 13.89 m/s, the needle has
  // turned 120 degrees from the first mark and stands straight up. The amount is negative because
  // a positive turn runs anticlockwise for the driver.
  PartMotion& speedNeedle =
      Motion(*speed.needle, Source::Speed, Effect::Dial, {0, 0, 1}, -kSpeedometerSweep / (kSpeedometerTopKmh / 3.6f));
  speedNeedle.low = 0;
  speedNeedle.high = kSpeedometerTopKmh / 3.6f;
  // The last marks in red, past the fastest bus.
  for (int k = 9; k <= 10; ++k)
    speed.face->FindChild("Mark " + std::to_string(k))
        ->FindChild("Tick")
        ->GetComponent<engine::MeshRenderer>()
        ->material.color = kDangerMark;

  // Five marks 22.5 degrees apart, for empty, the quarters and full.
  Dial fuel =
      BuildDial(kit, cockpit, "Fuel gauge", {0.11f, -0.355f, 0.78f}, {}, 0.1f, -kFuelSweep / 2, kFuelSweep / 4, 5);
  // The tank is read in percent: 0.9 degrees for each, so half a tank turns the needle by 45
  // degrees to straight up.
  PartMotion& fuelNeedle = Motion(*fuel.needle, Source::Fuel, Effect::Dial, {0, 0, 1}, -kFuelSweep / 100);
  fuelNeedle.low = 0;
  fuelNeedle.high = 100;
  // Mark 0 is the empty end of the scale.
  fuel.face->FindChild("Mark 0")->FindChild("Tick")->GetComponent<engine::MeshRenderer>()->material.color = kDangerMark;
  // The warning lamp under the gauge lights with a fifth of the tank left.
  SwitchedLamp(kit, *fuel.face, "Low fuel lamp", {0, -0.065f, -0.004f}, {0.022f, 0.014f, 0.004f}, kAmberOff, kAmberOn,
               Source::Fuel, Effect::Show, -1, 20, kDashLampMargin);
}

/// The wheel on its column, leaning back towards the driver; it turns with the steering, its top
/// marked in the bus's colour so the turn reads at a glance.
void BuildSteeringWheel(SceneKit& kit, engine::Object& cockpit, Color paint) {
  // The pitch of -58 degrees tips the column's y axis back towards the driver and its z axis up
  // and ahead. The wheel below lies in the column's x-z plane, so +z is the top of the rim and a
  // turn about y is a turn of the wheel.
  engine::Object& column = Turned(kit, cockpit, "Steering column", {0, -0.56f, 0.52f}, {-58, 0, 0});
  kit.Mesh("Column", column, MeshShape::Cylinder, {0, -0.2f, 0}, {0.07f, 0.4f, 0.07f}, kTrim).castShadows = false;
  engine::Object& wheel = kit.Make("Steering wheel", &column);
  Motion(wheel, Source::Steer, Effect::Turn, {0, 1, 0}, kSteeringWheelTurn);
  const float radius = 0.22f;
  const int segments = 20;
  // Length of one straight rim piece: a twentieth of the circumference, 0.069, lengthened by 15%
  // to about 0.079. Without the overlap, gaps would open on the outer edge where the pieces meet
  // at an angle.
  const float arc = 2 * kPi * radius / segments * 1.15f;
  for (int k = 0; k < segments; ++k) {
    const float angle = 360.0f * static_cast<float>(k) / segments;
    // Each piece hangs from an object at the hub turned 18 degrees further than the last, so the
    // grip itself needs only its distance from the centre. Piece 0 is at the top and takes the
    // paint colour.
    engine::Object& piece = Turned(kit, wheel, "Rim " + std::to_string(k), {}, {0, angle, 0});
    const bool top = k == 0;
    kit.Mesh("Grip", piece, MeshShape::Box, {0, 0, radius}, {arc, 0.035f, 0.035f}, top ? paint : kRubber).castShadows =
        false;
  }
  for (int spoke = 0; spoke < 3; ++spoke) {
    // Left, right and down from the hub, as the driver sees it.
    const float angle = 90.0f + 90.0f * static_cast<float>(spoke);
    // The angles 90, 180 and 270 point right, down and left. Each bar is centred at half the
    // radius, so it runs from the hub to the rim.
    engine::Object& arm = Turned(kit, wheel, "Spoke " + std::to_string(spoke), {}, {0, angle, 0});
    kit.Mesh("Bar", arm, MeshShape::Box, {0, 0, radius / 2}, {0.045f, 0.02f, radius}, kTrim).castShadows = false;
  }
  kit.Mesh("Hub", wheel, MeshShape::Cylinder, {}, {0.11f, 0.04f, 0.11f}, kTrim).castShadows = false;
  // Set 0.007 above the hub's face, on the driver's side.
  kit.Mesh("Badge", wheel, MeshShape::Cylinder, {0, 0.022f, 0}, {0.05f, 0.01f, 0.05f}, paint).castShadows = false;
}

/// The dashboard from the left wall to the right one, up to the windscreen, with the switches,
/// the ticket machine's display and the indicator lamps.
void BuildDashboard(SceneKit& kit, engine::Object& cockpit, float left, float right, float screen, Color paint) {
  // All positions are measured from the eyes: left is negative, and screen is the distance ahead
  // to the inside of the windscreen.
  const Color dash = Mix(kDash, paint, 0.12f);
  const float width = right - left, middle = (left + right) / 2;
  // Runs from 0.62 ahead of the eyes to the windscreen, so screen must be larger than 0.62. A
  // screen of 1.5 gives a depth of 0.88 centred at 1.06.
  kit.Mesh("Dash top", cockpit, MeshShape::Box, {middle, -0.46f, (0.62f + screen) / 2}, {width, 0.06f, screen - 0.62f},
           dash)
      .castShadows = false;
  kit.Mesh("Dash front", cockpit, MeshShape::Box, {middle, -0.76f, 0.66f}, {width, 0.56f, 0.1f}, Shade(dash, 0.85f))
      .castShadows = false;
  kit.Mesh("Dash edge", cockpit, MeshShape::Box, {middle, -0.485f, 0.62f}, {width, 0.05f, 0.06f}, kRubber).castShadows =
      false;
  // The switch panel right of the wheel, in rows.
  engine::Object& switches = kit.Make("Switch panel", &cockpit, {0.34f, -0.42f, 0.86f});
  kit.Mesh("Panel", switches, MeshShape::Box, {}, {0.36f, 0.03f, 0.2f}, Shade(dash, 0.7f)).castShadows = false;
  // Four colours for eight switches in two rows. The k / 4 in the index shifts the second row by
  // one, so switch 4 takes colour 1 and differs from switch 0 in front of it.
  const Color caps[] = {
      {0.85f, 0.2f, 0.15f, 1}, {0.2f, 0.6f, 0.25f, 1}, {0.9f, 0.75f, 0.2f, 1}, {0.75f, 0.75f, 0.78f, 1}};
  for (int k = 0; k < 8; ++k)
    kit.Mesh("Switch " + std::to_string(k), switches, MeshShape::Box,
             {-0.13f + 0.085f * static_cast<float>(k % 4), 0.022f, k < 4 ? -0.05f : 0.05f}, {0.045f, 0.02f, 0.04f},
             caps[(k + k / 4) % 4])
        .castShadows = false;
  Glowing(kit.Mesh("Radio", cockpit, MeshShape::Box, {0.46f, -0.425f, 1.0f}, {0.22f, 0.015f, 0.08f},
                   {0.35f, 0.85f, 0.45f, 1}, "display"),
          0.9f);
  // Indicator arrows either side of the gauges blink with the steering, as the lamps outside do.
  for (int side = 0; side < 2; ++side) {
    // The ranges leave a dead zone: a steer of 0.1 blinks neither side, 0.5 the right and -0.5 the
    // left. BuildLamps uses the same limits, and both must change together for the dashboard to
    // agree with the lamps outside.
    const float low = side ? 0.25f : -2, high = side ? 2 : -0.25f;
    SwitchedLamp(kit, cockpit, side ? "Indicator lamp right" : "Indicator lamp left",
                 {side ? 0.22f : -0.22f, -0.34f, 0.79f}, {0.03f, 0.02f, 0.006f}, {0.1f, 0.22f, 0.1f, 1},
                 {0.25f, 1, 0.3f, 1}, Source::Steer, Effect::Blink, low, high, kDashLampMargin);
  }
}

/// The left pillar of the windscreen, the roof's edge across the top with the sun visor, and the
/// sill of the driver's side window.
void BuildWindscreenFrame(SceneKit& kit, engine::Object& cockpit, float left, float right, float screen, Color paint) {
  const Color frame = Shade(paint, 0.5f);
  const float width = right - left, middle = (left + right) / 2;
  // The negative pitch leans the top of the pillar towards the driver. The seal hangs from the
  // same turned object and so follows the slope.
  engine::Object& pillar = Turned(kit, cockpit, "Pillar left", {left + 0.08f, 0.1f, screen - 0.05f}, {-8, 0, 0});
  kit.Mesh("Pillar", pillar, MeshShape::Box, {}, {0.14f, 1.1f, 0.14f}, frame).castShadows = false;
  kit.Mesh("Seal", pillar, MeshShape::Box, {0.08f, 0, 0.02f}, {0.03f, 1.1f, 0.1f}, kRubber).castShadows = false;
  kit.Mesh("Roof edge", cockpit, MeshShape::Box, {middle, 0.52f, screen - 0.25f}, {width, 0.3f, 0.6f}, frame)
      .castShadows = false;
  kit.Mesh("Roof seal", cockpit, MeshShape::Box, {middle, 0.37f, screen - 0.03f}, {width, 0.03f, 0.06f}, kRubber)
      .castShadows = false;
  kit.Mesh("Display box", cockpit, MeshShape::Box, {middle + 0.5f, 0.34f, screen - 0.2f}, {1.4f, 0.12f, 0.3f}, kTrim)
      .castShadows = false;
  // Pitched the other way from the pillar, so the visor's lower edge swings towards the driver.
  engine::Object& visor = Turned(kit, cockpit, "Sun visor", {0, 0.34f, screen - 0.35f}, {20, 0, 0});
  kit.Mesh("Visor", visor, MeshShape::Box, {}, {0.7f, 0.16f, 0.02f}, {0.22f, 0.22f, 0.2f, 1}).castShadows = false;
  // The wipers, parked along the foot of the windscreen.
  for (int wiper = 0; wiper < 2; ++wiper) {
    // Placed 0.06 beyond the windscreen, on its outer side. The blades are 0.9 long with their
    // centres 1.0 apart, so they don't cross.
    engine::Object& blade =
        Turned(kit, cockpit, wiper ? "Wiper right" : "Wiper left",
               {middle + (wiper ? 0.45f : -0.55f), -0.42f, screen + 0.06f}, {0, 0, wiper ? 6.0f : 4.0f});
    kit.Mesh("Blade", blade, MeshShape::Box, {}, {0.9f, 0.025f, 0.025f}, kRubber).castShadows = false;
  }
  // Centre and length together make the sill run from 0.6 behind the eyes to the windscreen. The
  // side wall below uses the same sum.
  kit.Mesh("Window sill", cockpit, MeshShape::Box, {left - 0.02f, -0.34f, screen / 2 - 0.3f},
           {0.08f, 0.08f, screen + 0.6f}, frame)
      .castShadows = false;
  kit.Mesh("Side wall", cockpit, MeshShape::Box, {left - 0.04f, -0.75f, screen / 2 - 0.3f},
           {0.05f, 0.7f, screen + 0.6f}, Shade(kDash, 1.3f))
      .castShadows = false;
}

/// A mirror on its arm from the windscreen's corner, its glass showing the picture of the camera
/// on the bus's side beside it, looking back along the body.
void BuildMirror(SceneKit& kit, engine::Object& cockpit, int side, Vec3 glassAt, Vec3 armFrom, Vec3 cameraAt,
                 int picture) {
  // Side 0 is the left, 1 the right. The three positions are relative to the eyes, like the rest
  // of the cockpit.
  const std::string which = side ? " right" : " left";
  const float sign = side ? 1.0f : -1.0f;
  // The glass faces the eyes.
  const float yaw = std::atan2(-glassAt.x, -glassAt.z) * 180 / kPi;
  // The yaw turns the mirror's +z axis towards the eyes, the opposite of the dials, whose -z
  // points there. A glass at x 1.3 and z 2.4 gets about -152 degrees. Height is left out of it, so
  // the mirror stays upright.
  engine::Object& mirror = Turned(kit, cockpit, "Mirror" + which, glassAt, {0, yaw, 0});
  const Vec3 glassSize{0.3f, 0.44f, 1};
  kit.Mesh("Housing", mirror, MeshShape::Box, {0, 0, -0.05f}, {glassSize.x + 0.05f, glassSize.y + 0.05f, 0.09f}, kTrim)
      .castShadows = false;
  // The housing's front face is at -0.005, so the glass at -0.003 lies just in front of it. If it
  // were further back, the housing would cover the picture.
  engine::Object& glass = kit.Make("Glass", &mirror, {0, 0, -0.003f});
  glass.GetTransform().SetLocalScale(glassSize);
  // This number must match the one given to the camera below and differ from the other mirror's,
  // as it is all that links a glass to its view.
  glass.AddComponent<engine::PictureSurface>().picture = picture;
  glass.GetComponent<engine::PictureSurface>()->brightness = 0.92f;
  // The arm reaches from the top of the housing to the body.
  const Vec3 top = glassAt + Vec3{0, glassSize.y / 2, 0};
  // The arm is centred halfway along this vector, turned so that its z axis follows it, and made
  // as long as it is. The two ends must not coincide, since the vector is normalised.
  const Vec3 reach = armFrom - top;
  engine::Object& arm = kit.Make("Mirror arm" + which, &cockpit, (top + armFrom) * 0.5f);
  arm.GetTransform().SetLocalRotation(engine::Quat::LookRotation(reach.Normalized()));
  kit.Mesh("Arm", arm, MeshShape::Box, {}, {0.035f, 0.035f, reach.Length()}, kTrim).castShadows = false;

  // Looking back and a little outwards, so the bus's flank runs down the glass's inner edge.
  engine::Object& eye = Turned(kit, cockpit, "Mirror camera" + which, cameraAt, {3, 180 - sign * 7, 0});
  // A yaw of 180 looks straight back. The 7 degrees make it 173 on the right and 187 on the left,
  // both outwards, with a pitch of 3 degrees down.
  auto& camera = eye.AddComponent<engine::Camera>();
  camera.picture = picture;
  camera.fieldOfView = 30;
  camera.farLimit = 180;
}

// ---- People -----------------------------------------------------------------------------------

struct Limbs {
  // Index 0 is the left limb and 1 the right, as in the loops that fill and read these arrays.
  engine::Object* legs[2];
  engine::Object* arms[2];
  engine::Object* body;
};

// The remainders pick the colours, so look must not be negative. A look of 5 gives skin and
// trousers 2 and hair 1. With three skins and four hair colours, the combinations repeat after
// twelve.
Limbs BuildPerson(SceneKit& kit, engine::Object& figure, Color clothes, int look) {
  const Color skin = kSkin[look % 3], hair = kHair[look % 4], trousers = kTrousers[look % 3];
  // Everything hangs from this one object, so AddPerson can lower the whole person by moving it.
  engine::Object& body = kit.Make("Figure", &figure);
  Limbs limbs{{}, {}, &body};
  for (int side = 0; side < 2; ++side) {
    const float x = side ? 0.14f : -0.14f;
    // The leg's origin is the hip, so turning the object swings the whole leg from there. The
    // shoe's sole ends 0.92 below it, exactly on the ground.
    engine::Object& leg = kit.Make(side ? "Leg right" : "Leg left", &body, {x, 0.92f, 0});
    kit.Mesh("Thigh", leg, MeshShape::Box, {0, -0.45f, 0}, {0.2f, 0.9f, 0.24f}, trousers);
    kit.Mesh("Shoe", leg, MeshShape::Box, {0, -0.86f, 0.06f}, {0.2f, 0.12f, 0.34f}, kRubber);
    limbs.legs[side] = &leg;
    // The origin is the shoulder, for the same reason.
    engine::Object& arm = kit.Make(side ? "Arm right" : "Arm left", &body, {side ? 0.33f : -0.33f, 1.55f, 0});
    kit.Mesh("Sleeve", arm, MeshShape::Box, {0, -0.28f, 0}, {0.14f, 0.58f, 0.16f}, clothes);
    kit.Mesh("Hand", arm, MeshShape::Sphere, {0, -0.62f, 0}, {0.13f, 0.13f, 0.13f}, skin);
    limbs.arms[side] = &arm;
  }
  kit.Mesh("Torso", body, MeshShape::Box, {0, 1.28f, 0}, {0.52f, 0.68f, 0.3f}, clothes);
  kit.Mesh("Hips", body, MeshShape::Box, {0, 0.92f, 0}, {0.46f, 0.16f, 0.28f}, trousers);
  kit.Mesh("Neck", body, MeshShape::Cylinder, {0, 1.66f, 0}, {0.14f, 0.1f, 0.14f}, skin);
  kit.Mesh("Head", body, MeshShape::Sphere, {0, 1.84f, 0}, {0.3f, 0.34f, 0.3f}, skin);
  kit.Mesh("Hair", body, MeshShape::Sphere, {0, 1.92f, -0.03f}, {0.32f, 0.22f, 0.32f}, hair);
  kit.Mesh("Nose", body, MeshShape::Box, {0, 1.83f, 0.15f}, {0.05f, 0.07f, 0.05f}, Shade(skin, 0.9f));
  return limbs;
}

}  // namespace

// The size is width, height and length, and the bus's origin is on the ground below its middle.
// The same index gives the same style each time.
void BuildBusModel(SceneKit& kit, engine::Object& bus, const VehicleData& vehicle, int index) {
  const Vec3 size = vehicle.size;
  const BusShape shape = ShapeOf(index, vehicle);
  BuildShell(kit, bus, size, shape, vehicle.color);
  BuildWindows(kit, bus, size, shape, vehicle.color);
  BuildDisplay(kit, bus, size, shape);
  BuildLamps(kit, bus, size, shape);
  BuildStyleExtras(kit, bus, size, shape, vehicle.color);
  // The 0.6 moves both axles forward without changing their distance: a wheelbase of 6 puts them
  // at 3.6 and -2.4. The height of each wheel's centre equals its radius, so the tyres touch the
  // ground.
  const float axle = vehicle.tuning.wheelBase / 2, r = shape.wheelRadius;
  const std::array<Vec3, 4> wheels{{{-size.x / 2 + 0.2f, r, axle + 0.6f},
                                    {size.x / 2 - 0.2f, r, axle + 0.6f},
                                    {-size.x / 2 + 0.2f, r, -axle + 0.6f},
                                    {size.x / 2 - 0.2f, r, -axle + 0.6f}}};
  // The first two entries are the front pair, and the test w < 2 makes those steer; keep that
  // order in the array.
  for (size_t w = 0; w < wheels.size(); ++w)
    BuildWheel(kit, bus, static_cast<int>(w), wheels[w], r, w < 2, vehicle.tuning.maxSteerAngle);
}

// The eye is given in the bus's own coordinates. Every position below subtracts it, because the
// parts hang from an object placed there.
void BuildCockpit(SceneKit& kit, engine::Object& bus, const VehicleData& vehicle, Vec3 eye) {
  engine::Object& cockpit = kit.Make("Cockpit", &bus, eye);
  cockpit.AddComponent<engine::RenderLayer>().layer = engine::layer::kCockpit;
  const Vec3 size = vehicle.size;
  // The side walls as seen from the eyes, 0.05 inside the body. For a width of 2.5 and an eye at x
  // -0.6, left is -0.6 and right 1.8.
  const float left = -size.x / 2 - eye.x + 0.05f, right = size.x / 2 - eye.x - 0.05f;
  // For a bus 12 long with the eye at z 4.4 this is 1.52. BuildDashboard needs more than 0.62, so
  // the eye must not sit too close to the front.
  const float screen = size.z / 2 - eye.z - 0.08f;  // the windscreen's inside
  BuildDashboard(kit, cockpit, left, right, screen, vehicle.color);
  BuildGauges(kit, cockpit, vehicle.color);
  BuildSteeringWheel(kit, cockpit, vehicle.color);
  BuildWindscreenFrame(kit, cockpit, left, right, screen, vehicle.color);
  // The cameras sit just behind the mirrors of the body, on its sides.
  const float cameraHeight = size.y * 0.66f - eye.y, cameraAhead = size.z / 2 - 0.5f - eye.z;
  // The glass hangs at the same place before the eyes in every bus, where the HUD leaves room,
  // however wide the bus: the arms reach it from the body.
  BuildMirror(kit, cockpit, 0, {std::min(-1.2f, left - 0.25f), -0.26f, screen + 0.3f}, {left, 0.3f, screen},
              {-size.x / 2 - 0.3f - eye.x, cameraHeight, cameraAhead}, kMirrorPictureLeft);
  // The right glass has a fixed place, while the left one moves outwards if the wall is far away:
  // a left of -0.6 keeps it at -1.2, and one of -1.1 puts it at -1.35, still 0.25 outside.
  BuildMirror(kit, cockpit, 1, {1.3f, -0.38f, screen + 1.0f}, {right - 0.2f, 0.35f, screen},
              {size.x / 2 + 0.3f - eye.x, cameraHeight, cameraAhead}, kMirrorPictureRight);
}

void BuildDoorLeaves(SceneKit& kit, engine::Object& door) {
  for (int leaf = 0; leaf < 2; ++leaf) {
    // The front leaf is at +z and slides further forward, the rear one backwards, so they part
    // from the middle.
    const float along = leaf ? -0.4f : 0.4f;
    engine::Object& panel = kit.Make(leaf ? "Leaf rear" : "Leaf front", &door, {0, 0, along});
    // Plug doors: out a little, then aside along the body.
    WhileParameter(panel, kDoorOpen, Effect::Slide, {0.09f, 0, leaf ? -0.7f : 0.7f}, 1);
    kit.Mesh("Frame", panel, MeshShape::Box, {0.04f, 1.45f, 0}, {0.06f, 2.45f, 0.82f}, kTrim);
    kit.Mesh("Glass", panel, MeshShape::Box, {0.06f, 1.5f, 0}, {0.06f, 2.1f, 0.66f}, kGlass);
  }
  // Hung from the door rather than from a leaf, so it stays where it is when the leaves slide.
  kit.Mesh("Step", door, MeshShape::Box, {-0.3f, 0.3f, 0}, {0.6f, 0.1f, 1.6f}, kTrim);
}

// Sets up motions for both walking and sitting, and the animator parameters decide which shows. It
// adds no Animator itself; AddSeatedPerson puts one on the figure first.
void AddPerson(SceneKit& kit, engine::Object& figure, Color clothes, int look) {
  Limbs limbs = BuildPerson(kit, figure, clothes, look);
  for (int side = 0; side < 2; ++side) {
    // Half a cycle between the legs. Each arm adds another half to its own leg's phase, so the
    // left arm swings with the right leg.
    const float phase = side ? kPi : 0;
    PartMotion& step = WhileParameter(*limbs.legs[side], kWalking, Effect::Swing, {1, 0, 0}, 32);
    step.rate = 1.7f;
    step.phase = phase;
    // The rate must equal the leg's, or arms and legs would drift out of step.
    PartMotion& swing = WhileParameter(*limbs.arms[side], kWalking, Effect::Swing, {1, 0, 0}, 28);
    swing.rate = 1.7f;
    swing.phase = phase + kPi;
    // Seated: thighs forward, hands on the knees.
    WhileParameter(*limbs.legs[side], kSeated, Effect::Turn, {1, 0, 0}, -85);
    // A negative turn about x brings a hanging limb forward. The arms go only about half as far as
    // the legs, whose 85 degrees make the thighs almost level.
    WhileParameter(*limbs.arms[side], kSeated, Effect::Turn, {1, 0, 0}, -45);
  }
  // Lowers the hips from 0.92 to a seat height of 0.5.
  WhileParameter(*limbs.body, kSeated, Effect::Slide, {0, 1, 0}, -0.42f);
}

// The animator gets its seated parameter at once and nothing here clears it, so the figure sits
// from the start. The look is fixed at 1; only the clothes vary.
void AddSeatedPerson(SceneKit& kit, engine::Object& figure, Color clothes) {
  figure.AddComponent<engine::Animator>().SetBool(kSeated, true);
  AddPerson(kit, figure, clothes, 1);
}

void BuildTrafficCarBody(SceneKit& kit, engine::Object& car, int kind, Color color) {
  const Color glass = kGlass;
  // Kinds repeat every four. A remainder of 3 gives the pick-up, as does a negative one, since
  // both reach the default case.
  switch (kind % 4) {
    case 0:  // saloon
      kit.Mesh("Body", car, MeshShape::Box, {0, 0.8f, 0}, {2.3f, 0.75f, 4.8f}, color);
      // The cabin is a solid block in the glass colour; a thin slab on top in the car's colour
      // makes the roof.
      kit.Mesh("Cabin", car, MeshShape::Box, {0, 1.45f, -0.2f}, {2.0f, 0.6f, 2.4f}, glass);
      kit.Mesh("Cabin roof", car, MeshShape::Box, {0, 1.78f, -0.2f}, {2.0f, 0.08f, 2.2f}, color);
      break;
    case 1:  // hatchback
      kit.Mesh("Body", car, MeshShape::Box, {0, 0.8f, 0.2f}, {2.2f, 0.75f, 4.0f}, color);
      kit.Mesh("Cabin", car, MeshShape::Box, {0, 1.45f, -0.4f}, {2.0f, 0.65f, 2.6f}, glass);
      kit.Mesh("Cabin roof", car, MeshShape::Box, {0, 1.8f, -0.45f}, {2.0f, 0.08f, 2.5f}, color);
      break;
    case 2:  // van
      kit.Mesh("Body", car, MeshShape::Box, {0, 1.35f, -0.3f}, {2.3f, 1.9f, 4.3f}, color);
      kit.Mesh("Bonnet", car, MeshShape::Box, {0, 0.85f, 2.05f}, {2.3f, 0.8f, 0.8f}, color);
      kit.Mesh("Windscreen", car, MeshShape::Box, {0, 1.75f, 1.6f}, {2.1f, 0.7f, 0.3f}, glass);
      // One box across the van, 0.04 wider than the body, shows as a window on both sides.
      kit.Mesh("Side glass", car, MeshShape::Box, {0, 1.8f, 1.0f}, {2.34f, 0.6f, 0.9f}, glass);
      break;
    default:  // pick-up
      kit.Mesh("Body", car, MeshShape::Box, {0, 0.85f, 0}, {2.3f, 0.8f, 5.0f}, color);
      kit.Mesh("Cabin", car, MeshShape::Box, {0, 1.6f, 0.6f}, {2.2f, 0.75f, 1.8f}, glass);
      kit.Mesh("Cabin roof", car, MeshShape::Box, {0, 2.0f, 0.6f}, {2.2f, 0.08f, 1.7f}, color);
      kit.Mesh("Bed", car, MeshShape::Box, {0, 1.3f, -1.6f}, {2.2f, 0.12f, 1.7f}, Shade(color, 0.6f));
      break;
  }
  for (int side = 0; side < 2; ++side) {
    const float x = side ? 0.75f : -0.75f;
    const std::string which = side ? " right" : " left";
    Glowing(kit.Mesh("Headlamp" + which, car, MeshShape::Box, {x, 0.85f, 2.42f}, {0.45f, 0.2f, 0.06f}, kHeadlamp),
            0.8f);
    // These glow all the time; unlike the bus's brake lamps they have no motion that switches
    // them.
    Glowing(kit.Mesh("Tail lamp" + which, car, MeshShape::Box, {x, 0.9f, -2.42f}, {0.4f, 0.2f, 0.06f}, kRedLampOn),
            0.6f);
  }
  kit.Mesh("Bumper front", car, MeshShape::Box, {0, 0.5f, 2.42f}, {2.34f, 0.2f, 0.1f}, kTrim);
  kit.Mesh("Bumper rear", car, MeshShape::Box, {0, 0.5f, -2.42f}, {2.34f, 0.2f, 0.1f}, kTrim);
}

// The cylinder lies on its side in an object of its own, so the wheel's rotation is left free for
// whatever turns it. The hub is a narrow bar, not a disc, so a turning wheel can be seen to turn;
// it is 0.04 longer than the tyre is wide and shows on both faces.
void AddCarTyre(SceneKit& kit, engine::Object& wheel, float diameter) {
  engine::Object& tyre = kit.Make("Tyre", &wheel);
  tyre.GetTransform().SetLocalEulerAngles({0, 0, 90});
  kit.Mesh("Rubber", tyre, MeshShape::Cylinder, {}, {diameter, 0.4f, diameter}, kRubber);
  kit.Mesh("Hub", tyre, MeshShape::Box, {}, {diameter * 0.5f, 0.44f, 0.12f}, kChrome);
}

void BuildStopLook(SceneKit& kit, engine::Object& stop) {
  // The bay the bus stops in, painted on the road, and the shelter on the kerb to its right.
  const Color paint{0.95f, 0.95f, 0.9f, 1}, yellow{1, 0.8f, 0.1f, 1};
  // The markings lie 0.05 above the stop's origin, which keeps them from sharing a plane with a
  // road at that height, and they cast no shadows.
  engine::Object& bay = kit.Make("Bay", &stop);
  for (int side = 0; side < 2; ++side) {
    auto& line = kit.Mesh(side ? "Line right" : "Line left", bay, MeshShape::Box, {side ? 2.3f : -2.3f, 0.05f, 0},
                          {0.25f, 0.02f, 14}, paint);
    line.castShadows = false;
    auto& end = kit.Mesh(side ? "Line front" : "Line back", bay, MeshShape::Box, {0, 0.05f, side ? 7.0f : -7.0f},
                         {4.85f, 0.02f, 0.25f}, paint);
    end.castShadows = false;
  }
  kit.Mesh("Bus lettering", bay, MeshShape::Box, {0, 0.05f, 5}, {3.2f, 0.02f, 1.2f}, yellow, "stripes").castShadows =
      false;

  engine::Object& shelter = kit.Make("Shelter", &stop, {7.5f, 0, 0});
  const Color frame{0.25f, 0.3f, 0.38f, 1}, pane{0.55f, 0.72f, 0.82f, 1};
  // The quotient picks the back or the front row and the remainder the end, so posts 0 and 1 stand
  // at the back pane. The front row is towards the bay, and that side stays open.
  for (int post = 0; post < 4; ++post)
    kit.Mesh("Post " + std::to_string(post), shelter, MeshShape::Box,
             {post / 2 ? -0.7f : 0.7f, 1.3f, post % 2 ? 2.9f : -2.9f}, {0.12f, 2.6f, 0.12f}, frame);
  kit.Mesh("Roof", shelter, MeshShape::Box, {0, 2.65f, 0}, {1.9f, 0.12f, 6.4f}, {0.2f, 0.45f, 0.75f, 1});
  kit.Mesh("Back pane", shelter, MeshShape::Box, {0.7f, 1.45f, 0}, {0.05f, 2.1f, 5.8f}, pane);
  kit.Mesh("Side pane", shelter, MeshShape::Box, {0, 1.45f, -2.9f}, {1.4f, 2.1f, 0.05f}, pane);
  // Set in front of the back pane, on the side that faces the bay.
  kit.Mesh("Advert", shelter, MeshShape::Box, {0.66f, 1.45f, -2.0f}, {0.04f, 1.6f, 1.2f}, {0.95f, 0.55f, 0.2f, 1})
      .material.glow = 0.5f;
  kit.Mesh("Bench", shelter, MeshShape::Box, {0.35f, 0.5f, 0.6f}, {0.5f, 0.08f, 3}, {0.55f, 0.35f, 0.2f, 1});
  kit.Mesh("Bench back", shelter, MeshShape::Box, {0.58f, 0.8f, 0.6f}, {0.06f, 0.45f, 3}, {0.55f, 0.35f, 0.2f, 1});
  for (int leg = 0; leg < 2; ++leg)
    kit.Mesh("Bench leg " + std::to_string(leg), shelter, MeshShape::Box, {0.35f, 0.25f, leg ? 1.9f : -0.7f},
             {0.4f, 0.5f, 0.08f}, frame);
  // The stop sign on its pole at the front of the bay.
  engine::Object& sign = kit.Make("Sign", &stop, {3.4f, 0, 7.2f});
  kit.Mesh("Pole", sign, MeshShape::Cylinder, {0, 1.5f, 0}, {0.12f, 3, 0.12f}, kChrome);
  engine::Object& disc = kit.Make("Plate", &sign, {0, 3.1f, 0});
  disc.GetTransform().SetLocalEulerAngles({0, 0, 90});
  kit.Mesh("Rim", disc, MeshShape::Cylinder, {}, {0.95f, 0.08f, 0.95f}, {0.85f, 0.15f, 0.15f, 1});
  // Smaller than the rim but thicker, 0.1 against 0.08, so it shows on both sides of the plate.
  kit.Mesh("Face", disc, MeshShape::Cylinder, {}, {0.7f, 0.1f, 0.7f}, {1, 0.85f, 0.1f, 1});
  kit.Mesh("Timetable", sign, MeshShape::Box, {0, 1.9f, 0}, {0.1f, 0.6f, 0.4f}, {0.95f, 0.95f, 0.95f, 1});
  // With no yaw the lamp's arm reaches towards -x, from beside the shelter towards the bay.
  BuildStreetLamp(kit, stop, {7.5f, 0, 4}, 0);
}

void BuildHazardLook(SceneKit& kit, engine::Object& hazard, Vec3 size) {
  // The hazard object sits at the middle of its box.
  const Color red{0.9f, 0.12f, 0.1f, 1};
  // Heights below are counted from the bottom of the box. For a size.y of 1, the feet reach 0.34
  // and the barrier runs from 0.325 to 0.775, so the two overlap slightly.
  const float base = -size.y / 2;
  kit.Part("Barrier", hazard, MeshShape::Box, {0, base + size.y * 0.55f, 0}, {size.x, size.y * 0.45f, size.z}, red,
           "stripes");
  for (int foot = 0; foot < 2; ++foot)
    kit.Part("Foot " + std::to_string(foot), hazard, MeshShape::Box,
             {(foot ? 0.4f : -0.4f) * size.x, base + size.y * 0.17f, 0}, {0.2f, size.y * 0.34f, size.z + 0.6f}, kTrim);
  // A warning diamond over the middle and a red lamp that flashes on each end.
  const float top = base + size.y * 0.78f;
  // The roll of 45 degrees stands the square on its corner. Half its diagonal is 0.78, so with the
  // centre 0.75 above the barrier's top its lower tip just meets the barrier.
  engine::Object& sign = kit.Make("Warning sign", &hazard, {0, top + 0.75f, 0});
  sign.GetTransform().SetLocalEulerAngles({0, 0, 45});
  kit.Part("Board", sign, MeshShape::Box, {}, {1.1f, 1.1f, size.z + 0.1f}, {1, 0.82f, 0.05f, 1});
  // Larger than the board but 0.05 thinner, so it shows only as a border around it.
  kit.Part("Edge", sign, MeshShape::Box, {}, {1.25f, 1.25f, size.z + 0.05f}, kTrim);
  // The mark and its dot hang from the hazard, not from the turned sign, so they stay upright.
  // They are the thickest parts and show on both faces.
  kit.Part("Mark", hazard, MeshShape::Box, {0, top + 0.83f, 0}, {0.12f, 0.45f, size.z + 0.16f}, kTrim);
  kit.Part("Mark dot", hazard, MeshShape::Box, {0, top + 0.47f, 0}, {0.12f, 0.12f, size.z + 0.16f}, kTrim);
  for (int end = 0; end < 2; ++end) {
    engine::Object& lamp = kit.Make("Flasher " + std::to_string(end), &hazard, {(end ? 0.5f : -0.5f) * size.x, top, 0});
    PartMotion& blink = Motion(lamp, Source::Time, Effect::Blink, {}, 1);
    blink.low = 0;
    // Different rates keep the two lamps from flashing in step.
    blink.rate = end ? 1.1f : 1.3f;
    Glowing(kit.Part("Glow", lamp, MeshShape::Sphere, {}, {0.4f, 0.4f, 0.4f}, {1, 0.2f, 0.1f, 1}), 1);
  }
}

void BuildCoinBoxLook(SceneKit& kit, engine::Object& box) {
  engine::Object& pedestal = kit.Make("Crate", &box);
  kit.Part("Ring", pedestal, MeshShape::Cylinder, {0, -0.6f, 0}, {2.2f, 0.12f, 2.2f}, {1, 0.75f, 0.1f, 1})
      .material.glow = 0.6f;
  // The ring hangs from the crate and the coin from its own object, so only the coin spins.
  engine::Object& coin = kit.Make("Coin", &box, {0, 0.7f, 0});
  // 120 degrees per unit of time, a full turn in three.
  PartMotion& spin = Motion(coin, Source::Time, Effect::Spin, {0, 1, 0}, 120);
  spin.low = -1;
  // Stands the coin on its edge. The turn has its own object below the spinning one, so the coin
  // spins about the upright axis.
  engine::Object& face = kit.Make("Face", &coin);
  face.GetTransform().SetLocalEulerAngles({90, 0, 0});
  kit.Part("Disc", face, MeshShape::Cylinder, {}, {1.8f, 0.22f, 1.8f}, {1, 0.8f, 0.12f, 1}).material.glow = 0.25f;
  // Disc, emboss and mark get smaller and thicker in turn, 0.22, 0.26 and 0.3, so each shows on
  // both faces of the coin.
  kit.Part("Emboss", face, MeshShape::Cylinder, {}, {1.3f, 0.26f, 1.3f}, {0.95f, 0.68f, 0.08f, 1});
  kit.Part("Mark", face, MeshShape::Box, {}, {0.25f, 0.3f, 0.8f}, {1, 0.9f, 0.4f, 1});
}

void BuildArchLook(SceneKit& kit, engine::Object& gate) {
  // The gate object is scaled 14 x 1 x 2; the arch undoes that so its parts keep their sizes.
  engine::Object& arch = kit.Make("Arch", &gate);
  // The inverse of the gate's scale on each axis: 14 times 1/14 and 2 times 0.5 are both 1. If the
  // gate's scale changes, these numbers must change with it.
  arch.GetTransform().SetLocalScale({1.0f / 14, 1, 0.5f});
  const Color blue{0.15f, 0.55f, 0.95f, 1}, white{0.95f, 0.95f, 0.95f, 1};
  for (int side = 0; side < 2; ++side)
    kit.Mesh(side ? "Pillar right" : "Pillar left", arch, MeshShape::Box, {side ? 7.2f : -7.2f, 2.6f, 0},
             {0.6f, 5.2f, 0.6f}, blue);
  // The length of 15 matches the outer faces of the pillars, at 7.5 on either side. The banner
  // starts at 5.05, just below the pillars' tops at 5.2, so no gap shows.
  kit.Mesh("Banner", arch, MeshShape::Box, {0, 5.6f, 0}, {15, 1.1f, 0.4f}, white, "checker");
  kit.Mesh("Banner top", arch, MeshShape::Box, {0, 6.25f, 0}, {15, 0.2f, 0.5f}, blue);
}

// The arm reaches towards the post's -x, so the yaw decides which side is lit.
void BuildStreetLamp(SceneKit& kit, engine::Object& parent, Vec3 position, float yaw) {
  engine::Object& post = kit.Make("Street lamp", &parent, position, yaw);
  const Color metal{0.3f, 0.32f, 0.35f, 1};
  kit.Mesh("Post", post, MeshShape::Cylinder, {0, 3, 0}, {0.2f, 6, 0.2f}, metal);
  kit.Mesh("Arm", post, MeshShape::Box, {-0.7f, 6, 0}, {1.5f, 0.12f, 0.12f}, metal);
  Glowing(kit.Mesh("Lamp", post, MeshShape::Box, {-1.3f, 5.9f, 0}, {0.6f, 0.15f, 0.35f}, {1, 0.92f, 0.7f, 1}), 0.7f);
  // The glowing box only looks lit. The light itself comes from this object, 0.3 lower, outside
  // the box.
  engine::Object& light = kit.Make("Light", &post, {-1.3f, 5.6f, 0});
  auto& lamp = light.AddComponent<engine::Lamp>();
  lamp.range = 16;
}

}  // namespace content
