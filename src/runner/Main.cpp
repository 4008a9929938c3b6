#include "runner/Main.h"

#include <cstdio>

namespace runner {

int Main(int, char**) {
  std::puts("bus-game: a bus-driving game (scenes are on their way)");
  return 0;
}

}  // namespace runner
