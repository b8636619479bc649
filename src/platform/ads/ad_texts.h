#pragma once

#include <string>

namespace platform {

// The words the local test adverts show, in the interface language the game tells them.
// "{size}" in `banner` stands for the banner's size, "{seconds}" in `countdown` for the whole
// seconds left until the reward.
struct AdTexts {
    std::string badge = "Test ad";
    std::string banner = "This is a {size} test banner.";
    std::string interstitialTitle = "Interstitial";
    std::string interstitialNote = "A test advert between rounds. Close it to see your result.";
    std::string video = "Rewarded video";
    std::string countdown = "Reward in {seconds} s";
    std::string skip = "Skip";
};

}  // namespace platform
