#pragma once
// The offline adverts as the player sees them: a dismissible card for an interstitial and a
// short placeholder video for a rewarded one, drawn over the game. Closing the video before
// its end counts as not completed.

#include <SDL.h>

#include "desktop/UiLayout.h"
#include "desktop/UiRenderer.h"
#include "platform/core/Engine.h"

namespace desktop {

class AdOverlay {
 public:
  static constexpr float kCardSeconds = 4;  ///< an unattended card closes itself
  /// The close control, reference pixels.
  static constexpr float kCloseX = 1150, kCloseY = 40, kCloseSize = 80;

  /// Takes the pointer, keys and buttons while an advert covers the game; its close control and
  /// going back (`back`: the event is bound to it) close it at once. True when the event was used.
  bool HandleEvent(const SDL_Event& event, engine::Engine& engine, const UiLayout& layout, bool back);
  /// Follows the service (new interstitials, the video, the card's own clock); every frame,
  /// drawn or not, so that a card times out on the game's clock.
  void Follow(engine::Engine& engine);
  /// Queues the drawing of whichever advert shows.
  void Add(engine::Engine& engine, UiRenderer& ui) const;
  bool CardShowing() const { return cardSeconds_ > 0; }
  /// Closes whichever advert shows, as the close control does.
  void Close(engine::Engine& engine);

 private:
  int seenInterstitials_ = 0;
  float cardSeconds_ = 0;  ///< real seconds the card stays up
  double lastTime_ = 0;
  double videoStarted_ = -1;
};

}  // namespace desktop
