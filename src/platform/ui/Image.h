#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace engine {

enum class FillMethod { None, Horizontal, Radial };

/// The flat vector pictures a front end draws for an image, in the widget's colour. None draws
/// the plain rounded panel.
enum class IconKind : uint8_t {
  None,
  Coin,
  FuelPump,
  Frame,    ///< a rounded frame a gauge or bar sits in
  Outline,  ///< four thin bars round the rectangle
  Warning,
  Hazard,
  ArrowLeft,
  ArrowRight,
  Lock,
  Star,
  Clock,
  Skyline,  ///< a sky over a row of buildings, screen-wide
  Hills,    ///< a sky over rolling hills, screen-wide
  Card,     ///< a picture card with a caption, in one of the card hues
};

/// How a front end draws an image; chosen by the content that names the picture.
struct IconLook {
  /// Every front end offers this many card hues.
  static constexpr unsigned kCardHues = 4;

  IconKind kind = IconKind::None;
  std::string caption;  ///< a card's title
  unsigned hue = 0;     ///< a card's hue, 0..kCardHues-1

  bool operator==(const IconLook&) const = default;
};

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
  /// How the sprite is drawn; whoever sets the sprite sets its look.
  IconLook look;

 private:
  float fillAmount_ = 1;
  std::string sprite_;
};

}  // namespace engine
