#pragma once
// The actions of the low-fuel refill offer: five paid refills and one for a rewarded video.

#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"

namespace game {

class FuelHandling : public engine::Behaviour {
 public:
  static constexpr float kVideoRefill = 50;  ///< tank units

  /// A paid refill: `fuelValAdd` is the fraction of a full tank.
  void GenericFunction(int coinAmount, float fuelValAdd);
  void TenLiterFuelAdded() { GenericFunction(1500, 0.1f); }
  void TwentyLiterFuelAdded() { GenericFunction(2500, 0.2f); }
  void ThirtyLiterFuelAdded() { GenericFunction(3500, 0.3f); }
  void SixtyLiterFuelAdded() { GenericFunction(20000, 0.6f); }
  void EightyLiterFuelAdded() { GenericFunction(25000, 0.8f); }
  void WatchVideoFuelAdded();
  /// The rewarded video's completion; closes the offer whatever the outcome.
  void CompleteMethod(bool completed, std::string advertiser);

  std::string_view ClassName() const override { return "FuelHandling"; }
  bool IsGameComponent() const override { return true; }
  engine::CallResult Call(std::string_view operation, const engine::Args& args) override;

  void Start() override;
};

}  // namespace game
