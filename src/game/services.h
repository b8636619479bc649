#pragma once

#include <string>
#include <vector>

#include "game/deployment.h"
#include "game/module.h"
#include "platform/ads/ad_texts.h"
#include "platform/ads/mobile_ads.h"
#include "platform/ads/rewarded_video.h"
#include "platform/analytics/analytics.h"
#include "platform/engine/engine.h"
#include "platform/prefs/pref_store.h"

// The platform services as the game's scenes reach them: one typed record that the game's
// assembly fills and hands to the engine. There is no stand-in: a scene started in an engine
// without it stops the program with an error line, so records can never silently go nowhere.
namespace pairs {

struct Services : engine::GameContext {
    platform::PrefStore* prefs = nullptr;
    platform::Analytics* analytics = nullptr;
    platform::MobileAds* mobileAds = nullptr;
    platform::RewardedVideo* rewardedVideo = nullptr;
    // What the adverts say; the game keeps it in the interface language.
    platform::AdTexts* advertTexts = nullptr;
    Deployment deployment;
    Launch launch;
    // Every module the game was assembled with, in registration order.
    std::vector<Module> modules;

    // The name of the first service left empty; "" when every one is set.
    std::string missing() const;
};

// The engine's services; stops the program when the engine was not given them.
Services& services(engine::Engine& engine);

inline platform::PrefStore& prefs(engine::Engine& engine) {
    return *services(engine).prefs;
}
inline platform::Analytics& analytics(engine::Engine& engine) {
    return *services(engine).analytics;
}
inline platform::MobileAds& mobileAds(engine::Engine& engine) {
    return *services(engine).mobileAds;
}
inline platform::RewardedVideo& rewardedVideo(engine::Engine& engine) {
    return *services(engine).rewardedVideo;
}
inline const Deployment& deployment(engine::Engine& engine) {
    return services(engine).deployment;
}
inline const Launch& launch(engine::Engine& engine) {
    return services(engine).launch;
}

}  // namespace pairs
