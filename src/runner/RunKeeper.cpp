/*
 * Keeps up to three shelf entries for a level: its best run, its last run and, for a best that no
 * longer plays the same, that run's time alone. Reads of runs pass through one decoder that moves
 * an undecodable entry aside, so even the const lookups can change the shelf. A best time comes
 * from the best run where there is one and from the time entry otherwise. Keeping a run reads the
 * old best before it writes, and racing one may restamp it or swap it for its time. Failures are
 * reported as messages to the caller, not thrown from here.
 */
#include "runner/RunKeeper.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace runner {

namespace fs = std::filesystem;

namespace {

/// "155.25": a best time as its entry holds it, in as many digits as give the same float back.
std::vector<uint8_t> SecondsBytes(float seconds) {
  // Nine significant digits tell any two floats apart, and the longest text, such as
  // "1.17549435e-38", fits with its newline and terminator. The terminator is not stored; the
  // newline is, because ParseSeconds requires it.
  char text[32];
  const int length = std::snprintf(text, sizeof text, "%.9g\n", static_cast<double>(seconds));
  return std::vector<uint8_t>(text, text + length);
}

std::optional<float> ParseSeconds(const std::vector<uint8_t>& bytes) {
  std::string text(bytes.begin(), bytes.end());
  // The newline marks a whole entry: "155.2" cut from "155.25\n" is refused instead of passing for
  // a quicker time.
  if (text.empty() || text.size() > 31 || text.back() != '\n') return std::nullopt;
  char* end = nullptr;
  const float seconds = std::strtof(text.c_str(), &end);
  // Parsing must stop exactly at the newline, so "155x\n" is refused. strtof also accepts "inf"
  // and "nan", which could not be compared as best times.
  if (end != text.c_str() + text.size() - 1 || !std::isfinite(seconds) || seconds < 0) return std::nullopt;
  return seconds;
}

}  // namespace

// Levels count from 0 in the code and from 1 in names: mode 1, level 9 gives "offroad-10". Any
// mode but 1 is named as city.
std::string LevelFileName(int mode, int level) {
  return std::string(mode == 1 ? "offroad-" : "city-") + std::to_string(level + 1);
}

std::optional<std::pair<int, int>> ParseLevelFileName(std::string_view name) {
  int mode = 0;
  if (name.starts_with("city-")) {
    name.remove_prefix(5);
  } else if (name.starts_with("offroad-")) {
    mode = 1;
    name.remove_prefix(8);
  } else {
    return std::nullopt;
  }
  int shown = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), shown);
  // The number must fill the rest of the name and lie in 1 to 10: "city-10" gives level 9, while
  // "city-0", "city-11" and "city-3x" give nullopt.
  if (error != std::errc() || end != name.data() + name.size() || shown < 1 || shown > 10) return std::nullopt;
  return std::pair{mode, shown - 1};
}

fs::path RunsFolderBeside(const fs::path& profile) { return profile.parent_path() / "runs"; }

std::string RunKeeper::BestName(int mode, int level) { return LevelFileName(mode, level) + ".best.run"; }
std::string RunKeeper::LastName(int mode, int level) { return LevelFileName(mode, level) + ".last.run"; }
std::string RunKeeper::BestTimeName(int mode, int level) { return LevelFileName(mode, level) + ".best.time"; }

std::optional<RunRecord> RunKeeper::Best(int mode, int level, std::vector<std::string>& messages) const {
  return Read(BestName(mode, level), messages);
}

std::optional<RunRecord> RunKeeper::Last(int mode, int level, std::vector<std::string>& messages) const {
  return Read(LastName(mode, level), messages);
}

std::optional<RunRecord> RunKeeper::Read(const std::string& name, std::vector<std::string>& messages) const {
  // An absent entry is normal and leaves no message; one that is there but cannot be read or
  // decoded is moved aside below.
  if (!shelf_->Has(name)) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes = shelf_->Read(name);
  DecodedRun decoded = bytes ? DecodeRun(*bytes) : DecodedRun{std::nullopt, "it cannot be read"};
  if (decoded.run) return std::move(decoded.run);
  SetAsideDamaged(name, decoded.error, messages);
  return std::nullopt;
}

void RunKeeper::SetAsideDamaged(const std::string& name, const std::string& error,
                                std::vector<std::string>& messages) const {
  std::optional<std::string> aside = shelf_->SetAside(name, "damaged");
  messages.push_back("the run " + shelf_->Where(name) + " is damaged (" + error +
                     "): " + (aside ? "set aside as " + *aside : "it cannot be moved aside"));
}

