#pragma once
// The version a recorded run carries: a hash of the game's rules (its engine and game sources,
// hashed by the build) and of every content file (the JSON under data/). Two builds give the same version
// exactly when a run plays the same on both, whichever target they were built for.

#include <cstdint>
#include <filesystem>
#include <string>

namespace runner {

/// The version of runs made with this build and the content in `dataDir`.
uint64_t RunVersion(const std::filesystem::path& dataDir);

/// "5f0c3e9a12b4d6e8": how a version is shown.
std::string VersionText(uint64_t version);

/// "this run was made by another version of the game (the run's …, this game's …)".
std::string AnotherVersion(uint64_t runs, uint64_t ours);

}  // namespace runner
