#pragma once

#include <string>

namespace pairs {

// Values of the deployment that the game's screens use, from the configuration.
struct Deployment {
    std::string rewardedGameId;
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    // The maker's web site, checked to be https before any page of it is opened.
    std::string webSiteAddress;
};

// How this run was started: a scene to open instead of the consent screen or the menu.
struct Launch {
    std::string openScene;
    // Each game opens its how-to-play by itself the first time (tests that do not look at the
    // help turn this off).
    bool helpFirstTime = true;
};

}  // namespace pairs
