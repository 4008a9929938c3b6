#pragma once
// The cross-promotion button: cycles the pictures of the promoted games and opens the store
// page of the one shown.

#include <string>
#include <string_view>
#include <vector>

#include "frontend/FrontendAddresses.h"
#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace game {

class RandomAdsManaging : public engine::Declared<RandomAdsManaging> {
 public:
  /// Sprite names; picture i shows promoted game i.
  std::vector<std::string> promImages;
  /// Carries the clickable button whose image shows the current picture.
  engine::Handle<engine::Object> randomImage;
  int linkNo = 0;
  /// Store pages of the promoted games, in the order of the pictures; set by the content.
  std::vector<std::string> promotedGames = FrontendAddresses::PromotedGames();

  void ChangingImage();
  void linkButtonClick();

  std::string_view ClassName() const override { return "RandomAdsManaging"; }
  bool IsGameComponent() const override { return true; }

  void Start() override;

  static constexpr float kFirstChangeSeconds = 1.0f;
  static constexpr float kChangeEverySeconds = 2.2f;

  static constexpr engine::Operation<RandomAdsManaging> kOperations[] = {
      engine::Bind<&RandomAdsManaging::ChangingImage>("ChangingImage"),
      engine::Bind<&RandomAdsManaging::linkButtonClick>("linkButtonClick"),
  };
  static constexpr engine::DumpField<RandomAdsManaging> kFields[] = {
      engine::Field<&RandomAdsManaging::promImages>("promImages"),
      engine::Field<&RandomAdsManaging::randomImage>("randomImage"),
      engine::Field<&RandomAdsManaging::linkNo>("linkNo"),
  };
};

}  // namespace game
