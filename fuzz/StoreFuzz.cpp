// Whatever bytes sit in the profile file, opening it never crashes: a damaged file is set
// aside and the game starts from defaults.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sqlite/SqliteStore.h"

namespace fs = std::filesystem;

namespace {

// A folder of this process's own for the profile file (and whatever is set aside next to it),
// removed when the run ends.
struct ScratchDir {
  fs::path dir = fs::temp_directory_path() / ("bus-game-fuzz-store-" + std::to_string(getpid()));
  ~ScratchDir() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchDir scratch;
  const fs::path& dir = scratch.dir;
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "profile.sqlite";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::SqliteStore::OpenResult opened = engine::SqliteStore::Open(file);
  if (!opened.store) __builtin_trap();
  opened.store->Write("Coins", 42);
  auto coins = opened.store->Read("Coins");
  if (!coins || *coins != 42) __builtin_trap();
  opened.store->Entries();
  return 0;
}
