/*
 * Turns sprite names into icon looks by two routes: names starting with the card prefix become
 * cards with a caption and hue computed from the name, and others are looked up in a fixed table.
 * AddIcons registers the table first and then the caller's pictures, which go through IconFor.
 */
#include "content/looks/SpriteIcons.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace content {

namespace {

using engine::IconKind;

constexpr std::string_view kCardPrefix = "promo";

// The count must match the list: too small does not compile, too large leaves entries with an
// empty name that AddIcons would register.
constexpr std::array<std::pair<std::string_view, IconKind>, 28> kIcons{{
    {"coin", IconKind::Coin},
    {"fuel-can", IconKind::FuelPump},
    {"fuel-pump", IconKind::FuelPump},
    {"gauge-frame", IconKind::Frame},
    {"bar-back", IconKind::Frame},
    {"parking-frame", IconKind::Frame},
    {"outline", IconKind::Outline},
    {"fuel-warning", IconKind::Warning},
    {"hazard", IconKind::Hazard},
    {"indicator-left", IconKind::ArrowLeft},
    {"indicator-right", IconKind::ArrowRight},
    {"arrow-left", IconKind::ArrowLeft},
    {"arrow-right", IconKind::ArrowRight},
    {"lock", IconKind::Lock},
    {"star", IconKind::Star},
    {"clock", IconKind::Clock},
    {"loading-city", IconKind::Skyline},
    {"loading-offroad", IconKind::Hills},
    {"sun", IconKind::Sun},
    {"sun-low", IconKind::LowSun},
    {"moon", IconKind::Moon},
    {"rain", IconKind::Rain},
    {"fog", IconKind::Fog},
    {"tick", IconKind::Tick},
    {"scheme-buttons", IconKind::SteerKeys},
    {"scheme-tilt", IconKind::TiltPhone},
    {"scheme-wheel", IconKind::Wheel},
    {"scheme-stick", IconKind::Stick},
}};

/// Each promoted game gets its own hue from its name, so the cycling cards look apart.
unsigned CardHue(std::string_view sprite) {
  // 32-bit FNV-1a, relying on unsigned wrap-around. The same name gives the same hue on every run,
  // but two names can share one, as the hash is reduced to kCardHues values.
  unsigned hash = 2166136261u;
  for (char ch : sprite) hash = (hash ^ static_cast<unsigned char>(ch)) * 16777619u;
  return hash % engine::IconLook::kCardHues;
}

}  // namespace

std::string CardCaption(std::string_view sprite) {
  // The prefix is cut off by length without being checked; the minimum keeps substr from throwing
  // on a shorter name.
  std::string_view rest = sprite.substr(std::min(sprite.size(), kCardPrefix.size()));
  // True for an empty rest as well, so plain "promo" is titled "Game". An underscore does not
  // count as a digit: "promo_2" gives "2", but "promo-2" gives "Game 2".
  bool digitsOnly = std::all_of(rest.begin(), rest.end(),
                                [](char ch) { return ch == '-' || std::isdigit(static_cast<unsigned char>(ch)); });
  std::string caption = digitsOnly ? "Game" : "";
  bool wordStart = true;
  for (char ch : rest) {
    if (ch == '-' || ch == '_') {
      wordStart = true;
      continue;
    }
    // The space waits for the next word's first character, so leading, trailing or doubled
    // separators leave no stray spaces.
    if (wordStart && !caption.empty()) caption += ' ';
    caption += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
    wordStart = false;
  }
  return caption;
}

engine::IconLook IconFor(std::string_view sprite) {
  // Tested before the table, so a table entry starting with "promo" would never be found here.
  if (sprite.starts_with(kCardPrefix)) return {IconKind::Card, CardCaption(sprite), CardHue(sprite)};
  engine::IconLook look;
  for (const auto& [name, kind] : kIcons)
    if (name == sprite) look.kind = kind;
  return look;
}

void AddIcons(engine::IconCatalogue& icons, const std::vector<std::string>& pictures) {
  for (const auto& [name, kind] : kIcons) icons.Set(std::string(name), engine::IconLook{kind, {}, 0});
  for (const std::string& picture : pictures) icons.Set(picture, IconFor(picture));
}

}  // namespace content
