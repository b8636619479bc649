#pragma once

#include <memory>

#include "platform/ads/mobile_ads.h"
#include "platform/engine/engine.h"

namespace pairs {

// Puts a banner advert at the bottom of any scene that holds it, for as long as it is enabled.
class Banners : public engine::ComponentOf<Banners> {
public:
    Banners() = default;
    // A copy asks for a banner of its own.
    Banners(const Banners& other) : engine::ComponentOf<Banners>(other) {}

    std::unique_ptr<platform::BannerView> bannerView;

    void start() override;
    void onDisable() override;

    // Replaces any banner of this component with a new full-width one at the bottom, loading.
    void RequestBanner();
};

}  // namespace pairs
