#pragma once
// Sharing a file in the browser: the page packs its bytes with raw DEFLATE into a link,
// `index.html#run=<base64url, no padding>` (in the fragment, which no server sees), and copies
// the link to the clipboard; where the browser refuses the clipboard, the link shows in a box at
// the top, selected, for the player to copy. The page answers a moment later (BusGameShareTold).

#include "platform/os/FileSharing.h"

namespace web {

class WebSharing : public engine::FileSharing {
 public:
  /// The page's answers.
  enum Answer { kRefused = 0, kCopied = 1, kNoLink = 2 };

  void Share(std::string_view name, std::vector<uint8_t> bytes, Told told) override;
  /// What the page did with the latest share.
  void Answered(int answer);

 private:
  Told told_;  ///< the latest share's, until the page answers
};

}  // namespace web
