/*
 * Walks a write-ahead journal from its header to its end and reports whether frames that belong to
 * it no longer read back. The header gives the page size, the checksum's byte order and the salts
 * that mark the current generation. One checksum runs on from the header through each current
 * frame, so frames must be added in file order. The walk continues past the first frame with other
 * salts, looking for a current one behind it.
 */
#include "platform/store/JournalCheck.h"

#include <array>
#include <fstream>
#include <vector>

namespace engine {

namespace {

constexpr uint32_t kMagicLittleEndian = 0x377f0682;
constexpr uint32_t kMagicBigEndian = 0x377f0683;
constexpr uint32_t kVersion = 3007000;
constexpr size_t kHeaderBytes = 32;
constexpr size_t kFrameHeaderBytes = 24;

uint32_t BigEndian(const unsigned char* bytes) {
  return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | uint32_t{bytes[3]};
}

uint32_t LittleEndian(const unsigned char* bytes) {
  return uint32_t{bytes[3]} << 24 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[1]} << 8 | uint32_t{bytes[0]};
}

/// SQLite's running journal checksum: pairs of 32-bit words in the byte order the magic names.
struct Checksum {
  bool bigEndian = true;
  uint32_t first = 0;
  uint32_t second = 0;

  // Sums wrap at 32 bits. Words 1, 2 give first 1 and second 3; then 3, 4 give 7 and 14. A tail
  // under 8 bytes would be skipped, so callers pass multiples of 8.
  void Add(const unsigned char* bytes, size_t count) {
    for (size_t at = 0; at + 8 <= count; at += 8) {
      first += Word(bytes + at) + second;
      second += Word(bytes + at + 4) + first;
    }
  }
  // The stored sums are big-endian even when the summed words are not.
  bool Matches(const unsigned char* stored) const {
    return BigEndian(stored) == first && BigEndian(stored + 4) == second;
  }
  uint32_t Word(const unsigned char* bytes) const { return bigEndian ? BigEndian(bytes) : LittleEndian(bytes); }
};

// The mask test keeps powers of two: 4096 & 4095 is 0, while 1000 & 999 is 992.
bool ValidPageSize(uint32_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

JournalVerdict Damaged(std::string reason) { return {true, std::move(reason)}; }

}  // namespace

JournalVerdict CheckJournal(const std::filesystem::path& journal) {
  std::ifstream in(journal, std::ios::binary);
  if (!in) return {};
  std::array<unsigned char, kHeaderBytes> header{};
  in.read(reinterpret_cast<char*>(header.data()), header.size());
  if (in.gcount() < static_cast<std::streamsize>(header.size())) return {};

  const uint32_t magic = BigEndian(header.data());
  const uint32_t pageSize = BigEndian(header.data() + 8);
  // A header SQLite does not accept makes it ignore the whole journal: damage when a frame
  // follows that it would have held.
  const bool headerKnown = (magic == kMagicLittleEndian || magic == kMagicBigEndian) &&
                           BigEndian(header.data() + 4) == kVersion && ValidPageSize(pageSize);
  Checksum sum;
  sum.bigEndian = magic == kMagicBigEndian;
  // The header's sum covers its first 24 bytes; the last 8 hold the expected result.
  if (headerKnown) sum.Add(header.data(), 24);
  if (!headerKnown || !sum.Matches(header.data() + 24)) {
    in.seekg(0, std::ios::end);
    const auto size = static_cast<size_t>(in.tellg());
    // The smallest possible frame has a 512-byte page, so anything under 568 bytes can't hold one
    // and is not damage.
    if (size >= kHeaderBytes + kFrameHeaderBytes + 512)
      return Damaged("its header does not check out and " + std::to_string(size - kHeaderBytes) + " bytes follow it");
    return {};
  }

  // The page size has been checked by now, which bounds this buffer.
  std::vector<unsigned char> frame(kFrameHeaderBytes + pageSize);
  bool chainEnded = false;
  for (int number = 1;; ++number) {
    in.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size()));
    // The end of the file, or a last frame cut short, ends the walk without damage.
    if (in.gcount() < static_cast<std::streamsize>(frame.size())) return {};
    const bool currentSalts = std::equal(frame.begin() + 8, frame.begin() + 16, header.begin() + 16);
    if (chainEnded) {
      // Frames are only ever appended, so a frame of this generation after a break was
      // written after frames that no longer read back.
      if (currentSalts) return Damaged("frame " + std::to_string(number) + " follows a frame that does not check out");
      continue;
    }
    if (!currentSalts) {
      chainEnded = true;
      continue;
    }
    // Only the first 8 bytes of the frame header are summed, then the page; the salts and the
    // stored sums are left out.
    sum.Add(frame.data(), 8);
    sum.Add(frame.data() + kFrameHeaderBytes, pageSize);
    if (!sum.Matches(frame.data() + 16)) return Damaged("frame " + std::to_string(number) + " fails its checksum");
  }
}

}  // namespace engine
