#pragma once

#include <vector>

#include "platform/ads/ad_texts.h"
#include "platform/ads/local_ad_service.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace platform {

// What the local ad service puts on screen, mirrored from its state every frame: the banner
// strip, the interstitial with its close button, the video with its countdown and skip button.
// The interstitial and the video cover the game and take every tap and the back key while
// shown: back closes the interstitial or skips the video, and never reaches the scene below.
// Its words are those of `texts`, read every frame, so a change of language shows at once.
class AdOverlay : public engine::ComponentOf<AdOverlay> {
public:
    // Must outlive the engine's objects.
    LocalAdService* service = nullptr;
    // The game's record of the adverts' words; none: English. Must outlive the engine's objects.
    const AdTexts* texts = nullptr;
    engine::ObjectRef banner;
    engine::Ref<engine::Text> bannerText;
    engine::ObjectRef interstitial;
    engine::Ref<engine::Text> interstitialTitle;
    engine::Ref<engine::Text> interstitialNote;
    engine::ObjectRef video;
    engine::Ref<engine::Text> videoTitle;
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Text> skip;
    engine::Ref<engine::RectTransform> progress;
    std::vector<engine::Ref<engine::Text>> badges;

    void update() override;
    // A playing video's bar moves every frame.
    double wakeUpIn() const override {
        return service && service->videoShowing() ? 0 : engine::kNever;
    }

private:
    float videoLength_ = 0;
};

// Builds the overlay on a root object "AdOverlay", kept across scene loads and drawn above
// every other root; its buttons are "AdClose" and "AdSkip". `service` and `texts` (none:
// English) must outlive the engine.
engine::Object& installAdOverlay(engine::Engine& engine, LocalAdService& service,
                                 const AdTexts* texts = nullptr);

}  // namespace platform
