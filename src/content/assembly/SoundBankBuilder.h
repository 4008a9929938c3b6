#pragma once
// The shared sound bank: one source per slot, each on an object named after its slot.

#include "content/looks/SceneKit.h"

namespace game {
class AudioManagerMM;
}

namespace content {

game::AudioManagerMM& BuildSoundBank(SceneKit& kit);

}  // namespace content
