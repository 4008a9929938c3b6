/*
 * Builds the objects of the scenes so that callers get a reference they can go on adjusting. World
 * and HUD builders alike get new objects from Make, which sets pose and active state; Mesh, Panel
 * and Sound then add one component, while Part, Solid and Trigger add to an object the caller
 * already has. Picture, Label and Button start from a Panel and share its widget, whose colour
 * serves as a button's fill but as a label's ink. Buttons do nothing until Bind, BindPress or
 * Action attaches an operation by name.
 */
#include "content/looks/SceneKit.h"

#include <algorithm>
#include <cmath>

#include "content/looks/ClipSounds.h"
#include "content/looks/Surfaces.h"
#include "platform/audio/AudioClip.h"

namespace content {

engine::Object& SceneKit::Make(std::string name, engine::Object* parent, engine::Vec3 localPosition, float yaw,
                               bool active) {
  engine::Object& object = engine_.Tree().CreateObject(std::move(name), parent);
  object.GetTransform().SetLocalPosition(localPosition);
  // A new object already faces ahead; only +0 gives exactly that pose (a -0 turn differs in a sign).
  if (yaw != 0 || std::signbit(yaw)) object.GetTransform().SetLocalEulerAngles({0, yaw, 0});
  object.SetActive(active);
  return object;
}

namespace {

// Common to Mesh and Part, so a shape gets the same material either way. ApplySurface comes last
// because it is handed the material with name, colour and texture already filled in; fields set
// after it would bypass it.
engine::MeshRenderer& AddShape(engine::Object& object, std::string name, engine::MeshShape shape, engine::Color color,
                               std::string texture) {
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.shape = shape;
  renderer.material.name = std::move(name);
  renderer.material.color = color;
  renderer.material.texture = std::move(texture);
  ApplySurface(renderer.material);
  return renderer;
}

}  // namespace

engine::MeshRenderer& SceneKit::Mesh(std::string name, engine::Object& parent, engine::MeshShape shape,
                                     engine::Vec3 localCentre, engine::Vec3 size, engine::Color color,
                                     std::string texture) {
  engine::Object& object = Make(std::move(name), &parent, localCentre);
  object.GetTransform().SetLocalScale(size);
  // `name` has been moved into Make by now, so the material takes its name from the object.
  return AddShape(object, object.Name(), shape, color, std::move(texture));
}

// Creates no object: each call adds another renderer to `object`, and `name` goes to the material
// alone. Position and size live in the renderer's placement, so the object's own scale, and with
// it its children, stays untouched.
engine::MeshRenderer& SceneKit::Part(std::string name, engine::Object& object, engine::MeshShape shape,
                                     engine::Vec3 localCentre, engine::Vec3 size, engine::Color color,
                                     std::string texture) {
  engine::MeshRenderer& renderer = AddShape(object, std::move(name), shape, color, std::move(texture));
  renderer.placed = true;
  renderer.placement = {localCentre, {}, size};
  return renderer;
}

engine::Collider& SceneKit::Solid(engine::Object& object, engine::Vec3 centre, engine::Vec3 size) {
  auto& collider = object.AddComponent<engine::Collider>();
  collider.center = centre;
  collider.size = size;
  return collider;
}

// A Solid with the trigger flag set, so any change to how Solid builds its box applies here too.
engine::Collider& SceneKit::Trigger(engine::Object& object, engine::Vec3 centre, engine::Vec3 size) {
  engine::Collider& collider = Solid(object, centre, size);
  collider.isTrigger = true;
  return collider;
}

engine::Object& SceneKit::Panel(std::string name, engine::Object* parent, Rect rect, engine::Color color, bool active) {
  engine::Object& object = Make(std::move(name), parent);
  auto& widget = object.AddComponent<engine::Widget>();
  widget.x = rect.x;
  widget.y = rect.y;
  widget.width = rect.width;
  widget.height = rect.height;
  widget.color = color;
  // Make was called with its default of active, so the requested state is set here, once the
  // widget is filled in.
  object.SetActive(active);
  return object;
}

engine::Image& SceneKit::Picture(std::string name, engine::Object& parent, Rect rect, engine::Color color,
                                 std::string sprite, bool active) {
  engine::Object& object = Panel(std::move(name), &parent, rect, color, active);
  auto& image = object.AddComponent<engine::Image>();
  // Without a sprite the picture is looked up under the object's own name, so renaming such an
  // object also changes what it shows. `name` itself was moved into Panel.
  image.SetSprite(sprite.empty() ? object.Name() : std::move(sprite));
  return image;
}

engine::Text& SceneKit::Label(std::string name, engine::Object& parent, Rect rect, std::string_view text,
                              float fontSize, engine::Color color) {
  engine::Object& object = Panel(std::move(name), &parent, rect, {0, 0, 0, 0});
  auto& label = object.AddComponent<engine::Text>();
  label.SetValue(text);
  // A request below the minimum is raised: 18 becomes 23, while the default of 28 stays.
  label.fontSize = std::max(fontSize, kMinimumFontSize);
  // The panel was made fully transparent; the widget's colour now becomes that of the text. The
  // same field cannot also give the label a background.
  object.GetComponent<engine::Widget>()->color = color;
  return label;
}

namespace {

/// `rect` grown about its middle to at least the size a fingertip can press.
Rect AtLeastTarget(Rect rect) {
  const float width = std::max(rect.width, SceneKit::kMinimumTarget);
  const float height = std::max(rect.height, SceneKit::kMinimumTarget);
  return {rect.x - (width - rect.width) / 2, rect.y - (height - rect.height) / 2, width, height};
}

}  // namespace

engine::Button& SceneKit::Button(std::string name, engine::Object& parent, Rect rect, std::string_view caption,
                                 engine::Color color) {
  engine::Object& object = Panel(std::move(name), &parent, AtLeastTarget(rect), color);
  // The sprite is the button's name, so a button named like an icon shows that icon beside its
  // caption settings.
  object.AddComponent<engine::Image>().SetSprite(object.Name());
  auto& label = object.AddComponent<engine::Text>();
  label.SetValue(caption);
  label.fontSize = 30;
  return object.AddComponent<engine::Button>();
}

// Appends, so earlier bindings of the button stay and a second call adds a second operation. The
// target is kept as a handle and the operation as text, so a misspelt name is not caught by the
// compiler.
void SceneKit::Bind(engine::Button& button, engine::Component& target, std::string operation,
                    std::vector<std::string> args) {
  button.onClick.push_back(
      {engine::Handle<engine::Component>(&target), std::move(operation), engine::Args(std::move(args))});
}

void SceneKit::BindPress(engine::Button& button, engine::Component& target, std::string operation,
                         std::vector<std::string> downArgs, std::vector<std::string> upArgs) {
  button.onPointerDown.push_back(
      {engine::Handle<engine::Component>(&target), operation, engine::Args(std::move(downArgs))});
  button.onPointerUp.push_back(
      {engine::Handle<engine::Component>(&target), std::move(operation), engine::Args(std::move(upArgs))});
}

// The sound gets an object of its own under `parent`, named after the field, with the clip
// obtained by name and length through ClipNamed.
engine::AudioSource& SceneKit::Sound(std::string fieldName, engine::Object& parent, std::string_view clip,
                                     float seconds, bool loop) {
  engine::Object& object = Make(std::move(fieldName), &parent);
  auto& source = object.AddComponent<engine::AudioSource>();
  source.clip = ClipNamed(engine_, clip, seconds);
  source.loop = loop;
  return source;
}

engine::Button& SceneKit::Action(engine::Object& parent, std::string name, Rect rect, std::string_view caption,
                                 engine::Component& target, std::string operation, engine::Color color,
                                 std::vector<std::string> args) {
  engine::Button& button = Button(std::move(name), parent, rect, caption, color);
  Bind(button, target, std::move(operation), std::move(args));
  return button;
}

}  // namespace content
