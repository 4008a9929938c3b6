#pragma once
// Default web addresses of the menu's outward links. The content replaces them with the
// addresses from data/; these placeholders only keep a bare scene harmless.

#include <string>
#include <vector>

namespace game {

struct FrontendAddresses {
  static std::vector<std::string> PromotedGames() {
    return {"https://bus-game.example/more/0", "https://bus-game.example/more/1", "https://bus-game.example/more/2",
            "https://bus-game.example/more/3"};
  }
  static constexpr const char* kStorePage = "https://bus-game.example/store";
  static constexpr const char* kPrivacyPolicy = "https://bus-game.example/privacy";
  static constexpr const char* kFacebook = "https://bus-game.example/social";
  static constexpr const char* kYoutube = "https://bus-game.example/videos";
};

}  // namespace game
