#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ad_fill.h"
#include "platform/ads/mobile_ads.h"
#include "platform/ads/rewarded_video.h"
#include "platform/engine/frame_queue.h"
#include "platform/engine/log.h"

namespace platform {

// The settings of the local ad service.
struct LocalAdOptions {
    AdFill fill;
    float videoSeconds = 5.0f;
    // A placement left without a video tries again after this long; 0 or less: never again.
    float refillSeconds = 10.0f;
    int canvasWidth = 1080;
    int bannerHeight = 150;
    std::vector<std::string> placements{"rewardedVideo"};
};

// Stands in for a test-mode advertising SDK and rewarded-video service: no network, adverts are
// filled per the fill policy, and the front end draws the state it exposes. Used on the frame
// thread only; every notification is posted to the frame queue, never called directly.
// Banners and interstitials it made must not outlive it.
class LocalAdService final : public MobileAds, public RewardedVideo {
public:
    // `uniform` gives numbers from 0 to 1 for ratio fills; empty means a fixed-seed generator.
    LocalAdService(engine::FrameQueue& frames, engine::Log& log, std::function<float()> uniform,
                   LocalAdOptions options = {});
    ~LocalAdService() override;
    LocalAdService(const LocalAdService&) = delete;
    LocalAdService& operator=(const LocalAdService&) = delete;

    // MobileAds.
    void initialize(std::function<void()> onComplete) override;
    AdSize adaptiveBannerSize(int fullWidth) override;
    std::unique_ptr<BannerView> createBanner(std::string_view adUnitId, AdSize size,
                                             AdPosition position) override;
    std::unique_ptr<InterstitialAd> createInterstitial(std::string_view adUnitId) override;

    // RewardedVideo. Each configured placement gets a video per the fill policy.
    void initialize(std::string_view gameId, bool testMode) override;
    void addListener(RewardedVideoListener* listener) override;
    void removeListener(RewardedVideoListener* listener) override;
    bool isReady(std::string_view placementId) const override;
    void show(std::string_view placementId) override;

    // Counts down the playing video and the refill waits by real (unscaled) seconds.
    void advance(float seconds);
    // Real seconds until advance() next changes anything by itself: the playing video's end
    // or the nearest refill; infinity when nothing waits.
    double secondsToNextChange() const;
    // The player's close button: ends the shown interstitial; false when none is shown.
    bool closeInterstitial();
    // Ends the playing video as skipped; false when none plays.
    bool skipVideo();
    // Ends the playing video as failed; false when none plays.
    bool failVideo();
    // Ends the playing video as watched to the end; false when none plays.
    bool finishVideo();
    // The back key while an advert covers the game, as a phone hands it to the advert: closes
    // the interstitial like its close button, or skips the video like its skip button. False
    // when no advert is up, and the key is then the game's.
    bool pressBack();
    // The fill for every later load; placements not playing are drawn again at once.
    void setFill(AdFill fill);

    // True while an interstitial covers the game.
    bool interstitialShowing() const { return shownInterstitial_ != 0; }
    // True while a rewarded video plays.
    bool videoShowing() const { return !playing_.empty(); }
    // Seconds until the playing video is finished; 0 when none plays.
    float videoSecondsLeft() const { return videoShowing() ? videoLeft_ : 0.0f; }
    // True while a loaded banner is on screen.
    bool bannerShowing() const { return !banners_.empty(); }
    // The size of the banner on screen; {0, 0} when none is.
    AdSize bannerSize() const;
    // Canvas pixels the banner on screen covers at its edge; 0 when none is.
    int bannerHeight() const { return bannerSize().height; }
    // The edge the banner on screen sits at (bottom when none is).
    AdPosition bannerPosition() const;

private:
    class Banner;
    class Interstitial;
    struct ShownBanner {
        int id;
        AdSize size;
        AdPosition position;
    };
    struct InterstitialState {
        bool loaded = false;
        std::vector<std::function<void()>> closedHandlers;
    };
    struct Placement {
        bool ready = false;
        float refillIn = 0.0f;
    };

    void loadBanner(int id, AdSize size, AdPosition position);
    void dropBanner(int id);
    void loadInterstitial(int id);
    void showInterstitial(int id);
    void dropInterstitial(int id);
    void drawPlacement(const std::string& name, Placement& placement);
    void endVideo(ShowResult result);
    void post(std::function<void()> task);
    void notify(std::function<void(RewardedVideoListener&)> call);
    void videoError(std::string message);

    engine::FrameQueue& frames_;
    engine::Log& log_;
    std::function<float()> uniform_;
    LocalAdOptions options_;
    // Queued tasks and handles check this before touching the service.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    int nextId_ = 1;
    std::vector<ShownBanner> banners_;  // loaded banners, the last one on screen
    std::map<int, InterstitialState> interstitials_;
    int shownInterstitial_ = 0;
    bool videoInitialized_ = false;
    std::map<std::string, Placement, std::less<>> placements_;
    std::vector<RewardedVideoListener*> listeners_;
    std::string playing_;  // placement of the playing video
    float videoLeft_ = 0.0f;
};

}  // namespace platform
