#pragma once

#include "platform/ads/local_ad_service.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace platform {

// What the local ad service puts on screen, mirrored from its state every frame: the banner
// strip, the interstitial with its close button, the video with its countdown and skip button.
// The interstitial and the video cover the game and take every tap and the back key while
// shown: back closes the interstitial or skips the video, and never reaches the scene below.
class AdOverlay : public engine::ComponentOf<AdOverlay> {
public:
    // Must outlive the engine's objects.
    LocalAdService* service = nullptr;
    engine::ObjectRef banner;
    engine::Ref<engine::Text> bannerText;
    engine::ObjectRef interstitial;
    engine::ObjectRef video;
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::RectTransform> progress;

    void update() override;
    // A playing video's bar moves every frame.
    double wakeUpIn() const override {
        return service && service->videoShowing() ? 0 : engine::kNever;
    }

private:
    float videoLength_ = 0;
};

// Builds the overlay on a root object "AdOverlay", kept across scene loads and drawn above
// every other root; its buttons are "AdClose" and "AdSkip". `service` must outlive the engine.
engine::Object& installAdOverlay(engine::Engine& engine, LocalAdService& service);

}  // namespace platform
