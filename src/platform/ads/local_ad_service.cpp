/*
 * Simulates an advert network in memory: banners, interstitials and rewarded videos are "loaded"
 * by a draw against the fill ratio. The game holds banner and interstitial handles that pass their
 * calls on by id, while videos belong to named placements that are drawn at initialisation and
 * again after use. Time moves only through advance(), which refills placements and runs the video
 * down. Callbacks go through the frame queue instead of being made inside the call that caused
 * them, so callers are not re-entered.
 */
#include "platform/ads/local_ad_service.h"

#include <algorithm>
#include <limits>
#include <random>
#include <utility>

namespace platform {

// A handle the game holds; it reaches the service only while the service lives.
class LocalAdService::Banner final : public BannerView {
public:
    Banner(LocalAdService& service, int id, AdSize size, AdPosition position)
        : service_(&service), alive_(service.alive_), id_(id), size_(size), position_(position) {}
    ~Banner() override { destroy(); }

    void load(const AdRequest&) override {
        // Once destroyed, the handle loads nothing more, even if the game still holds it.
        if (!alive_.expired() && !destroyed_) service_->loadBanner(id_, size_, position_);
    }
    void destroy() override {
        // Both the game and the destructor may call this; the flag makes the second call do
        // nothing.
        if (!alive_.expired() && !destroyed_) service_->dropBanner(id_);
        destroyed_ = true;
    }

private:
    // Used only after alive_ has been checked: that token expires with the service, and a handle
    // may outlive it.
    LocalAdService* service_;
    std::weak_ptr<int> alive_;
    int id_;
    AdSize size_;
    AdPosition position_;
    bool destroyed_ = false;
};

class LocalAdService::Interstitial final : public InterstitialAd {
public:
    Interstitial(LocalAdService& service, int id)
        : service_(&service), alive_(service.alive_), id_(id) {}
    ~Interstitial() override {
        if (!alive_.expired()) service_->dropInterstitial(id_);
    }

