#pragma once
// What the sprite names of the HUD and the menus look like: each name the scenes use stands for
// one of the vector pictures a front end draws; the promotion pictures ("promo-...") are cards
// titled after their name.

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/IconCatalogue.h"

namespace content {

/// The look a sprite name stands for; IconKind::None for a name with no picture of its own.
engine::IconLook IconFor(std::string_view sprite);
/// A card's title: the sprite name after its "promo" prefix, words capitalised; a bare number
/// is a numbered game ("promo-2" -> "Game 2", "promo-night-tram" -> "Night Tram").
std::string CardCaption(std::string_view sprite);
/// Gives the engine's catalogue the look of every sprite name the scenes draw as an icon and of
/// each of these pictures (the promotion cards).
void AddIcons(engine::IconCatalogue& icons, const std::vector<std::string>& pictures);

}  // namespace content
