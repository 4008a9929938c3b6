#include "runner/Main.h"

// The desktop library is linked only into builds that have it; it brings this definition along.
#ifdef BUS_GAME_HAS_DESKTOP
#include "desktop/Desktop.h"
#endif

int main(int argc, char** argv) {
#ifdef BUS_GAME_HAS_DESKTOP
  return runner::Main(argc, argv, &desktop::Run);
#else
  return runner::Main(argc, argv);
#endif
}
