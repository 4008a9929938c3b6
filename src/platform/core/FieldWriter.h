#pragma once
// How a game component shows its declared fields in a state dump: numbers and flags as
// values, objects as whether they run, labels as their text, images and buttons as their
// looks, lists as lists.

#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/MathTypes.h"

namespace engine {

class Object;
class Transform;
class Image;
class Text;
class Button;

class FieldWriter {
 public:
  virtual ~FieldWriter() = default;
  virtual void Number(std::string_view name, double value) = 0;
  virtual void Flag(std::string_view name, bool value) = 0;
  virtual void String(std::string_view name, std::string_view value) = 0;
  virtual void Vector(std::string_view name, Vec3 value) = 0;
  /// An object field: whether the object runs (null when unset).
  virtual void ObjectRef(std::string_view name, const Object* object) = 0;
  virtual void ImageRef(std::string_view name, const Image* image) = 0;
  virtual void TextRef(std::string_view name, const Text* text) = 0;
  virtual void ButtonRef(std::string_view name, const Object* objectWithButton) = 0;
  virtual void BeginList(std::string_view name) = 0;
  virtual void EndList() = 0;

  // Convenience overloads used by the game's components.
  void Field(std::string_view name, int value) { Number(name, value); }
  void Field(std::string_view name, float value) { Number(name, value); }
  void Field(std::string_view name, double value) { Number(name, value); }
  void Field(std::string_view name, bool value) { Flag(name, value); }
  void Field(std::string_view name, std::string_view value) { String(name, value); }
  void Field(std::string_view name, Vec3 value) { Vector(name, value); }
  void Field(std::string_view name, const Handle<Object>& value) { ObjectRef(name, value.Get()); }
  void Field(std::string_view name, const Handle<Transform>& value);
  void Field(std::string_view name, const Handle<Image>& value) { ImageRef(name, value.Get()); }
  void Field(std::string_view name, const Handle<Text>& value) { TextRef(name, value.Get()); }
  void Field(std::string_view name, const std::vector<Handle<Object>>& values);
  void Field(std::string_view name, const std::vector<Handle<Transform>>& values);
  void Field(std::string_view name, const std::vector<Handle<Text>>& values);
  void Field(std::string_view name, const std::vector<float>& values);
  void Field(std::string_view name, const std::vector<int>& values);
};

}  // namespace engine
