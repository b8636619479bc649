#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace platform {

// Asks adaptiveBannerSize for the full width of the screen.
inline constexpr int kFullWidth = -1;

// A banner's size in pixels of the reference canvas (1080 wide).
struct AdSize {
    int width = 0;
    int height = 0;

    bool operator==(const AdSize&) const = default;
};

// Where a banner sits on the screen.
enum class AdPosition { bottom, top };

// The targeting of a load; the game always sends it empty.
struct AdRequest {};

// A banner advert, shown by the SDK once loaded.
class BannerView {
public:
    virtual ~BannerView() = default;
    // Asks for an advert; a filled one shows until destroy().
    virtual void load(const AdRequest& request) = 0;
    // Removes the banner from the screen; it stays gone.
    virtual void destroy() = 0;
};

// A full-screen advert between rounds. Destroying it drops its pending notifications.
class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    // Asks for an advert; isLoaded() tells whether one came.
    virtual void load(const AdRequest& request) = 0;
    // True when an advert is loaded and not yet shown.
    virtual bool isLoaded() const = 0;
    // Shows the loaded advert over the game; does nothing when none is loaded.
    virtual void show() = 0;
    // Subscribes to the player closing the shown advert; called on the frame thread.
    virtual void onClosed(std::function<void()> handler) = 0;
};

// The banner and interstitial side of a mobile advertising SDK.
class MobileAds {
public:
    virtual ~MobileAds() = default;
    // Starts the SDK; `onComplete` runs later on the frame thread.
    virtual void initialize(std::function<void()> onComplete) = 0;
    // The adaptive banner size for the current orientation at `fullWidth` canvas pixels, or the
    // whole screen width for kFullWidth; {0, 0} for a width that cannot hold a banner.
    virtual AdSize adaptiveBannerSize(int fullWidth) = 0;
    // A banner for the ad unit, not loaded yet.
    virtual std::unique_ptr<BannerView> createBanner(std::string_view adUnitId, AdSize size,
                                                     AdPosition position) = 0;
    // An interstitial for the ad unit, not loaded yet.
    virtual std::unique_ptr<InterstitialAd> createInterstitial(std::string_view adUnitId) = 0;
};

}  // namespace platform
