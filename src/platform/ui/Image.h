#pragma once

#include <string>

#include "platform/core/Component.h"

namespace engine {

enum class FillMethod { None, Horizontal, Radial };

/// A picture on the HUD. Shown while enabled; its fill amount stays within 0..1.
class Image : public Component {
 public:
  std::string_view ClassName() const override { return "Image"; }

  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) { fillAmount_ = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }
  const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
  /// Drawn: enabled and its object runs.
  bool Shown() const { return Running(); }

  FillMethod fillMethod = FillMethod::None;

 private:
  float fillAmount_ = 1;
  std::string sprite_;
};

}  // namespace engine