    void load(const AdRequest&) override {
        if (!alive_.expired()) service_->loadInterstitial(id_);
    }
    bool isLoaded() const override {
        // createInterstitial makes the entry before the handle, and the handle's destructor
        // removes it, so at() finds it for as long as the handle and the service live.
        return !alive_.expired() && service_->interstitials_.at(id_).loaded;
    }
    void show() override {
        if (!alive_.expired()) service_->showInterstitial(id_);
    }
    void onClosed(std::function<void()> handler) override {
        if (!alive_.expired() && handler) {
            // Handlers add up, and all of them run at each close, not just the first.
            service_->interstitials_.at(id_).closedHandlers.push_back(std::move(handler));
        }
    }

private:
    LocalAdService* service_;
    std::weak_ptr<int> alive_;
    int id_;
};

LocalAdService::LocalAdService(engine::FrameQueue& frames, engine::Log& log,
                               std::function<float()> uniform, LocalAdOptions options)
    : frames_(frames), log_(log), uniform_(std::move(uniform)), options_(std::move(options)) {
    if (!uniform_) {
        // The default generator has a fixed seed, so without a `uniform` from the caller the same
        // requests are filled in the same order on each run.
        uniform_ = [engine = std::minstd_rand(1)]() mutable {
            return std::generate_canonical<float, 24>(engine);
        };
    }
    // Placements are known from the start but offer no video until the video side is initialised.
    for (const auto& name : options_.placements) placements_[name] = {};
}

LocalAdService::~LocalAdService() = default;

void LocalAdService::initialize(std::function<void()> onComplete) {
    log_.info("ads: mobile ads initialised");
    // Queued, so the caller gets control back before its completion runs.
    if (onComplete) post(std::move(onComplete));
}

AdSize LocalAdService::adaptiveBannerSize(int fullWidth) {
    const int width = fullWidth == kFullWidth ? options_.canvasWidth : fullWidth;
    if (width <= 0 || options_.canvasWidth <= 0) return {};
    // Scales the height with the width, and adding half the divisor rounds to nearest: for a
    // height of 150 on a canvas of 1080, a width of 510 gives 70.83, hence 71.
    const long height =
        (static_cast<long>(options_.bannerHeight) * width + options_.canvasWidth / 2) /
        options_.canvasWidth;
    // At least 1, because loadBanner refuses a height of 0.
    return {width, static_cast<int>(std::max(1L, height))};
}

std::unique_ptr<BannerView> LocalAdService::createBanner(std::string_view adUnitId, AdSize size,
                                                         AdPosition position) {
    log_.info("ads: banner created for " + std::string(adUnitId));
    return std::make_unique<Banner>(*this, nextId_++, size, position);
}

std::unique_ptr<InterstitialAd> LocalAdService::createInterstitial(std::string_view adUnitId) {
    log_.info("ads: interstitial created for " + std::string(adUnitId));
    // Banners and interstitials share one counter, so no two handles have the same id.
    const int id = nextId_++;
    interstitials_[id] = {};
    return std::make_unique<Interstitial>(*this, id);
}

void LocalAdService::loadBanner(int id, AdSize size, AdPosition position) {
    if (size.width <= 0 || size.height <= 0) {
        log_.warning("ads: a banner of no size cannot be shown");
        return;
    }
    // Decided before the old banner is dropped: a reload that is not filled leaves the one on show
    // in place.
    if (!drawFill(options_.fill, uniform_)) {
        log_.info("ads: banner not filled");
        return;
    }
    // Removes this handle's earlier entry, so a reload replaces it and moves it to the end of the
    // list.
    dropBanner(id);
    banners_.push_back({id, size, position});
    log_.info("ads: banner loaded");
}

void LocalAdService::dropBanner(int id) {
    std::erase_if(banners_, [id](const ShownBanner& banner) { return banner.id == id; });
}

AdSize LocalAdService::bannerSize() const {
    // The banner loaded last is the one described; when it is dropped, the one loaded before it
    // takes over.
    return banners_.empty() ? AdSize{} : banners_.back().size;
}

AdPosition LocalAdService::bannerPosition() const {
    return banners_.empty() ? AdPosition::bottom : banners_.back().position;
}

void LocalAdService::loadInterstitial(int id) {
    auto& state = interstitials_.at(id);
    if (shownInterstitial_ == id) return;  // the shown advert is the one the player sees
    state.loaded = drawFill(options_.fill, uniform_);
    log_.info(state.loaded ? "ads: interstitial loaded" : "ads: interstitial not filled");
}

void LocalAdService::showInterstitial(int id) {
    auto& state = interstitials_.at(id);
    if (!state.loaded) {
        log_.warning("ads: interstitial shown before it was loaded");
        return;
    }
    if (interstitialShowing() || videoShowing()) {
        log_.warning("ads: another advert is already on screen");
        return;
    }
    // Each load serves one showing, so the game must load again before the next.
    state.loaded = false;
    shownInterstitial_ = id;
    log_.info("ads: interstitial shown");
}

bool LocalAdService::closeInterstitial() {
    if (!interstitialShowing()) return false;
    // Cleared at once, while the handlers run later from the queue, so a handler may show another
    // advert straight away.
    const int id = std::exchange(shownInterstitial_, 0);
    log_.info("ads: interstitial closed");
    // Carries the id and looks it up when the task runs, since the handle may be destroyed in
    // between.
    post([this, id] {
        const auto found = interstitials_.find(id);
        if (found == interstitials_.end()) return;  // its owner let it go
        // Copied, because a handler may add another or destroy the handle, and either would change
        // the list being walked.
        const auto handlers = found->second.closedHandlers;
        for (const auto& handler : handlers) handler();
    });
    return true;
}

void LocalAdService::dropInterstitial(int id) {
    // Dropping the interstitial on screen takes it down without calling its closed handlers.
    if (shownInterstitial_ == id) shownInterstitial_ = 0;
    interstitials_.erase(id);
}

void LocalAdService::initialize(std::string_view gameId, bool testMode) {
    if (videoInitialized_) {
        log_.warning("ads: rewarded video is already initialised");
        return;
    }
    videoInitialized_ = true;
    log_.info("ads: rewarded video initialised for game " + std::string(gameId) +
              (testMode ? " (test mode)" : ""));
    for (auto& [name, placement] : placements_) drawPlacement(name, placement);
}

void LocalAdService::drawPlacement(const std::string& name, Placement& placement) {
    const bool wasReady = placement.ready;
    placement.ready = drawFill(options_.fill, uniform_);
    // Restarted whether or not the draw succeeded, so an unfilled placement tries again after a
    // full interval.
    placement.refillIn = options_.refillSeconds;
    // Listeners hear only of a change from not ready to ready, not of a repeated success or of a
    // placement that lost its video.
    if (placement.ready && !wasReady) {
        notify([name](RewardedVideoListener& listener) { listener.OnVideoReady(name); });
    }
}

void LocalAdService::addListener(RewardedVideoListener* listener) {
    if (listener == nullptr) return;
    // A listener added twice is kept once and hears each event once.
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
        listeners_.push_back(listener);
    }
}

void LocalAdService::removeListener(RewardedVideoListener* listener) {
    std::erase(listeners_, listener);
}

bool LocalAdService::isReady(std::string_view placementId) const {
    const auto found = placements_.find(placementId);
    return videoInitialized_ && found != placements_.end() && found->second.ready;
}

