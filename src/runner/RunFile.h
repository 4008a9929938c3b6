#pragma once
// A recorded run: what the level started from (clock, random draws, stored values, the advert
// service) and the player's inputs frame by frame, then how it ended. Written as a small
// binary file with the same bytes on every target; a file that is cut short, altered or made
// by another version of the game is refused with a message, never played.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/AdsService.h"
#include "platform/core/Time.h"

namespace runner {

enum class RunOutcome : uint8_t { Unfinished, Completed, Failed, TimeUp };

/// "completed", "failed", "time up", "unfinished".
std::string_view RunOutcomeName(RunOutcome outcome);
/// "2:41.50": a run's play time to the hundredth, as its reports and messages show it.
std::string RunTimeText(float seconds);

struct RunStart {
  uint64_t version = 0;  ///< the game's rules and content; see RunVersion
  int32_t mode = 0;
  int32_t level = 0;
  int32_t vehicle = 0;
  uint64_t seed = 0;                 ///< the session's seed (for the reader; the draws are in `randomState`)
  engine::Time clock;                ///< the engine's clock as the level's scene came in
  uint64_t randomState = 0;          ///< the engine's random generator at that moment
  engine::AdsService::Snapshot ads;  ///< the advert service at that moment
  bool viaMenu = false;              ///< the menu scene ran before (its sound bank is kept)
  std::vector<std::pair<std::string, int32_t>> store;  ///< every stored value at that moment
};

struct RunEnd {
  RunOutcome outcome = RunOutcome::Unfinished;
  uint32_t frames = 0;     ///< frames from the level's first to its end screen
  float playSeconds = 0;   ///< the level's own play-time count at the end
  int32_t coins = 0;       ///< coins earned (balance at the end minus at the start)
  uint64_t stateHash = 0;  ///< of the game's state dump at the end
};

struct RunRecord {
  RunStart start;
  std::vector<uint8_t> inputs;  ///< see RunInputs.h
  RunEnd end;
};

/// The file's bytes.
std::vector<uint8_t> EncodeRun(const RunRecord& run);

struct DecodedRun {
  std::optional<RunRecord> run;
  std::string error;  ///< why the bytes are no run, when `run` is empty
};
DecodedRun DecodeRun(const std::vector<uint8_t>& bytes);

/// 64-bit FNV-1a, the hash of run versions and state dumps.
uint64_t HashBytes(const void* data, size_t size, uint64_t hash = 0xcbf29ce484222325ull);

}  // namespace runner
