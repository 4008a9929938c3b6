#pragma once
// The game reaches authored objects through references filled in by the scene. A missing
// reference must never bring the game down: these helpers do nothing on an empty one.

#include <string_view>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

inline void SetActive(const engine::Handle<engine::Object>& object, bool active) {
  if (engine::Object* target = object.Get()) target->SetActive(active);
}
inline bool IsActive(const engine::Handle<engine::Object>& object) {
  engine::Object* target = object.Get();
  return target && target->ActiveSelf();
}
inline void Play(const engine::Handle<engine::AudioSource>& source) {
  if (engine::AudioSource* target = source.Get()) target->Play();
}
inline void Stop(const engine::Handle<engine::AudioSource>& source) {
  if (engine::AudioSource* target = source.Get()) target->Stop();
}
inline void SetText(const engine::Handle<engine::Text>& label, std::string_view text) {
  if (engine::Text* target = label.Get()) target->SetValue(text);
}
inline void SetFill(const engine::Handle<engine::Image>& image, float amount) {
  if (engine::Image* target = image.Get()) target->SetFillAmount(amount);
}
inline void SetShown(const engine::Handle<engine::Image>& image, bool shown) {
  if (engine::Image* target = image.Get()) target->SetEnabled(shown);
}
inline void SetImageObjectActive(const engine::Handle<engine::Image>& image, bool active) {
  if (engine::Image* target = image.Get()) target->GetObject().SetActive(active);
}
inline void SetBool(const engine::Handle<engine::Animator>& animator, std::string_view name, bool value) {
  if (engine::Animator* target = animator.Get()) target->SetBool(name, value);
}

}  // namespace game
