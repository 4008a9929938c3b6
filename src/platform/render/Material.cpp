#include "platform/render/Material.h"

#include <deque>

namespace engine {

const Material* Material::Named(std::string_view name, Color color) {
  static std::deque<Material> library;
  for (const Material& material : library)
    if (material.name == name) return &material;
  Material material;
  material.name = std::string(name);
  material.color = color;
  library.push_back(material);
  return &library.back();
}

}  // namespace engine
