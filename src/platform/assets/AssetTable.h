#pragma once
// The shared materials and sound clips of one engine, by name: made on first use and kept for
// the engine's life, so every holder of a pointer may keep it across scene loads. Each engine has
// its own, so a second engine (a ghost run beside the player's) shares nothing with the first.

#include <deque>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/render/Material.h"

namespace engine {

class AssetTable {
 public:
  /// The one material of this name, made with `color` when first asked for.
  const Material* MaterialNamed(std::string_view name, Color color = {});
  /// The one clip of this name, made with `seconds` and `sound` when first asked for.
  const AudioClip* ClipNamed(std::string_view name, float seconds = 1, ClipSound sound = ClipSound::Tick);

 private:
  // Deques never move their elements, so the pointers handed out stay valid.
  std::deque<Material> materials_;
  std::deque<AudioClip> clips_;
};

}  // namespace engine
