// Scripts come from whoever runs the game: no text may crash the parser.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runner/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  runner::Script script = runner::ParseScript(text);
  // A parsed command always carries a line inside the text.
  for (const runner::Command& command : script.commands)
    if (command.line < 1) __builtin_trap();
  return 0;
}
