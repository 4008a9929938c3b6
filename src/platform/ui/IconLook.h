#pragma once
// How a front end draws a sprite: one of its flat vector pictures, or a captioned card.

#include <cstdint>
#include <string>

namespace engine {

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
  Sun,      ///< a clear day
  LowSun,   ///< the sun on the horizon: dawn or dusk
  Moon,     ///< night
  Rain,     ///< a cloud with falling drops
  Fog,      ///< bands of mist
  Tick,     ///< done
  // The steering schemes' controls, for the settings.
  SteerKeys,   ///< two arrow keys
  TiltPhone,   ///< a phone held sideways and tipped
  Wheel,       ///< a steering wheel
  Stick,       ///< a thumb stick in its ring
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

}  // namespace engine
