/*
 * Finds the game's service record on the engine and names the first service pointer still null.
 */
#include "game/services.h"

#include <cstdlib>

namespace pairs {

std::string Services::missing() const {
    if (!prefs) return "preference store";
    if (!analytics) return "analytics";
    if (!mobileAds) return "adverts";
    if (!rewardedVideo) return "rewarded video";
    if (!advertTexts) return "advert texts";
    return "";
}

Services& services(engine::Engine& engine) {
    // The cast gives null both for no context and for a context of another type, so either ends in
    // the abort.
    if (auto* given = dynamic_cast<Services*>(engine.gameContext())) return *given;
    engine.log().error("A game scene ran in an engine without the game's services");
    std::abort();
}

}  // namespace pairs
