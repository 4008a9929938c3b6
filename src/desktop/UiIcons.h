#pragma once
// The pictures the HUD and the menus name by sprite, drawn as flat vector icons in the widget's
// colour: coin, fuel pump, gauges, arrows, lock, star, clock, frames, loading backdrops and the
// promotion cards.

#include <string_view>

#include "platform/core/MathTypes.h"

namespace desktop {

class UiRenderer;

struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;  ///< reference pixels
};

/// Draws the icon a sprite names into `rect`; false when the sprite names no icon we draw.
bool AddIcon(UiRenderer& ui, std::string_view sprite, UiRect rect, engine::Color color);
/// Promotion pictures ("promo-...") are drawn as cards with a title.
bool IsCardSprite(std::string_view sprite);
/// The card's title: the sprite name after its "promo" prefix, words capitalised ("promo-2" -> "Game 2").
void CardTitle(std::string_view sprite, char* out, size_t size);

}  // namespace desktop
