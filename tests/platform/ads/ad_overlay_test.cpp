/*
 * Runs an engine with the advert overlay installed above a one-button scene, and checks what the
 * overlay displays and which input it keeps from the game. A test asks the local ad service for an
 * advert, steps a frame so that the overlay catches up with the service, then looks up overlay
 * objects by name. Taps and back presses go in as engine input, and the fixture's counters tell
 * whether the game heard them. Closings and video results reach their listeners through the
 * engine's frame queue, so they are read after a frame has run.
 */
#include "platform/ads/ad_overlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

struct QuietLog final : engine::Log {
    void write(engine::LogLevel, std::string_view) override {}
};

// Keeps just the outcomes of videos, in order of arrival, and ignores the other notifications.
struct FinishListener final : RewardedVideoListener {
    void OnVideoReady(std::string_view) override {}
    void OnVideoError(std::string_view) override {}
    void OnVideoStart(std::string_view) override {}
    void OnVideoFinish(std::string_view, ShowResult result) override { results.push_back(result); }
    std::vector<ShowResult> results;
};

// The scene's own answer to the back key.
struct BackCounter final : engine::ComponentOf<BackCounter> {
    // Must be set before the first back press, which is counted straight through this pointer.
    int* backs = nullptr;
    void update() override {
        if (engine().input().backKeyDown()) ++*backs;
    }
};

// An engine with the overlay over one full-screen game button, and a service that always fills.
class AdOverlayTest : public ::testing::Test {
protected:
    // Declaration order matters: the engine takes the log, and the service takes the engine's
    // frame queue, so each is built after what it uses and destroyed before it.
    QuietLog log;
    engine::Engine engine{{&log}};
    LocalAdService ads{engine.frameQueue(), log, {}, {}};
    // The overlay is given the address of this record, so a test can change the words while an
    // advert is up.
    AdTexts words;
    int gameClicks = 0;
    int gameBacks = 0;

    void SetUp() override {
        engine.setScreenSize(1080, 1920);
        installAdOverlay(engine, ads, &words);
        engine.registerScene("Game", [this](engine::Engine& e) {
            engine::Object& game = e.createObject("GameButton");
            game.rect().stretch();
            game.addComponent<engine::Image>();
            game.addComponent<engine::Button>().addListener([this] { ++gameClicks; });
            game.addComponent<BackCounter>().backs = &gameBacks;
        });
        engine.loadSceneNow("Game");
        step();
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The service has its own clock, which moves first so that the frame after it displays
            // the new state.
            ads.advance(1.0f / 60);
            engine.frame(1.0 / 60, {});
        }
    }
    void pressBack() {
        ads.advance(1.0f / 60);
        engine.frame(1.0 / 60, {.back = true});
    }
    // A click needs a press and a release in separate frames. The service's clock stands still
    // here, so a tap takes no time off a video.
    void tapAt(engine::Vec2 at) {
        engine.frame(1.0 / 60, {.mousePosition = at, .mouseHeld = true, .mouseWentDown = true});
        engine.frame(1.0 / 60, {.mousePosition = at, .mouseWentUp = true});
    }
    bool tap(const char* name) {
        engine::Object* o = engine.find(name);
        if (!o) return false;
        tapAt(o->rect().canvasCentre());
        return true;
    }
    bool shown(const char* name) const { return engine.find(name) != nullptr; }
    // Gives an empty string when the object is not found or has no Text, so a comparison fails
    // with a message instead of following a null pointer.
    std::string text(const char* name) const {
        engine::Object* o = engine.find(name);
        auto* t = o ? o->getComponent<engine::Text>() : nullptr;
        return t ? t->text : "";
    }
};

TEST_F(AdOverlayTest, ShowsNothingUntilAnAdvertIsOnScreenAndStaysAcrossLoads) {
    EXPECT_FALSE(shown("AdBanner"));
    EXPECT_FALSE(shown("AdInterstitial"));
    EXPECT_FALSE(shown("AdVideo"));
    // The overlay has to survive the reload without catching input: with no advert up, a tap in
    // the middle of the screen still reaches the game button.
    engine.loadSceneNow("Game");
    EXPECT_NE(engine.find("AdOverlay"), nullptr);
    tapAt({540, 960});
    EXPECT_EQ(gameClicks, 1);
}

TEST_F(AdOverlayTest, TheBannerStripSitsAtTheBottomWhileABannerIsLoaded) {
    auto banner = ads.createBanner("unit", ads.adaptiveBannerSize(kFullWidth), AdPosition::bottom);
    banner->load({});
    step();
    ASSERT_TRUE(shown("AdBanner"));
    const engine::Rect strip = engine.find("AdBanner")->rect().canvasBounds();
    EXPECT_FLOAT_EQ(strip.y, 0);
    EXPECT_FLOAT_EQ(strip.width, 1080);
    EXPECT_FLOAT_EQ(strip.height, static_cast<float>(ads.bannerHeight()));
    EXPECT_EQ(text("AdBannerText"), "This is a 1080\u00A0×\u00A0150 test banner.");
    engine.setScreenSize(360, 640);  // a smaller phone: the same strip, fewer pixels
    step();
    // The words give the size in screen pixels: at a third of the width, 1080 × 150 becomes 360 ×
    // 50.
    EXPECT_EQ(text("AdBannerText"), "This is a 360\u00A0×\u00A050 test banner.");
    banner->destroy();
    step();
    EXPECT_FALSE(shown("AdBanner"));
}

