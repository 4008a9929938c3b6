/*
 * Picks a kind of sound for a clip from words in its name, then asks the engine's asset table for
 * the clip with that kind. The word table is searched from top to bottom, so its order settles
 * names that hold several words.
 */
#include "content/looks/ClipSounds.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/assets/AssetTable.h"

namespace content {

namespace {

using engine::ClipSound;

/// The first word found in a name decides; the names are the sound banks' and the data's.
constexpr std::array<std::pair<std::string_view, ClipSound>, 19> kClipWords{{
    {"engine", ClipSound::Engine},  {"horn", ClipSound::Horn},       {"door", ClipSound::Door},
    {"foot", ClipSound::Footsteps}, {"step", ClipSound::Footsteps},  {"walk", ClipSound::Footsteps},
    {"coin", ClipSound::Coin},      {"check", ClipSound::Chime},     {"complete", ClipSound::Fanfare},
    {"win", ClipSound::Fanfare},    {"success", ClipSound::Fanfare}, {"fail", ClipSound::Lament},
    {"lose", ClipSound::Lament},    {"timeup", ClipSound::Lament},   {"over", ClipSound::Lament},
    {"radio", ClipSound::Tune},     {"track", ClipSound::Tune},      {"music", ClipSound::Tune},
    {"typ", ClipSound::Typing},
}};

// Only the letters A to Z are folded, so the result does not depend on the locale.
bool Contains(std::string_view name, std::string_view word) {
  auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
  return std::search(name.begin(), name.end(), word.begin(), word.end(),
                     [&](char a, char b) { return lower(a) == lower(b); }) != name.end();
}

}  // namespace

// Table order wins over position in the name: "MusicOver" gives Lament, because "over" stands
// before "music" in the table.
ClipSound SoundFor(std::string_view clip) {
  for (const auto& [word, sound] : kClipWords)
    if (Contains(clip, word)) return sound;
  // Menu tracks and songs are tunes too.
  if (Contains(clip, "menu") || Contains(clip, "song")) return ClipSound::Tune;
  // Reached by a name with none of the words, an empty one included.
  return ClipSound::Tick;
}

const engine::AudioClip* ClipNamed(engine::Engine& engine, std::string_view clip, float seconds) {
  return engine.Assets().ClipNamed(clip, seconds, SoundFor(clip));
}

}  // namespace content
