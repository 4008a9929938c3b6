#pragma once
// Little-endian bytes and variable-length integers, the same on every target: the building
// blocks of run files.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

class ByteWriter {
 public:
  explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}
  void U8(uint8_t value) { out_.push_back(value); }
  void Fixed(uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out_.push_back(static_cast<uint8_t>(value >> (8 * i)));
  }
  void Varint(uint64_t value) {
    while (value >= 0x80) {
      out_.push_back(static_cast<uint8_t>(value | 0x80));
      value >>= 7;
    }
    out_.push_back(static_cast<uint8_t>(value));
  }
  /// Small negative numbers stay small.
  void Signed(int64_t value) { Varint((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63)); }
  void F32(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Fixed(bits, 4);
  }
  void F64(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Fixed(bits, 8);
  }
  void Text(std::string_view text) {
    Varint(text.size());
    out_.insert(out_.end(), text.begin(), text.end());
  }

 private:
  std::vector<uint8_t>& out_;
};

/// Reads what ByteWriter wrote. Reading past the end yields zeros and marks the reader failed,
/// so a cut-short file is found by one check at the end.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Failed() const { return failed_; }
  /// What the caller found wrong in what it read.
  void Fail() { failed_ = true; }
  bool AtEnd() const { return at_ >= size_; }
  size_t Offset() const { return at_; }
  uint8_t U8() { return Take(1) ? data_[at_ - 1] : 0; }
  uint64_t Fixed(int bytes) {
    if (!Take(static_cast<size_t>(bytes))) return 0;
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= uint64_t{data_[at_ - bytes + i]} << (8 * i);
    return value;
  }
  uint64_t Varint() {
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      uint8_t byte = U8();
      value |= uint64_t{byte & 0x7fu} << shift;
      if (!(byte & 0x80)) return value;
    }
    failed_ = true;  // longer than any 64-bit number
    return 0;
  }
  int64_t Signed() {
    uint64_t raw = Varint();
    return static_cast<int64_t>((raw >> 1) ^ (~(raw & 1) + 1));
  }
  float F32() {
    auto bits = static_cast<uint32_t>(Fixed(4));
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  double F64() {
    uint64_t bits = Fixed(8);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  std::string Text(size_t maxLength) {
    uint64_t length = Varint();
    if (length > maxLength || !Take(length)) {
      failed_ = true;
      return {};
    }
    return std::string(reinterpret_cast<const char*>(data_ + at_ - length), length);
  }

 private:
  bool Take(size_t count) {
    if (failed_ || count > size_ - at_) {
      failed_ = true;
      return false;
    }
    at_ += count;
    return true;
  }

  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
  bool failed_ = false;
};

}  // namespace runner
