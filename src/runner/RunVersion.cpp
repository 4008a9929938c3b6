/*
 * Hashes the build's rules and the JSON files under the data directory into one 64-bit version,
 * and turns versions into text for messages. Each hash is passed into the next call, so the order
 * of the files counts.
 */
#include "runner/RunVersion.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "runner/RulesHash.h"
#include "runner/RunFile.h"

namespace runner {

uint64_t RunVersion(const std::filesystem::path& dataDir) {
  const uint64_t rules = BUS_GAME_RULES_HASH;
  uint64_t hash = HashBytes(&rules, sizeof rules);
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(dataDir, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    // The content is its JSON; notes and tools beside it change no run.
    if (it->is_regular_file(error) && it->path().extension() == ".json")
      files.push_back(it->path().lexically_relative(dataDir));
  // Directory order differs between file systems; the names' order does not.
  std::sort(files.begin(), files.end());
  for (const std::filesystem::path& file : files) {
    const std::string name = file.generic_string();
    // One byte past size() takes in the name's terminating zero, which marks where the name ends
    // and the content begins: a.json adds 7 bytes.
    hash = HashBytes(name.data(), name.size() + 1, hash);
    std::ifstream in(dataDir / file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    hash = HashBytes(bytes.data(), bytes.size(), hash);
  }
  return hash;
}

std::string VersionText(uint64_t version) {
  // Room for sixteen hex digits and the terminator; 255 becomes 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(version));
  return text;
}

std::string AnotherVersion(uint64_t runs, uint64_t ours) {
  return "this run was made by another version of the game (the run's " + VersionText(runs) + ", this game's " +
         VersionText(ours) + ")";
}

}  // namespace runner
