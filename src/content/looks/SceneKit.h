#pragma once
// Small builders the two scenes are assembled with: objects with a pose, primitive meshes,
// solid and trigger boxes, HUD widgets, labels, buttons bound to operations by name, and
// sound sources named after the field that holds them.

#include <string>
#include <string_view>
#include <vector>

#include "content/looks/Palette.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace content {

struct Rect {
  float x = 0, y = 0, width = 100, height = 40;
};

class SceneKit {
 public:
  explicit SceneKit(engine::Engine& engine) : engine_(engine) {}
  engine::Engine& GetEngine() const { return engine_; }

  // World.
  engine::Object& Make(std::string name, engine::Object* parent, engine::Vec3 localPosition = {}, float yaw = 0,
                       bool active = true);
  /// A unit primitive scaled to `size`, as its own leaf object (children of it would be scaled too).
  engine::MeshRenderer& Mesh(std::string name, engine::Object& parent, engine::MeshShape shape,
                             engine::Vec3 localCentre, engine::Vec3 size, engine::Color color,
                             std::string texture = {});
  /// The same shape placed on `object` itself, drawn as Mesh's leaf object would be: for a prop's
  /// parts that nothing finds by name, moves or switches on alone, so a prop is a few objects.
  engine::MeshRenderer& Part(std::string name, engine::Object& object, engine::MeshShape shape,
                             engine::Vec3 localCentre, engine::Vec3 size, engine::Color color,
                             std::string texture = {});
  engine::Collider& Solid(engine::Object& object, engine::Vec3 centre, engine::Vec3 size);
  engine::Collider& Trigger(engine::Object& object, engine::Vec3 centre, engine::Vec3 size);

  // HUD and menus (1280x720 reference pixels, origin top-left). On a phone held sideways the
  // layout is drawn at 390/720 of its size; there a fingertip wants 44 pixels and text 12, so no
  // button is smaller (it grows about its middle) and no text is set smaller.
  static constexpr float kMinimumTarget = 82;
  static constexpr float kMinimumFontSize = palette::kTypeSmall;
  engine::Object& Panel(std::string name, engine::Object* parent, Rect rect, engine::Color color, bool active = true);
  engine::Image& Picture(std::string name, engine::Object& parent, Rect rect, engine::Color color,
                         std::string sprite = {}, bool active = true);
  engine::Text& Label(std::string name, engine::Object& parent, Rect rect, std::string_view text, float fontSize = 28,
                      engine::Color color = {1, 1, 1, 1});
  /// A button with its caption; `onClick` gets one binding per call of Bind.
  engine::Button& Button(std::string name, engine::Object& parent, Rect rect, std::string_view caption,
                         engine::Color color = palette::kGreen);
  static void Bind(engine::Button& button, engine::Component& target, std::string operation,
                   std::vector<std::string> args = {});
  /// A button bound to one operation of `target`.
  engine::Button& Action(engine::Object& parent, std::string name, Rect rect, std::string_view caption,
                         engine::Component& target, std::string operation, engine::Color color = palette::kGreen,
                         std::vector<std::string> args = {});
  static void BindPress(engine::Button& button, engine::Component& target, std::string operation,
                        std::vector<std::string> downArgs, std::vector<std::string> upArgs);

  // Sound.
  engine::AudioSource& Sound(std::string fieldName, engine::Object& parent, std::string_view clip, float seconds = 1,
                             bool loop = false);

 private:
  engine::Engine& engine_;
};

}  // namespace content
