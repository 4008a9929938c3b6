#include "soak/LiveMemory.h"

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BUS_GAME_ASAN_COUNTS 1
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif
#endif

namespace soak {

size_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__) || defined(BUS_GAME_ASAN_COUNTS)
  return __sanitizer_get_current_allocated_bytes();
#else
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

}  // namespace soak
