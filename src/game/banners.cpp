/*
 * Requests a banner when the component starts and destroys it when the component is disabled.
 */
#include "game/banners.h"

#include "game/services.h"

namespace pairs {

void Banners::start() {
    RequestBanner();
}

void Banners::onDisable() {
    if (bannerView) bannerView->destroy();
}

void Banners::RequestBanner() {
    engine::Engine& e = engine();
    platform::MobileAds& ads = mobileAds(e);
    // The assignment below frees the old view, so its banner is destroyed while it can still be
    // reached.
    if (bannerView) bannerView->destroy();
    const platform::AdSize size = ads.adaptiveBannerSize(platform::kFullWidth);
    bannerView = ads.createBanner(deployment(e).bannerAdUnitId, size, platform::AdPosition::bottom);
    bannerView->load(platform::AdRequest{});
}

}  // namespace pairs
