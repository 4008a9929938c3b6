#include "runner/RunKeeper.h"

#include <charconv>

namespace runner {

namespace fs = std::filesystem;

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
  if (error != std::errc() || end != name.data() + name.size() || shown < 1 || shown > 10) return std::nullopt;
  return std::pair{mode, shown - 1};
}

fs::path RunsFolderBeside(const fs::path& profile) { return profile.parent_path() / "runs"; }

std::string RunKeeper::BestName(int mode, int level) { return LevelFileName(mode, level) + ".best.run"; }
std::string RunKeeper::LastName(int mode, int level) { return LevelFileName(mode, level) + ".last.run"; }

std::optional<RunRecord> RunKeeper::Best(int mode, int level, std::vector<std::string>& messages) const {
  return Read(BestName(mode, level), messages);
}

std::optional<RunRecord> RunKeeper::Last(int mode, int level, std::vector<std::string>& messages) const {
  return Read(LastName(mode, level), messages);
}

std::optional<RunRecord> RunKeeper::Read(const std::string& name, std::vector<std::string>& messages) const {
  if (!shelf_->Has(name)) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes = shelf_->Read(name);
  DecodedRun decoded = bytes ? DecodeRun(*bytes) : DecodedRun{std::nullopt, "it cannot be read"};
  if (decoded.run) return std::move(decoded.run);
  std::optional<std::string> aside = shelf_->SetAside(name);
  messages.push_back("the run " + shelf_->Where(name) + " is damaged (" + decoded.error +
                     "): " + (aside ? "set aside as " + *aside : "it cannot be moved aside"));
  return std::nullopt;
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
  if (best) kept.previousBest = best->end.playSeconds;
  if (!shelf_->Keeping()) return kept;
  Write(LastName(mode, level), run, kept.messages);
  if (run.end.outcome != RunOutcome::Completed) return kept;
  if (best && best->end.playSeconds <= run.end.playSeconds) return kept;
  // A damaged best that could not be moved aside is not overwritten either.
  if (!best && shelf_->Has(BestName(mode, level))) return kept;
  kept.newBest = Write(BestName(mode, level), run, kept.messages);
  return kept;
}

}  // namespace runner
