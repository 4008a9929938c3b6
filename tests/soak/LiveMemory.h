#pragma once
// How many heap bytes the process holds right now: the sanitizer's own count under
// AddressSanitizer, the C library's otherwise.

#include <cstddef>

namespace soak {

size_t LiveHeapBytes();

}  // namespace soak
