#pragma once
// Which look each sprite name stands for, filled by the content that names the pictures and read
// by the front ends when they draw an image. One table per engine: a picture that changes at run
// time (a cycling card) is drawn by its new name's look with nothing else to keep in step.

#include <string>
#include <unordered_map>

#include "platform/ui/IconLook.h"

namespace engine {

class IconCatalogue {
 public:
  void Set(std::string sprite, IconLook look) { looks_[std::move(sprite)] = std::move(look); }
  /// The look of a sprite name; the plain look (IconKind::None) for a name never set.
  const IconLook& Find(const std::string& sprite) const {
    static const IconLook kPlain;
    auto found = looks_.find(sprite);
    return found == looks_.end() ? kPlain : found->second;
  }

 private:
  std::unordered_map<std::string, IconLook> looks_;
};

}  // namespace engine
