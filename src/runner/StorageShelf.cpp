/*
 * Keeps runs as text items in a key-value storage, with the base64 coding written out below. Write
 * encodes and Read decodes under the key that Where builds. Read answers nullopt both for a
 * missing item and for text that does not decode, so Has is what tells the two apart. SetAside
 * works on the stored text alone, so an item Read cannot decode can still be moved out of the way.
 */
#include "runner/StorageShelf.h"

#include <algorithm>
#include <array>

namespace runner {

namespace {

constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/// Each character's value, or -1.
std::array<int8_t, 256> DigitValues() {
  std::array<int8_t, 256> values;
  values.fill(-1);
  for (size_t i = 0; i < kDigits.size(); ++i) values[static_cast<uint8_t>(kDigits[i])] = static_cast<int8_t>(i);
  return values;
}

}  // namespace

std::string ToBase64(const std::vector<uint8_t>& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t left = std::min<size_t>(3, bytes.size() - i);
    uint32_t group = uint32_t{bytes[i]} << 16;
    if (left > 1) group |= uint32_t{bytes[i + 1]} << 8;
    if (left > 2) group |= bytes[i + 2];
    // With `left` bytes, left + 1 digits carry data and the rest are padding: the single byte 0x4D
    // gives "TQ==".
    for (size_t digit = 0; digit < 4; ++digit) text += digit <= left ? kDigits[(group >> (18 - 6 * digit)) & 63] : '=';
  }
  return text;
}

std::optional<std::vector<uint8_t>> FromBase64(std::string_view text) {
  static const std::array<int8_t, 256> values = DigitValues();
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Padding counts only at the end of the last group: "TQ==" has 2. An '=' anywhere else is
    // looked up as a digit, gets -1 and fails the whole text.
    const size_t padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
    uint32_t group = 0;
    for (size_t digit = 0; digit < 4; ++digit) {
      const int8_t value = digit < 4 - padding ? values[static_cast<uint8_t>(text[i + digit])] : 0;
      if (value < 0) return std::nullopt;
      group = group << 6 | static_cast<uint32_t>(value);
    }
    for (size_t byte = 0; byte < 3 - padding; ++byte) bytes.push_back(static_cast<uint8_t>(group >> (16 - 8 * byte)));
  }
  return bytes;
}

bool StorageShelf::Has(const std::string& name) { return storage_.Get(Where(name)).has_value(); }

std::optional<std::vector<uint8_t>> StorageShelf::Read(const std::string& name) {
  std::optional<std::string> text = storage_.Get(Where(name));
  if (!text) return std::nullopt;
  return FromBase64(*text);
}

bool StorageShelf::Write(const std::string& name, const std::vector<uint8_t>& bytes) {
  return storage_.Set(Where(name), ToBase64(bytes));
}

std::optional<std::string> StorageShelf::SetAside(const std::string& name, std::string_view why) {
  const std::vector<std::string> keys = storage_.Keys();
  std::string aside;
  // The empty name forces a first pass; after that the number climbs past names already taken.
  for (int n = 1; aside.empty() || std::find(keys.begin(), keys.end(), aside) != keys.end(); ++n)
    aside = Where(name) + "." + std::string(why) + "-" + std::to_string(n);
  // The stored text itself is kept, as found: the copy never goes through a decoding.
  if (!storage_.Copy(Where(name), aside)) return std::nullopt;
  // Removed only once the copy is stored, so a failed copy leaves the item where it was.
  storage_.Remove(Where(name));
  return aside;
}

}  // namespace runner