std::optional<float> RunKeeper::BestTime(int mode, int level, std::vector<std::string>& messages) const {
  // The run is asked first because nothing here removes the time entry once a quicker run is kept,
  // so that entry may hold an older, slower time.
  if (std::optional<RunRecord> best = Best(mode, level, messages)) return best->end.playSeconds;
  return SetAsideBestTime(mode, level, messages);
}

std::optional<float> RunKeeper::SetAsideBestTime(int mode, int level, std::vector<std::string>& messages) const {
  const std::string name = BestTimeName(mode, level);
  if (!shelf_->Has(name)) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes = shelf_->Read(name);
  if (std::optional<float> seconds = bytes ? ParseSeconds(*bytes) : std::nullopt) return seconds;
  SetAsideDamaged(name, "it holds no time", messages);
  return std::nullopt;
}

std::optional<RunRecord> RunKeeper::Raceable(int mode, int level, uint64_t version, const RunChecker& check,
                                             std::vector<std::string>& messages) {
  std::optional<RunRecord> best = Best(mode, level, messages);
  // With no best, or one already stamped with this version, the answer is ready and `check` is not
  // called.
  if (!best || best->start.version == version) return best;
  const RunCheck checked = check(*best);
  if (!checked.plays) {
    SetAsideBest(*best, checked.otherwise, messages);
    return std::nullopt;
  }
  // The stamp is set in memory whether or not the write below succeeds, so the caller gets a run
  // of its own version either way.
  best->start.version = version;
  // Stamped with this version, the next start races it without playing it first.
  if (shelf_->Keeping()) Write(BestName(mode, level), *best, messages);
  return best;
}

void RunKeeper::SetAsideBest(const RunRecord& best, const std::string& otherwise, std::vector<std::string>& messages) {
  const std::string name = BestName(best.start.mode, best.start.level);
  const std::string time = RunTimeText(best.end.playSeconds);
  std::string told = "the best run " + shelf_->Where(name) + " (" + time +
                     ") was made by another version of the game and plays otherwise on this one (" + otherwise +
                     "): its ghost is not raced, and " + time + " stays the best time";
  // The time is kept before the run moves: without it the player's best time would go too.
  if (!shelf_->Keeping() ||
      !shelf_->Write(BestTimeName(best.start.mode, best.start.level), SecondsBytes(best.end.playSeconds))) {
    // Leaving here keeps the run under its best name, so its time can still be found through it.
    messages.push_back(told + (shelf_->Keeping() ? "; its time cannot be written, so the run stays where it is" : ""));
    return;
  }
  // If this move fails, both entries stay. Best then still finds the run, and the next race checks
  // it again.
  std::optional<std::string> aside = shelf_->SetAside(name, "plays-otherwise");
  messages.push_back(told + "; " + (aside ? "the run is set aside as " + *aside : "the run cannot be moved aside"));
}

bool RunKeeper::Write(const std::string& name, const RunRecord& run, std::vector<std::string>& messages) const {
  if (shelf_->Write(name, EncodeRun(run))) return true;
  messages.push_back("the run " + shelf_->Where(name) + " cannot be written");
  return false;
}

RunKeeper::Kept RunKeeper::Keep(const RunRecord& run) {
  Kept kept;
  const int mode = run.start.mode;
  const int level = run.start.level;
  std::optional<RunRecord> best = Best(mode, level, kept.messages);
  // Read before anything is written, so it is the time to beat. A time left by a set-aside best
  // counts too: a slower run does not become the best even though no best run is there.
  kept.previousBest = best ? std::optional(best->end.playSeconds) : SetAsideBestTime(mode, level, kept.messages);
  if (!shelf_->Keeping()) return kept;
  // The last run is kept whatever its outcome; the checks after this concern the best alone.
  Write(LastName(mode, level), run, kept.messages);
  if (run.end.outcome != RunOutcome::Completed) return kept;
  // A tie keeps the older run: 155.25 against 155.25 changes nothing, 155.2 replaces it.
  if (kept.previousBest && *kept.previousBest <= run.end.playSeconds) return kept;
  // A damaged best that could not be moved aside is not overwritten either.
  if (!best && shelf_->Has(BestName(mode, level))) return kept;
  // A failed write leaves newBest false, so a best that was not stored is not announced as one.
  kept.newBest = Write(BestName(mode, level), run, kept.messages);
  return kept;
}

}  // namespace runner
