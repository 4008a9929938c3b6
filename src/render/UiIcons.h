#pragma once
// The flat vector icons an image's look asks for, drawn in the widget's colour: coin, fuel pump,
// frames, arrows, lock, star, clock, the screen-wide backdrops and the captioned cards.

#include "platform/core/MathTypes.h"
#include "platform/ui/IconLook.h"

namespace render {

class UiRenderer;

struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;  ///< reference pixels
};

/// Draws the icon of a look into `rect`; false for a look with no icon (IconKind::None).
bool AddIcon(UiRenderer& ui, const engine::IconLook& look, UiRect rect, engine::Color color);
/// Draws an icon that needs no caption (any kind but the card) into `rect`.
bool AddIcon(UiRenderer& ui, engine::IconKind kind, UiRect rect, engine::Color color);

}  // namespace render
