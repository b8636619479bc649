#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Whether a file is read through a symbolic link; files of a folder that others could once
// reach are read only as they stand.
enum class Links { followed, refused };

// Reads all of `file` when it is a regular file of at most `limit` bytes; otherwise none, with
// `why` saying what stood in the way (a folder, a pipe or a device, too large, not there).
// Never blocks on a pipe and never throws.
std::optional<std::string> readFileText(const std::filesystem::path& file, std::size_t limit,
                                        std::string& why, Links links = Links::followed);

// The first `count` bytes of `file`, or fewer when it is shorter; none when it is not a
// regular file or cannot be read.
std::optional<std::string> readFileStart(const std::filesystem::path& file, std::size_t count);

// True when `why` from readFileText means the file simply is not there.
bool isMissingFile(const std::string& why);

}  // namespace engine
