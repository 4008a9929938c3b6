// Level files are authored by hand: no file, however broken, may crash the loader.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/data/ContentLoader.h"

namespace {

// A data directory of this process's own, removed when the run ends.
struct ScratchData {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("bus-game-fuzz-level-" + std::to_string(getpid()));
  ScratchData() { std::filesystem::create_directories(dir / "levels"); }
  ~ScratchData() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

const std::filesystem::path& DataDir() {
  static const ScratchData scratch;
  return scratch.dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream file(DataDir() / "levels" / "city-0.json", std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  content::LevelData level;
  std::optional<std::string> error = content::ReadLevel(DataDir(), content::Mode::City, 0, level);
  if (error && error->empty()) __builtin_trap();  // a refusal always says why
  return 0;
}
