#pragma once
// A 64-bit FNV-1a hash of what a picture is made of, to tell a frame that would draw the same
// picture as the last one (a menu at rest need not be drawn again).

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace render {

class Fingerprint {
 public:
  void Add(const float* values, size_t count) { AddBytes(values, count * sizeof(float)); }
  void Add(float value) { Add(&value, 1); }
  void Add(const void* pointer) { AddBytes(&pointer, sizeof pointer); }
  void Add(uint64_t value) { AddBytes(&value, sizeof value); }
  uint64_t Value() const { return value_; }

 private:
  void AddBytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * kPrime;
  }
  static constexpr uint64_t kPrime = 1099511628211ull;
  uint64_t value_ = 14695981039346656037ull;
};

}  // namespace render
