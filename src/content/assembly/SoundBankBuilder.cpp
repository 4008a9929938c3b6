/*
 * Makes one object without a parent, puts the sound bank component on it and fills the bank's
 * sound slots with a source apiece, created with that object as their holder. Each source is named
 * after the slot it fills, so a new sound needs a slot in the bank and a matching line here.
 */
#include "content/assembly/SoundBankBuilder.h"

#include "state/AudioManagerMM.h"

namespace content {

game::AudioManagerMM& BuildSoundBank(SceneKit& kit) {
  engine::Object& holder = kit.Make("AudioManagerMM", nullptr);
  auto& bank = holder.AddComponent<game::AudioManagerMM>();
  bank.audioContaining = &holder;
  bank.btnClickSound = &kit.Sound("btnClickSound", holder, "click", 0.15f);
  bank.hornClickSound = &kit.Sound("hornClickSound", holder, "horn", 2, true);
  bank.checkPointSound = &kit.Sound("checkPointSound", holder, "checkpoint", 0.6f);
  bank.coinPickSound = &kit.Sound("coinPickSound", holder, "coin", 0.4f);
  bank.indicatorSound = &kit.Sound("indicatorSound", holder, "indicator", 0.5f, true);
  bank.levelCompleteSound = &kit.Sound("levelCompleteSound", holder, "level-complete", 2.5f);
  bank.levelFailSound = &kit.Sound("levelFailSound", holder, "level-fail", 2.5f);
  bank.unlockTruckSound = &kit.Sound("unlockTruckSound", holder, "unlock", 1.5f);
  bank.doorOpen = &kit.Sound("doorOpen", holder, "door-open", 1);
  bank.doorClose = &kit.Sound("doorClose", holder, "door-close", 1);
  return bank;
}

}  // namespace content
