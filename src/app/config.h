#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/file_text.h"
#include "platform/engine/log.h"

namespace app {

// The deployment's values. A config file line uses the field name as its key.
struct Config {
    std::string rewardedGameId = "1234567";
    std::string bannerAdUnitId = "pub-0000000000000000/0000000001";
    std::string interstitialAdUnitId = "pub-0000000000000000/0000000002";
    std::string webSiteAddress = "https://pairs.example.org";
    std::string adFill = "always";  // "always", "never" or a ratio such as "0.5"
    float videoSeconds = 5.0f;
    int windowWidth = 540;
    int windowHeight = 960;
    std::string renderer = "software";  // or "accelerated"
    std::string dataDir;                // empty: the user's data folder
};

// Sets one value by key; an unknown key or a bad value is a warning starting with `where`
// (e.g. "pairs.conf:3") and leaves `config` as it was.
bool setConfigValue(Config& config, std::string_view key, std::string_view value,
                    std::string_view where, engine::Log& log);

// Applies every `key = value` line of `text`; blank lines and lines starting with # are
// skipped, anything else that is wrong is a warning naming `source` and the line.
void applyConfigText(Config& config, std::string_view text, std::string_view source,
                     engine::Log& log);

// Applies the file's lines; false, with nothing logged or changed, when it cannot be read
// (missing, a folder, larger than a configuration can be), and then `why` says which.
bool readConfigFile(Config& config, const std::filesystem::path& file, engine::Log& log,
                    std::string* why = nullptr, engine::Links links = engine::Links::followed);

// Applies the file's lines, or warns once that it cannot be read; a file that is not there
// is no warning unless it is `required` (named on the command line). One that is not
// required is the data folder's own, read as it stands there, never through a link.
void applyConfigFile(Config& config, const std::filesystem::path& file, bool required,
                     engine::Log& log);

// The game's rule for web addresses (game/web_address.h), for checking the configuration.
bool isSafeWebAddress(std::string_view address);

// The web-site address joined with `path` (which starts with "/"), or nullopt when either is
// unsafe to hand to a browser; the caller logs the refusal.
std::optional<std::string> urlFor(const Config& config, std::string_view path);

}  // namespace app
