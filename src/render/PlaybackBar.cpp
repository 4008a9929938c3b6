/*
 * Draws the controls of a watched run and tells which control a point falls on, both from one
 * table of fixed boxes in reference pixels, so what is seen and what is hit stay together when a
 * box moves. At answers a press, SeekShare follows a drag that may leave the seek box, and Add
 * draws the bar. Nothing is kept between calls: the caller passes a PlaybackState each time. A
 * non-empty refusal switches both At and Add to the refusal panel, where Close is the one control
 * left.
 */
#include "render/PlaybackBar.h"

#include <cstdio>

namespace render {

namespace {

struct Box {
  float x, y, width, height;
  // Half-open on both axes: the left and top edges count, the right and bottom do not, so boxes
  // that touch cannot both hold a point.
  bool Holds(engine::Vec2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
};

// The boxes sit 8 inside the strip: the strip spans y 612 to 716 and the controls 620 to 708.
constexpr float kBarTop = PlaybackBar::kTop + 8, kBarHeight = 88;
constexpr Box kStrip{16, PlaybackBar::kTop, 1248, kBarHeight + 16};
constexpr Box kClose{24, kBarTop, 88, kBarHeight};
constexpr Box kPlay{120, kBarTop, 88, kBarHeight};
constexpr Box kSpeed{216, kBarTop, 100, kBarHeight};
/// The whole height of the strip takes a finger; the track is drawn under the run's level.
constexpr Box kSeek{328, kBarTop, 560, kBarHeight};
// The track is inset so the knob, of radius 16, stays inside the seek box at both ends. It runs
// from x 348 to 868 at y 676, 24 below the title's band.
constexpr float kTrackInset = 20, kTitleHeight = 32, kTrackY = kSeek.y + kTitleHeight + 24;
constexpr Box kClock{888, kBarTop, 176, kBarHeight};
constexpr Box kCamera{1072, kBarTop, 184, kBarHeight};
/// A refused run: its reason in a panel, the close button under it.
constexpr Box kRefusalPanel{240, 200, 800, 300};
constexpr Box kRefusalClose{560, 400, 160, 80};

constexpr engine::Color kStripColor{0.05f, 0.06f, 0.09f, 0.78f};
constexpr engine::Color kButtonColor{0.16f, 0.36f, 0.78f, 1};
constexpr engine::Color kCloseColor{0.55f, 0.16f, 0.16f, 1};
constexpr engine::Color kText{1, 1, 1, 1};
constexpr engine::Color kTrack{0.35f, 0.37f, 0.42f, 1};
constexpr engine::Color kPlayed{1, 0.78f, 0.2f, 1};

// The drawn button is 4 smaller than its box on each side, while At tests the whole box, so a
// press just off the visible edge still counts.
void AddButton(UiRenderer& ui, const Box& box, engine::Color color) {
  ui.AddRoundedRect(box.x + 4, box.y + 4, box.width - 8, box.height - 8, 14, color);
}

// Shows what a press would do: a triangle while paused, two bars while playing.
void AddPlayIcon(UiRenderer& ui, bool paused) {
  const float cx = kPlay.x + kPlay.width / 2, cy = kPlay.y + kPlay.height / 2;
  if (paused) {
    ui.AddTriangle({cx - 14, cy - 20}, {cx - 14, cy + 20}, {cx + 20, cy}, kText);
    return;
  }
  ui.AddRect(cx - 16, cy - 20, 11, 40, kText);
  ui.AddRect(cx + 5, cy - 20, 11, 40, kText);
}

/// "m:ss" of a number of seconds, into `out`.
void Clock(double seconds, char* out, size_t size) {
  // Fractions are cut, not rounded, and a negative time shows as 0:00. Minutes are not carried
  // into hours: 75.9 gives "1:15" and 3600 gives "60:00".
  const long whole = seconds > 0 ? static_cast<long>(seconds) : 0;
  std::snprintf(out, size, "%ld:%02ld", whole / 60, whole % 60);
}

void AddSeekBar(UiRenderer& ui, const PlaybackState& state) {
  const float left = kSeek.x + kTrackInset, width = kSeek.width - 2 * kTrackInset;
  const float cy = kTrackY;
  // Clamped so that a share outside 0..1 can't push the knob or the played part off the track.
  const float share = state.share < 0 ? 0 : (state.share > 1 ? 1 : state.share);
  ui.AddRoundedRect(left, cy - 5, width, 10, 5, kTrack);
  ui.AddRoundedRect(left, cy - 5, width * share, 10, 5, kPlayed);
  ui.AddRing({left + width * share, cy}, 0, 16, kText);
}

void AddRefusal(UiRenderer& ui, const PlaybackState& state) {
  // Reaches far past the layout on every side, from -2000 to 4000, to dim the screen whatever the
  // window's shape.
  ui.AddRect(-2000, -2000, 6000, 6000, {0.03f, 0.04f, 0.07f, 0.9f});
  ui.AddRoundedRect(kRefusalPanel.x, kRefusalPanel.y, kRefusalPanel.width, kRefusalPanel.height, 18,
                    {0.12f, 0.13f, 0.18f, 1});
  ui.AddText("This run cannot be watched", kRefusalPanel.x, kRefusalPanel.y + 16, kRefusalPanel.width, 60, 36, kText);
  ui.AddText(state.refusal, kRefusalPanel.x + 30, kRefusalPanel.y + 80, kRefusalPanel.width - 60, 110, 26,
             {0.9f, 0.9f, 0.92f, 1});
  AddButton(ui, kRefusalClose, kCloseColor);
  ui.AddText(state.closeLabel, kRefusalClose.x, kRefusalClose.y, kRefusalClose.width, kRefusalClose.height, 30, kText);
}

}  // namespace

PlaybackHit PlaybackBar::At(engine::Vec2 point, const PlaybackState& state) {
  if (!state.refusal.empty()) return {kRefusalClose.Holds(point) ? PlaybackControl::Close : PlaybackControl::None};
  if (kClose.Holds(point)) return {PlaybackControl::Close};
  if (kPlay.Holds(point)) return {PlaybackControl::PlayPause};
  if (kSpeed.Holds(point)) return {PlaybackControl::Speed};
  // The whole box takes the press, but the share is measured along the inset track, so a press in
  // either margin gives exactly 0 or 1.
  if (kSeek.Holds(point)) return {PlaybackControl::Seek, SeekShare(point.x)};
  if (kCamera.Holds(point)) return {PlaybackControl::Camera};
  return {};
}

float PlaybackBar::SeekShare(float x) {
  // The inverse of AddSeekBar's knob position, so both must use the same inset: x 608 gives (608 -
  // 328 - 20) / 520 = 0.5. A drag past either end stays at that end.
  const float share = (x - kSeek.x - kTrackInset) / (kSeek.width - 2 * kTrackInset);
  return share < 0 ? 0 : (share > 1 ? 1 : share);
}

void PlaybackBar::Add(UiRenderer& ui, const PlaybackState& state) {
  if (!state.refusal.empty()) return AddRefusal(ui, state);
  ui.AddRoundedRect(kStrip.x, kStrip.y, kStrip.width, kStrip.height, 18, kStripColor);
  if (!state.title.empty()) ui.AddText(state.title, kSeek.x, kSeek.y, kSeek.width, kTitleHeight, 22, kText);
  AddButton(ui, kClose, kCloseColor);
  ui.AddText(state.closeLabel, kClose.x, kClose.y, kClose.width, kClose.height, 24, kText);
  AddButton(ui, kPlay, kButtonColor);
  AddPlayIcon(ui, state.paused);
  AddButton(ui, kSpeed, kButtonColor);
  char text[32];
  // %g drops trailing zeros: 2 shows as "2x" and 0.5 as "0.5x".
  std::snprintf(text, sizeof text, "%gx", static_cast<double>(state.speed));
  ui.AddText(text, kSpeed.x, kSpeed.y, kSpeed.width, kSpeed.height, 30, kText);
  AddSeekBar(ui, state);
  char now[24], total[24], clock[56];
  Clock(state.seconds, now, sizeof now);
  Clock(state.totalSeconds, total, sizeof total);
  std::snprintf(clock, sizeof clock, "%s / %s", now, total);
  ui.AddText(clock, kClock.x, kClock.y, kClock.width, kClock.height, 28, kText);
  AddButton(ui, kCamera, kButtonColor);
  ui.AddText(state.camera, kCamera.x, kCamera.y, kCamera.width, kCamera.height, 26, kText);
}

}  // namespace render
