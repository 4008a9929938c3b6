#include "runner/Main.h"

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