void LocalAdService::show(std::string_view placementId) {
    const std::string name(placementId);
    const auto found = placements_.find(placementId);
    if (!videoInitialized_) return videoError("rewarded video is not initialised");
    if (found == placements_.end()) return videoError("no placement named " + name);
    if (!found->second.ready) return videoError("placement " + name + " is not ready");
    if (interstitialShowing() || videoShowing()) {
        return videoError("another advert is already on screen");
    }
    // Used up by this showing. While `playing_` holds the name, advance() and setFill() leave the
    // placement alone, and endVideo() draws it again.
    found->second.ready = false;
    playing_ = name;
    videoLeft_ = options_.videoSeconds;
    log_.info("ads: video started for " + name);
    notify([name](RewardedVideoListener& listener) { listener.OnVideoStart(name); });
}

void LocalAdService::videoError(std::string message) {
    log_.warning("ads: " + message);
    notify([message](RewardedVideoListener& listener) { listener.OnVideoError(message); });
}

void LocalAdService::advance(float seconds) {
    // Skips zero and negative steps, and NaN as well.
    if (!(seconds > 0.0f)) return;
    if (videoInitialized_ && options_.refillSeconds > 0.0f) {
        for (auto& [name, placement] : placements_) {
            if (placement.ready || name == playing_) continue;
            placement.refillIn -= seconds;
            // One draw at most per step, and time beyond the interval is not carried over: with 2
            // s to go and an interval of 10, a step of 5 draws once and starts again from 10.
            if (placement.refillIn <= 0.0f) drawPlacement(name, placement);
        }
    }
    // Comes after the refills, so a placement that endVideo() draws again does not lose this same
    // step from its new interval.
    if (videoShowing()) {
        videoLeft_ -= seconds;
        if (videoLeft_ <= 0.0f) endVideo(ShowResult::finished);
    }
}

double LocalAdService::secondsToNextChange() const {
    // Stays infinite when no refill is pending and no video is playing. Otherwise the nearest
    // change wins: a refill in 8 s and a video with 3 s left give 3.
    double next = std::numeric_limits<double>::infinity();
    if (videoInitialized_ && options_.refillSeconds > 0.0f)
        for (const auto& [name, placement] : placements_)
            if (!placement.ready && name != playing_)
                next = std::min(next, static_cast<double>(std::max(0.0f, placement.refillIn)));
    if (videoShowing()) next = std::min(next, static_cast<double>(std::max(0.0f, videoLeft_)));
    return next;
}

bool LocalAdService::skipVideo() {
    if (!videoShowing()) return false;
    endVideo(ShowResult::skipped);
    return true;
}

bool LocalAdService::failVideo() {
    if (!videoShowing()) return false;
    endVideo(ShowResult::failed);
    return true;
}

bool LocalAdService::finishVideo() {
    if (!videoShowing()) return false;
    // Ends with the same result as a video whose time has run out.
    endVideo(ShowResult::finished);
    return true;
}

bool LocalAdService::pressBack() {
    if (interstitialShowing()) return closeInterstitial();
    if (videoShowing()) return skipVideo();
    return false;
}

void LocalAdService::endVideo(ShowResult result) {
    // Emptied before anything else, keeping the name for the log, the listeners and the new draw.
    const std::string name = std::exchange(playing_, std::string());
    videoLeft_ = 0.0f;
    // Indexed by the value of ShowResult, so the order here has to follow the enum's.
    static constexpr const char* kResultNames[] = {"failed", "skipped", "finished"};
    log_.info("ads: video " + std::string(kResultNames[static_cast<int>(result)]) + " for " + name);
    // Posted before the new draw, so the finish is queued ahead of any OnVideoReady for the same
    // placement.
    notify(
        [name, result](RewardedVideoListener& listener) { listener.OnVideoFinish(name, result); });
    // The next video is fetched as soon as this one ends.
    drawPlacement(name, placements_.at(name));
}

void LocalAdService::setFill(AdFill fill) {
    options_.fill = fill;
    if (!videoInitialized_) return;
    for (auto& [name, placement] : placements_) {
        // A placement that was ready can lose its video here. The one playing is left out and
        // meets the new ratio when its video ends.
        if (name != playing_) drawPlacement(name, placement);
    }
}

void LocalAdService::post(std::function<void()> task) {
    // The token is tested when the task runs, not when it is queued, so tasks that use the service
    // are dropped once it is gone.
    frames_.post([alive = std::weak_ptr<int>(alive_), task = std::move(task)] {
        if (!alive.expired()) task();
    });
}

void LocalAdService::notify(std::function<void(RewardedVideoListener&)> call) {
    post([this, call = std::move(call)] {
        // A listener may remove itself or another one while hearing this.
        const auto listeners = listeners_;
        for (auto* listener : listeners) {
            // Skips a listener removed since the copy was made, whose pointer may no longer be
            // valid. One added meanwhile is not in the copy and first hears the next event.
            if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) {
                call(*listener);
            }
        }
    });
}

}  // namespace platform
