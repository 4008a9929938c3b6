#pragma once
// Reads a whole file the player or a script names, with a size limit. Only a regular file or
// standard input is read: a device never ends (/dev/zero) and a FIFO may never be opened from
// the other side, so both are refused before the first byte. A read interrupted by a signal
// asks the caller whether to stop, so a stop request is honoured while waiting on input.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

/// `file` "-" is standard input, as is any name of it (/dev/stdin). Returns the problem, as
/// words that follow the file's name ("is larger than 16 MB"), or nothing when `text` holds
/// the whole file.
std::optional<std::string> ReadBoundedFile(const std::filesystem::path& file, size_t limitBytes, std::string& text,
                                           const std::function<bool()>& stopRequested = {});

/// "16 MB", "64 KB", "100 bytes": a limit as the player reads it.
std::string ByteCountText(size_t bytes);

}  // namespace engine
