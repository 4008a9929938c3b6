/*
 * Finds names by a linear scan and appends on a miss, so the first request fixes an asset's
 * properties.
 */
#include "platform/assets/AssetTable.h"

#include <string>

namespace engine {

const Material* AssetTable::MaterialNamed(std::string_view name, Color color) {
  for (const Material& material : materials_)
    if (material.name == name) return &material;
  // A later call with another color gets this same material, its color unchanged.
  Material& material = materials_.emplace_back();
  material.name = std::string(name);
  material.color = color;
  return &material;
}

const AudioClip* AssetTable::ClipNamed(std::string_view name, float seconds, ClipSound sound) {
  for (const AudioClip& clip : clips_)
    if (clip.name == name) return &clip;
  return &clips_.emplace_back(AudioClip{std::string(name), seconds, sound});
}

}  // namespace engine
