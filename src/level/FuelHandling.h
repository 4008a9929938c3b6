#pragma once
// The actions of the low-fuel refill offer: five paid refills and one for a rewarded video.

#include <array>
#include <string>
#include <string_view>

#include "platform/core/Declared.h"

namespace game {

class FuelHandling : public engine::Declared<FuelHandling> {
 public:
  static constexpr float kVideoRefill = 50;  ///< tank units

  /// A paid refill: its button's operation, its price and the fraction of a full tank it adds.
  struct Refill {
    std::string_view operation;
    int coins;
    float tankFraction;
  };
  static constexpr std::array<Refill, 5> kRefills{{{"TenLiterFuelAdded", 1500, 0.1f},
                                                   {"TwentyLiterFuelAdded", 2500, 0.2f},
                                                   {"ThirtyLiterFuelAdded", 3500, 0.3f},
                                                   {"SixtyLiterFuelAdded", 20000, 0.6f},
                                                   {"EightyLiterFuelAdded", 25000, 0.8f}}};

  /// A paid refill: `fuelValAdd` is the fraction of a full tank.
  void GenericFunction(int coinAmount, float fuelValAdd);
  void TenLiterFuelAdded() { Buy(kRefills[0]); }
  void TwentyLiterFuelAdded() { Buy(kRefills[1]); }
  void ThirtyLiterFuelAdded() { Buy(kRefills[2]); }
  void SixtyLiterFuelAdded() { Buy(kRefills[3]); }
  void EightyLiterFuelAdded() { Buy(kRefills[4]); }
  void WatchVideoFuelAdded();
  /// The rewarded video's completion; closes the offer whatever the outcome.
  void CompleteMethod(bool completed, std::string advertiser);

  /// Coins this run paid for fuel, for the end screen's lines.
  int coinsSpent = 0;

  std::string_view ClassName() const override { return "FuelHandling"; }
  bool IsGameComponent() const override { return true; }

  void Start() override;
  /// Dims the refills the balance cannot pay for (they still open the not-enough-coins panel) and
  /// starts the focus on the first it can pay, else on the video.
  void OnEnable() override;

 private:
  void Buy(const Refill& refill) { GenericFunction(refill.coins, refill.tankFraction); }

 public:
  static constexpr engine::Operation<FuelHandling> kOperations[] = {
      engine::Bind<&FuelHandling::GenericFunction>("GenericFunction"),
      engine::Bind<&FuelHandling::TenLiterFuelAdded>("TenLiterFuelAdded"),
      engine::Bind<&FuelHandling::TwentyLiterFuelAdded>("TwentyLiterFuelAdded"),
      engine::Bind<&FuelHandling::ThirtyLiterFuelAdded>("ThirtyLiterFuelAdded"),
      engine::Bind<&FuelHandling::SixtyLiterFuelAdded>("SixtyLiterFuelAdded"),
      engine::Bind<&FuelHandling::EightyLiterFuelAdded>("EightyLiterFuelAdded"),
      engine::Bind<&FuelHandling::WatchVideoFuelAdded>("WatchVideoFuelAdded"),
      engine::Bind<&FuelHandling::CompleteMethod>("CompleteMethod"),
  };
};

}  // namespace game
