#include "world/WaterMovement.h"

#include "platform/engine/Engine.h"

namespace game {

void WaterMovement::Start() { rend = GetObject().GetComponent<engine::MeshRenderer>(); }

void WaterMovement::Update() {
  // The renderer's own material copy: other surfaces sharing the look stay still.
  if (engine::MeshRenderer* renderer = rend.Get())
    renderer->material.textureOffset = {static_cast<float>(GetEngine().Schedule().GameTime()) * scrollSpeed, 0};
}

}  // namespace game
