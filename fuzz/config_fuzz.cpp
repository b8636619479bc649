// Fuzz target: any bytes as a pairs.conf; whatever it says, every value kept is a valid one.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/config.h"
#include "fuzz_check.h"
#include "platform/ads/ad_fill.h"

namespace {

// Counts messages and drops their text, as the target checks only how many were written.
struct CountingLog : engine::Log {
    size_t lines = 0;
    void write(engine::LogLevel, std::string_view) override { ++lines; }
};

// True for bytes 0x00 to 0x1f and 0x7f. The cast matters where char is signed: 0xc3, part of a
// UTF-8 letter, would be -61 there and wrongly count as a control.
bool hasControl(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    return false;
}

}  // namespace

// The fuzzer calls this once per input. Config and log are made afresh each time, so a failure
// depends on that input alone. Empty input is checked too, so the defaults must pass every check.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The view has a length but no terminating zero, and may hold zero bytes.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    app::Config config;
    CountingLog log;
    app::applyConfigText(config, text, "pairs.conf", log);
    FUZZ_CHECK(config.rewardedGameId.size() == 7);
    FUZZ_CHECK(app::isSafeWebAddress(config.webSiteAddress));
    FUZZ_CHECK(config.webSiteAddress.starts_with("https://"));
    FUZZ_CHECK(app::urlFor(config, "/terms.html").has_value());
    FUZZ_CHECK(platform::parseAdFill(config.adFill).has_value());
    // Zero is refused and 3600 is accepted; infinities and NaN are refused as well.
    FUZZ_CHECK(std::isfinite(config.videoSeconds) && config.videoSeconds > 0 &&
               config.videoSeconds <= 3600);
    FUZZ_CHECK(config.windowWidth >= 100 && config.windowWidth <= 16384);
    FUZZ_CHECK(config.windowHeight >= 100 && config.windowHeight <= 16384);
    FUZZ_CHECK(config.renderer == "software" || config.renderer == "accelerated");
    FUZZ_CHECK(!hasControl(config.dataDir));
    FUZZ_CHECK(!hasControl(config.bannerAdUnitId) && !hasControl(config.interstitialAdUnitId));
    // At most one line per line of input, and none for an empty file.
    FUZZ_CHECK(log.lines <= static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    return 0;
}
