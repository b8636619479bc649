#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Reads all of `file` when it holds at most `limit` bytes; otherwise none, with `why` saying
// what stood in the way (a folder, too large, not there). Pipes and devices are read up to
// the limit too, so `/dev/zero` is refused rather than read forever. Never throws.
std::optional<std::string> readFileText(const std::filesystem::path& file, std::size_t limit,
                                        std::string& why);

// The first `count` bytes of `file`, or fewer when it is shorter; none when it cannot be
// read (a folder among them).
std::optional<std::string> readFileStart(const std::filesystem::path& file, std::size_t count);

// True when `why` from readFileText means the file simply is not there.
bool isMissingFile(const std::string& why);

}  // namespace engine
