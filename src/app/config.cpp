/*
 * Turns the lines of a configuration into checked fields of Config. A file is read whole under a
 * size limit, cut into lines, split at the equals sign and passed key by key to setConfigValue,
 * which checks the value before it touches the field, so a refused line leaves the earlier value
 * standing. Lines apply in order, so a later good line for the same key wins. Problems are logged
 * as warnings with the file name and line number, and a limiter that lives for one text keeps a
 * bad file from flooding the log.
 */
#include "app/config.h"

#include <charconv>
#include <cmath>

#include "game/web_address.h"
#include "platform/ads/ad_fill.h"
#include "platform/engine/decimal_text.h"
#include "platform/engine/file_text.h"

namespace app {

namespace {

std::string_view trim(std::string_view text) {
    // The carriage return is in the set because lines are cut at the newline only, so a file with
    // CRLF endings would otherwise keep one at the end of each value.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}

bool allDigits(std::string_view text, std::size_t count) {
    if (text.size() != count) return false;
    for (char c : text) {
        if (!isDigit(c)) return false;
    }
    return true;
}

// "pub-", 16 digits, "/", 10 digits, after an optional prefix such as "ca-app-".
bool isAdUnitId(std::string_view text) {
    // The last "pub-" is taken, so whatever stands before it is the prefix, which may hold only
    // lower-case letters and dashes or be empty.
    const auto pub = text.rfind("pub-");
    if (pub == std::string_view::npos) return false;
    for (char c : text.substr(0, pub)) {
        if (!isLower(c) && c != '-') return false;
    }
    const auto id = text.substr(pub + 4);
    // 27 is 16 digits, the slash and 10 digits. The length is tested first, which keeps the index
    // 16 and both substrings within the text.
    return id.size() == 27 && allDigits(id.substr(0, 16), 16) && id[16] == '/' &&
           allDigits(id.substr(17), 10);
}

std::optional<int> parseInt(std::string_view text, int low, int high) {
    int value = 0;
    // from_chars stops at the first character it cannot use, so "540px" gives 540 with stop short
    // of the end and is refused. Numbers too large for an int come back as an error.
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || stop != text.data() + text.size()) {
        return std::nullopt;
    }
    if (value < low || value > high) return std::nullopt;
    return value;
}

std::optional<float> parseSeconds(std::string_view text) {
    const std::optional<float> value = engine::decimalText<float>(text);
    // Zero is refused and 3600 is still accepted.
    if (!value || !std::isfinite(*value) || *value <= 0.0f || *value > 3600.0f) return std::nullopt;
    return value;
}

bool hasControlCharacter(std::string_view text) {
    for (char c : text) {
        // Where char is signed, the bytes of UTF-8 letters are negative; without the cast they
        // would count as control characters and an accented folder name would be refused.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    }
    return false;
}

// The scheme in lower case, so that the address reads the same to every later check.
std::string lowerScheme(std::string_view address) {
    std::string out(address);
    for (std::size_t i = 0; i < out.size() && out[i] != ':'; ++i)
        if (out[i] >= 'A' && out[i] <= 'Z') out[i] = static_cast<char>(out[i] - 'A' + 'a');
    return out;
}

// Passes on the first few warnings about a file and counts the rest: a file of thousands of
// bad lines is not thousands of lines on every start.
class FewWarnings : public engine::Log {
public:
    explicit FewWarnings(engine::Log& next) : next_(next) {}
    void write(engine::LogLevel level, std::string_view text) override {
        // Only warnings raise the count, since the level is tested first; other levels pass
        // through at any time. The tenth warning is still written, the eleventh is not.
        if (level == engine::LogLevel::warning && ++warnings_ > kNamed) return;
        next_.write(level, text);
    }
    // With 25 warnings, 10 were written and this gives 15.
    int untold() const { return warnings_ > kNamed ? warnings_ - kNamed : 0; }

private:
    static constexpr int kNamed = 10;
    engine::Log& next_;
    int warnings_ = 0;
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// A configuration is a few lines; a larger file is not one.
constexpr std::size_t kConfigLimit = 64 * 1024;

}  // namespace

bool isSafeWebAddress(std::string_view address) {
    return pairs::isSafeWebAddress(address);
}

std::optional<std::string> urlFor(const Config& config, std::string_view path) {
    return pairs::webPageUrl(config.webSiteAddress, path);
}

bool setConfigValue(Config& config, std::string_view key, std::string_view value,
                    std::string_view where, engine::Log& log) {
    // Returns false so that a caller can log the refusal and return in one statement; the field's
    // present value is passed in to be named in the warning.
    const auto bad = [&](std::string_view kept) {
        log.warning("config: " + std::string(where) + ": bad value '" + std::string(value) +
                    "' for " + std::string(key) + ", keeping " + std::string(kept));
        return false;
    };
    // The check has already run when this is called, and the field is assigned only if it passed.
    const auto text = [&](std::string& field, bool ok) {
        if (!ok) return bad(field);
        field = value;
        return true;
    };
    if (key == "rewardedGameId") return text(config.rewardedGameId, allDigits(value, 7));
    if (key == "bannerAdUnitId") return text(config.bannerAdUnitId, isAdUnitId(value));
    if (key == "interstitialAdUnitId") {
        return text(config.interstitialAdUnitId, isAdUnitId(value));
    }
    if (key == "webSiteAddress") {
        if (!isSafeWebAddress(value)) return bad(config.webSiteAddress);
        config.webSiteAddress = lowerScheme(value);
        return true;
    }
    if (key == "adFill") {
        // The parse serves only as a check here; the field keeps the text as written.
        return text(config.adFill, platform::parseAdFill(value).has_value());
    }
    if (key == "renderer") {
        return text(config.renderer, value == "software" || value == "accelerated");
    }
    if (key == "dataDir")
        return text(config.dataDir, !value.empty() && !hasControlCharacter(value));
    if (key == "videoSeconds") {
        const auto seconds = parseSeconds(value);
        if (!seconds) return bad(std::to_string(config.videoSeconds));
        config.videoSeconds = *seconds;
        return true;
    }
    if (key == "windowWidth" || key == "windowHeight") {
        // Both sizes share one range and one path; the reference picks which field is named in a
        // warning and changed.
        int& field = key == "windowWidth" ? config.windowWidth : config.windowHeight;
        const auto size = parseInt(value, 100, 16384);
        if (!size) return bad(std::to_string(field));
        field = *size;
        return true;
    }
    log.warning("config: " + std::string(where) + ": unknown key '" + std::string(key) + "'");
    return false;
}

void applyConfigText(Config& config, std::string_view text, std::string_view source,
                     engine::Log& fullLog) {
    FewWarnings log(fullLog);
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const auto line = trim(text.substr(0, end));
        // A last line without a newline leaves end at npos: the whole rest was taken as the line,
        // and the empty view ends the loop.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blank lines and comments are skipped, so the number matches the one an
        // editor shows.
        ++number;
        if (line.empty() || line.front() == '#') continue;
        const std::string where = std::string(source) + ":" + std::to_string(number);
        // Splits at the first equals sign, so a value may hold more of them, as in a web address
        // with a query.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            log.warning("config: " + where + ": expected 'key = value'");
            continue;
        }
        setConfigValue(config, trim(line.substr(0, equals)), trim(line.substr(equals + 1)), where,
                       log);
    }
    // Goes to the full log directly, because the limiter is past its count by now and would
    // swallow this line too. One text thus gives at most 11 warnings.
    if (log.untold() > 0)
        fullLog.warning("config: " + std::string(source) + ": " + std::to_string(log.untold()) +
                        " more bad lines ignored");
}

bool readConfigFile(Config& config, const std::filesystem::path& file, engine::Log& log,
                    std::string* why, engine::Links links) {
    std::string problem;
    const auto text = engine::readFileText(file, kConfigLimit, problem, links);
    if (!text) {
        if (why) *why = problem;
        return false;
    }
    applyConfigText(config, *text, file.filename().string(), log);
    return true;
}

void applyConfigFile(Config& config, const std::filesystem::path& file, bool required,
                     engine::Log& log) {
    std::string why;
    const auto links = required ? engine::Links::followed : engine::Links::refused;
    // The order matters: readConfigFile fills in the reason that isMissingFile then looks at.
    if (readConfigFile(config, file, log, &why, links) || (!required && engine::isMissingFile(why)))
        return;
    log.warning("Cannot read the configuration file " + file.string() + ": " + why +
                "; using the defaults");
}

}  // namespace app
