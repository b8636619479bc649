#pragma once

#include <string_view>

namespace platform {

// How a rewarded video ended.
enum class ShowResult { failed, skipped, finished };

// Notifications of the rewarded-video service, all delivered on the frame thread.
class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    // A video for `placementId` can be shown now.
    virtual void OnVideoReady(std::string_view placementId) = 0;
    // Something went wrong, e.g. a show was asked for while nothing was ready.
    virtual void OnVideoError(std::string_view message) = 0;
    // The video of `placementId` began playing.
    virtual void OnVideoStart(std::string_view placementId) = 0;
    // The video of `placementId` ended; only `finished` earns the reward.
    virtual void OnVideoFinish(std::string_view placementId, ShowResult result) = 0;
};

// A rewarded-video advertising service with named placements.
class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;
    // Starts the service for the game id; videos get ready afterwards.
    virtual void initialize(std::string_view gameId, bool testMode) = 0;
    // Adds a listener (kept as a plain pointer: remove it before it dies). Adding twice is once.
    virtual void addListener(RewardedVideoListener* listener) = 0;
    // Removes a listener; it hears nothing more, not even notifications already queued.
    virtual void removeListener(RewardedVideoListener* listener) = 0;
    // True when a video for the placement can be shown now.
    virtual bool isReady(std::string_view placementId) const = 0;
    // Plays the placement's video; when none is ready, listeners hear OnVideoError instead.
    virtual void show(std::string_view placementId) = 0;
};

}  // namespace platform
