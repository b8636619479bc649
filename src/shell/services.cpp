#include "shell/services.h"

#include "platform/prefs/memory_pref_store.h"

namespace pairs {
namespace {

// Reports success for the events it drops, so callers see no failure.
class NoAnalytics : public platform::Analytics {
public:
    platform::AnalyticsResult customEvent(std::string_view) override {
        return platform::AnalyticsResult::ok;
    }
    platform::AnalyticsResult customEvent(std::string_view, const platform::EventValues&) override {
        return platform::AnalyticsResult::ok;
    }
};

class NoBanner : public platform::BannerView {
public:
    void load(const platform::AdRequest&) override {}
    void destroy() override {}
};

// Never loaded, and the closing callback is dropped, so code that waits for an advert to close
// must first check isLoaded.
class NoInterstitial : public platform::InterstitialAd {
public:
    void load(const platform::AdRequest&) override {}
    bool isLoaded() const override { return false; }
    void show() override {}
    void onClosed(std::function<void()>) override {}
};

// One class stands in for both advert interfaces, whose initialize methods differ in their
// parameters. The completion callback is never called.
class NoAds : public platform::MobileAds, public platform::RewardedVideo {
public:
    void initialize(std::function<void()>) override {}
    platform::AdSize adaptiveBannerSize(int) override { return {}; }
    std::unique_ptr<platform::BannerView> createBanner(std::string_view, platform::AdSize,
                                                       platform::AdPosition) override {
        // A real object rather than null, so the caller can load and destroy it as usual.
        return std::make_unique<NoBanner>();
    }
    std::unique_ptr<platform::InterstitialAd> createInterstitial(std::string_view) override {
        return std::make_unique<NoInterstitial>();
    }
    void initialize(std::string_view, bool) override {}
    void addListener(platform::RewardedVideoListener*) override {}
    void removeListener(platform::RewardedVideoListener*) override {}
    bool isReady(std::string_view) const override { return false; }
    void show(std::string_view) override {}
};

template <class S, class Fallback>
S& serviceOr(engine::Engine& engine) {
    if (S* s = engine.service<S>()) return *s;
    // Built on the first miss, one for each pair of types, and shared by all engines until the
    // program ends. Values put in the in-memory store by one engine are therefore seen by the
    // next.
    static Fallback fallback;
    return fallback;
}

}  // namespace

platform::PrefStore& prefs(engine::Engine& e) {
    return serviceOr<platform::PrefStore, platform::MemoryPrefStore>(e);
}
platform::Analytics& analytics(engine::Engine& e) {
    return serviceOr<platform::Analytics, NoAnalytics>(e);
}
platform::MobileAds& mobileAds(engine::Engine& e) {
    return serviceOr<platform::MobileAds, NoAds>(e);
}
platform::RewardedVideo& rewardedVideo(engine::Engine& e) {
    return serviceOr<platform::RewardedVideo, NoAds>(e);
}
const Deployment& deployment(engine::Engine& e) {
    // The type is its own fallback: a default-built Deployment serves when the engine has none.
    // Launch below works the same way.
    return serviceOr<Deployment, Deployment>(e);
}
const Launch& launch(engine::Engine& e) {
    return serviceOr<Launch, Launch>(e);
}

}  // namespace pairs
