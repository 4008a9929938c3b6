#pragma once
// Reads a save's write-ahead journal the way SQLite will, before SQLite opens it. SQLite stops
// at the first frame that fails its checksum and takes everything after it as never written;
// on a journal damaged in the middle that drops writes the player was told were saved, and the
// journal is then checkpointed and removed. The check finds that case, so the journal can be
// kept aside first. Frames of an earlier generation (other salts) after the last good one are
// the normal leftovers of a journal that was restarted.

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

struct JournalVerdict {
  bool damaged = false;
  /// What does not check out, for the player's report.
  std::string reason;
};

/// A missing, empty or whole journal is not damaged; one that cannot be read is reported as
/// damaged only when it can be read in part.
JournalVerdict CheckJournal(const std::filesystem::path& journal);

}  // namespace engine
