// What the memory game asks of the adverts and does with their answers.
#include "game/click.h"
#include "game/pref_keys.h"
#include "game/services.h"
#include "memory/memory_game.h"

namespace pairs {

void MemoryGame::RequestBanner() {
    platform::MobileAds& ads = mobileAds(engine());
    // The old banner goes before its handle is replaced; otherwise a repeated request would lose
    // the only handle to it.
    if (bannerView_) bannerView_->destroy();
    const platform::AdSize size = ads.adaptiveBannerSize(platform::kFullWidth);
    bannerView_ =
        ads.createBanner(deployment(engine()).bannerAdUnitId, size, platform::AdPosition::bottom);
    bannerView_->load({});
}

void MemoryGame::RequestInterstitial() {
    interstitial_ =
        mobileAds(engine()).createInterstitial(deployment(engine()).interstitialAdUnitId);
    // Bound before load, so the handler is in place from the start. Closing the interstitial leads
    // to GameOver through HandleOnAdClosed.
    interstitial_->onClosed(calling(engine::Ref<MemoryGame>(*this), &MemoryGame::HandleOnAdClosed));
    interstitial_->load({});
}

void MemoryGame::HandleOnAdClosed() {
    GameOver();
}

// Only starts the video. The reward comes later through OnVideoFinish, which reaches this object
// because start registered it as a listener.
void MemoryGame::ShowRewardedVideo() {
    platform::RewardedVideo& video = rewardedVideo(engine());
    if (video.isReady(myPlacementId)) {
        video.show(myPlacementId);
    } else {
        engine().log().info("Rewarded video is not ready at the moment! Please try again later!");
    }
}

// Readiness is asked for when the button is pressed; nothing to do when it is announced.
void MemoryGame::OnVideoReady(std::string_view) {}
void MemoryGame::OnVideoError(std::string_view) {}
void MemoryGame::OnVideoStart(std::string_view) {}

// Only a finished video earns the replay; a skipped or failed one leaves the preferences and the
// scene as they are.
void MemoryGame::OnVideoFinish(std::string_view, platform::ShowResult result) {
    engine::Engine& e = engine();
    switch (result) {
        case platform::ShowResult::failed:
            e.log().warning("The ad did not finish due to an error.");
            break;
        case platform::ShowResult::skipped:
            break;
        case platform::ShowResult::finished: {
            const ExtraRun replay = round_.replayKeepingScore();
            // Level and score must be stored before the scene is loaded again, since
            // setUpExtraLevel reads both keys to build the new round.
            prefs(e).setTogether(
                {{keys::memoryPuzzleLevel, replay.level}, {keys::memoryPuzzleScore, replay.score}});
            analytics(e).customEvent("Continuar Nivel Rewarded Ad", {{"nivel", replay.level}});
            e.loadScene(e.activeSceneName());
            e.log().info("Reward User");
            break;
        }
    }
}

void MemoryGame::onDisable() {
    if (bannerView_) bannerView_->destroy();
}

void MemoryGame::onDestroy() {
    // Undoes the addListener call in start; without it the video service would be left with a
    // listener that no longer exists.
    rewardedVideo(engine()).removeListener(this);
}

}  // namespace pairs
