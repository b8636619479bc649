#pragma once

#include "platform/ads/mobile_ads.h"
#include "platform/ads/rewarded_video.h"
#include "platform/analytics/analytics.h"
#include "platform/engine/engine.h"
#include "platform/prefs/pref_store.h"
#include "shell/deployment.h"

// The platform services as the game's controllers reach them. An engine that was given none
// (a benchmark, a bare test) gets quiet stand-ins: an in-memory store, no adverts, no events.
namespace pairs {

platform::PrefStore& prefs(engine::Engine& engine);
platform::Analytics& analytics(engine::Engine& engine);
platform::MobileAds& mobileAds(engine::Engine& engine);
platform::RewardedVideo& rewardedVideo(engine::Engine& engine);
const Deployment& deployment(engine::Engine& engine);
const Launch& launch(engine::Engine& engine);

}  // namespace pairs