TEST_F(AdOverlayTest, TheInterstitialCoversTheGameUntilItsCloseButtonIsTapped) {
    auto advert = ads.createInterstitial("unit");
    int closed = 0;
    advert->onClosed([&closed] { ++closed; });
    advert->load({});
    advert->show();
    step();
    ASSERT_TRUE(shown("AdInterstitial"));
    // This tap misses the close button, so the interstitial must swallow it and stay up.
    tapAt({540, 960});
    EXPECT_EQ(gameClicks, 0);
    EXPECT_TRUE(ads.interstitialShowing());

    ASSERT_TRUE(tap("AdClose"));
    step();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(shown("AdInterstitial"));
    EXPECT_EQ(gameClicks, 0);
}

TEST_F(AdOverlayTest, TheVideoCountsDownAndItsSkipButtonEndsItSkipped) {
    FinishListener listener;
    ads.addListener(&listener);
    ads.initialize("1234567", true);
    ads.show("rewardedVideo");
    step();
    ASSERT_TRUE(shown("AdVideo"));
    EXPECT_EQ(text("AdCountdown"), "Reward in 5 s");
    // The countdown rounds up: the first frame leaves about 4.98 s and reads 5, and 121 more
    // frames leave about 2.97 s, which reads 3.
    step(121);
    EXPECT_EQ(text("AdCountdown"), "Reward in 3 s");
    tapAt({540, 960});
    EXPECT_EQ(gameClicks, 0);

    ASSERT_TRUE(tap("AdSkip"));
    step();
    EXPECT_EQ(listener.results, std::vector<ShowResult>{ShowResult::skipped});
    EXPECT_FALSE(shown("AdVideo"));
    // The service belongs to the fixture and outlives this local listener, so the listener has to
    // be unregistered before the test returns.
    ads.removeListener(&listener);
}

TEST_F(AdOverlayTest, ItsWordsFollowItsRecordWithTheNumbersFilledIn) {
    FinishListener listener;
    ads.addListener(&listener);
    ads.initialize("1234567", true);
    auto banner = ads.createBanner("unit", ads.adaptiveBannerSize(kFullWidth), AdPosition::bottom);
    banner->load({});
    ads.show("rewardedVideo");
    step();
    EXPECT_EQ(text("AdBannerText"), "This is a 1080\u00A0×\u00A0150 test banner.");
    EXPECT_EQ(text("AdTitle"), "Rewarded video");

    // The record is replaced while the banner and the video are both up; the next frame must bring
    // in the new words with {size} and {seconds} filled in.
    words = {.badge = "Annonce de test",
             .banner = "Bannière de {size}",
             .interstitialTitle = "Interstitiel",
             .interstitialNote = "Note",
             .video = "Vidéo avec récompense",
             .countdown = "Récompense dans {seconds}\u202Fs",
             .skip = "Passer"};
    step();
    EXPECT_EQ(text("AdBannerText"), "Bannière de 1080\u00A0×\u00A0150");
    EXPECT_EQ(text("AdTitle"), "Vidéo avec récompense");
    EXPECT_EQ(text("AdCountdown"), "Récompense dans 5\u202Fs");
    engine::Object* skip = engine.findPath("AdOverlay/AdVideo/AdSkip/Text");
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->getComponent<engine::Text>()->text, "Passer");
    int badges = 0;
    // Both adverts have a badge of the same name, so a lookup by name could not check the two of
    // them; the walk reaches each.
    engine.forEachActive([&](engine::Object& o) {
        if (o.name() != "AdBadge") return;
        ++badges;
        EXPECT_EQ(o.child(0)->getComponent<engine::Text>()->text, "Annonce de test");
    });
    EXPECT_EQ(badges, 2) << "the banner's and the video's";
    ads.finishVideo();
    banner->destroy();
    ads.removeListener(&listener);
}

TEST_F(AdOverlayTest, TheBackKeyBelongsToTheAdvertOnScreen) {
    FinishListener listener;
    ads.addListener(&listener);
    ads.initialize("1234567", true);
    auto advert = ads.createInterstitial("unit");
    int closed = 0;
    advert->onClosed([&closed] { ++closed; });
    advert->load({});
    advert->show();
    step();
    pressBack();
    EXPECT_EQ(closed, 1) << "heard in the frame of the key";
    EXPECT_FALSE(ads.interstitialShowing());
    // The scene polls the key in every update, so a count of 0 means that the overlay hid the
    // press from it.
    EXPECT_EQ(gameBacks, 0);

    ads.show("rewardedVideo");
    // Sixty frames are about one second into the five, so the back key ends the video as skipped
    // and not as finished.
    step(60);
    pressBack();
    EXPECT_EQ(listener.results, std::vector<ShowResult>{ShowResult::skipped});
    EXPECT_FALSE(ads.videoShowing());
    EXPECT_EQ(gameBacks, 0);
    step();
    EXPECT_FALSE(shown("AdVideo"));

    // With nothing on screen the key is the game's again.
    pressBack();
    EXPECT_EQ(gameBacks, 1);
    EXPECT_EQ(closed, 1);
    ads.removeListener(&listener);
}

}  // namespace
}  // namespace platform
