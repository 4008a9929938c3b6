#pragma once
// The offline adverts as the player sees them: a dismissible card for an interstitial and a
// short placeholder video for a rewarded one, drawn over the game. Closing the video before
// its end counts as not completed. It knows no window system: each front end hands it the
// pointers let go (in reference pixels) and the presses that mean going back, and gives it none
// of the other presses while it covers the game.

#include "platform/core/MathTypes.h"
#include "platform/engine/Engine.h"
#include "render/UiRenderer.h"

namespace render {

class AdOverlay {
 public:
  static constexpr float kCardSeconds = 4;  ///< an unattended card closes itself
  /// The close control, reference pixels.
  static constexpr float kCloseX = 1150, kCloseY = 40, kCloseSize = 80;

  /// Whether an advert covers the game: it takes every pointer, key and button going down.
  bool Covering(engine::Engine& engine) const;
  /// A pointer let go at `referencePoint`; on the close control it closes the advert. The front
  /// end still hands the release to the game, so nothing held from before stays held.
  void PointerUp(engine::Engine& engine, engine::Vec2 referencePoint);
  /// Going back closes whichever advert shows; true when one did (the press is used up).
  bool Back(engine::Engine& engine);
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

}  // namespace render
