/*
 * Tests the local ad service without an engine: the fixture owns the frame queue, a scripted list
 * of random draws and a journal of what listeners hear. Calls on the service change its state at
 * once, while notifications wait in the queue until a test drains it. Most tests therefore check
 * state right after a call and the journal or a counter after the drain. Time passes only through
 * advance, which drives both the video countdown and the wait before an empty placement tries
 * again.
 */
#include "platform/ads/local_ad_service.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace platform {
namespace {

struct RecordingLog final : engine::Log {
    std::vector<std::string> lines;
    void write(engine::LogLevel level, std::string_view text) override {
        lines.push_back(std::string(engine::logPrefix(level)) + std::string(text));
    }
};

// Writes every notification it hears into a shared journal.
struct JournalListener final : RewardedVideoListener {
    JournalListener(std::vector<std::string>& journal, std::string name)
        : journal(journal), name(std::move(name)) {}
    void OnVideoReady(std::string_view placement) override {
        journal.push_back(name + " ready " + std::string(placement));
    }
    void OnVideoError(std::string_view) override { journal.push_back(name + " error"); }
    void OnVideoStart(std::string_view placement) override {
        journal.push_back(name + " start " + std::string(placement));
    }
    void OnVideoFinish(std::string_view placement, ShowResult result) override {
        // Indexed by the numeric value of ShowResult, so these words must stay in the order of
        // that enum.
        static constexpr const char* kNames[] = {"failed", "skipped", "finished"};
        journal.push_back(name + " finish " + std::string(placement) + " " +
                          kNames[static_cast<int>(result)]);
    }
    // A reference, so that several listeners can write to one journal and their lines stand in the
    // order of delivery.
    std::vector<std::string>& journal;
    std::string name;
};

class LocalAdServiceTest : public ::testing::Test {
protected:
    // Draws come from `draws_` in order; running out is a test error.
    LocalAdService& service(AdFill fill, float videoSeconds = 5.0f) {
        LocalAdOptions options;
        options.fill = fill;
        options.videoSeconds = videoSeconds;
        // A known wait lets a test step to just before the retry and then onto it.
        options.refillSeconds = 10.0f;
        // Emplacing destroys the service of an earlier call first, so a reference returned by that
        // call is dead from here on, and the new service starts with no listeners.
        service_.emplace(
            frames_, log_, [this] { return draw(); }, options);
        return *service_;
    }
    float draw() {
        // Ratios of 0 and 1 need no draw, so tests that use them leave the list empty and would
        // fail here if the service asked for one.
        if (draws_.empty()) {
            ADD_FAILURE() << "unexpected random draw";
            return 0.0f;
        }
        const float value = draws_.front();
        draws_.pop_front();
        return value;
    }

    engine::FrameQueue frames_;
    RecordingLog log_;
    std::deque<float> draws_;
    std::vector<std::string> journal_;
    JournalListener game_{journal_, "game"};
    // Declared last and so destroyed first, while the queue, the log, the draws and the listener
    // it uses are still alive.
    std::optional<LocalAdService> service_;
};

TEST_F(LocalAdServiceTest, NotificationsWaitForTheFrameThreadAndArriveInOrder) {
    auto& ads = service({1.0f}, 2.0f);
    ads.addListener(&game_);
    ads.initialize([this] { journal_.push_back("sdk ready"); });
    ads.initialize("1234567", true);
    auto interstitial = ads.createInterstitial("pub-0000000000000000/0000000002");
    interstitial->onClosed([this] { journal_.push_back("closed"); });
    interstitial->load({});
    interstitial->show();
    ads.closeInterstitial();
    ads.show("rewardedVideo");
    // Two seconds are the whole length set for this video, so it finishes here. With a ratio of 1
    // the placement refills at once, which gives the second "ready" at the end of the journal.
    ads.advance(2.0f);
    EXPECT_TRUE(journal_.empty());

    frames_.drain();
    const std::vector<std::string> expected{
        "sdk ready",
        "game ready rewardedVideo",
        "closed",
        "game start rewardedVideo",
        "game finish rewardedVideo finished",
        "game ready rewardedVideo",
    };
    EXPECT_EQ(journal_, expected);
}

TEST_F(LocalAdServiceTest, ListenerRemovedWhileANotificationWaitsHearsNothing) {
    auto& ads = service({1.0f});
    JournalListener other(journal_, "other");
    ads.addListener(&game_);
    ads.addListener(&other);
    ads.addListener(&game_);  // a second add is no second delivery
    ads.initialize("1234567", true);
    // The notification is already queued when this listener leaves, so who hears it is settled at
    // delivery and not at queueing. One removal must also be enough after the double add.
    ads.removeListener(&game_);
    frames_.drain();
    EXPECT_EQ(journal_, std::vector<std::string>{"other ready rewardedVideo"});
}

TEST_F(LocalAdServiceTest, ListenerRemovedByAnotherDuringADeliveryHearsNothing) {
    auto& ads = service({1.0f});
    JournalListener other(journal_, "other");
    // Hearing "ready", the first listener unregisters the second, as a scene change would.
    struct Remover final : RewardedVideoListener {
        LocalAdService& ads;
        RewardedVideoListener* victim;
        Remover(LocalAdService& ads, RewardedVideoListener* victim) : ads(ads), victim(victim) {}
        void OnVideoReady(std::string_view) override { ads.removeListener(victim); }
        void OnVideoError(std::string_view) override {}
        void OnVideoStart(std::string_view) override {}
        void OnVideoFinish(std::string_view, ShowResult) override {}
    } remover(ads, &other);
    // Registered first, the remover hears "ready" first; the other listener must then be passed
    // over although the delivery has already begun.
    ads.addListener(&remover);
    ads.addListener(&other);
    ads.initialize("1234567", true);
    frames_.drain();
    EXPECT_TRUE(journal_.empty());
}

TEST_F(LocalAdServiceTest, NothingIsDeliveredOnceTheServiceIsGone) {
    auto& ads = service({1.0f});
    ads.addListener(&game_);
    ads.initialize([this] { journal_.push_back("sdk ready"); });
    ads.initialize("1234567", true);
    // The queue outlives the service and still holds its notifications, which must come to nothing
    // when they are drained.
    service_.reset();
    frames_.drain();
    EXPECT_TRUE(journal_.empty());
}

TEST_F(LocalAdServiceTest, InterstitialShowsOnceAndClosesThroughTheQueue) {
    auto& ads = service({1.0f});
    auto interstitial = ads.createInterstitial("unit");
    int closed = 0;
    interstitial->onClosed([&] { ++closed; });
    EXPECT_FALSE(interstitial->isLoaded());
    interstitial->load({});
    EXPECT_TRUE(interstitial->isLoaded());

    interstitial->show();
    EXPECT_TRUE(ads.interstitialShowing());
    // Showing uses up the loaded advert, so it no longer counts as loaded even while it is on
    // screen.
    EXPECT_FALSE(interstitial->isLoaded());

    // One at a time: a second loaded interstitial waits.
    auto second = ads.createInterstitial("unit");
    second->load({});
    second->show();
    EXPECT_TRUE(second->isLoaded());

    EXPECT_TRUE(ads.closeInterstitial());
    EXPECT_FALSE(ads.interstitialShowing());
    EXPECT_FALSE(ads.closeInterstitial());
    // Closing took effect at once and the second close found nothing to do, but the callback still
    // waits for the drain.
    EXPECT_EQ(closed, 0);
    frames_.drain();
    EXPECT_EQ(closed, 1);

    interstitial->show();  // spent: nothing loaded any more
    EXPECT_FALSE(ads.interstitialShowing());
}

TEST_F(LocalAdServiceTest, ClosedNotificationOfADroppedInterstitialIsNotDelivered) {
    auto& ads = service({1.0f});
    auto interstitial = ads.createInterstitial("unit");
    int closed = 0;
    interstitial->onClosed([&] { ++closed; });
    interstitial->load({});
    interstitial->show();
    ads.closeInterstitial();
    // The callback goes with its handle: once the owner drops the interstitial, a closing that is
    // already queued must not call it.
    interstitial.reset();
    frames_.drain();
    EXPECT_EQ(closed, 0);
}

TEST_F(LocalAdServiceTest, NeverFillLeavesEverythingEmpty) {
    auto& ads = service({0.0f});
    ads.addListener(&game_);
    ads.initialize("1234567", true);
    auto banner = ads.createBanner("unit", ads.adaptiveBannerSize(kFullWidth), AdPosition::bottom);
    banner->load({});
    auto interstitial = ads.createInterstitial("unit");
    interstitial->load({});
    interstitial->show();
    // This spans a hundred refill waits of 10 s, and still nothing may load at a ratio of 0.
    ads.advance(1000.0f);
    ads.show("rewardedVideo");
    frames_.drain();

    EXPECT_FALSE(ads.bannerShowing());
    EXPECT_FALSE(interstitial->isLoaded());
    EXPECT_FALSE(ads.interstitialShowing());
    EXPECT_FALSE(ads.isReady("rewardedVideo"));
    EXPECT_FALSE(ads.videoShowing());
    // The single error comes from showing an empty placement; the loads that found no advert add
    // nothing to the journal.
    EXPECT_EQ(journal_, std::vector<std::string>{"game error"});
}

TEST_F(LocalAdServiceTest, RatioFillFollowsTheRandomDraws) {
    auto& ads = service({0.5f});
    ads.addListener(&game_);
    auto interstitial = ads.createInterstitial("unit");
    // Each load takes one draw and fills when it is below the ratio: 0.7 misses 0.5, and 0.2
    // fills.
    draws_ = {0.7f, 0.2f};
    interstitial->load({});
    EXPECT_FALSE(interstitial->isLoaded());
    interstitial->load({});
    EXPECT_TRUE(interstitial->isLoaded());

    // The video misses at start-up and comes with the retry a refill wait later.
    draws_ = {0.9f, 0.1f};
    // The 0.9 is drawn here and misses. Nine seconds fall short of the 10 s wait; the tenth brings
    // the retry, which draws 0.1 and fills.
    ads.initialize("1234567", true);
    EXPECT_FALSE(ads.isReady("rewardedVideo"));
    ads.advance(9.0f);
    EXPECT_FALSE(ads.isReady("rewardedVideo"));
    ads.advance(1.0f);
    EXPECT_TRUE(ads.isReady("rewardedVideo"));
    frames_.drain();
    EXPECT_EQ(journal_, std::vector<std::string>{"game ready rewardedVideo"});
    // Both scripted draws were used, and a third would have been reported by draw().
    EXPECT_TRUE(draws_.empty());
}

TEST_F(LocalAdServiceTest, VideoCountsDownRealSecondsToAFinish) {
    auto& ads = service({1.0f}, 5.0f);
    ads.addListener(&game_);
    EXPECT_FALSE(ads.isReady("rewardedVideo"));  // not before initialising
    ads.initialize("1234567", true);
    ASSERT_TRUE(ads.isReady("rewardedVideo"));
    ads.show("rewardedVideo");
    EXPECT_TRUE(ads.videoShowing());
    // The placement is empty while its video plays and is filled again once the video ends.
    EXPECT_FALSE(ads.isReady("rewardedVideo"));
    EXPECT_FLOAT_EQ(ads.videoSecondsLeft(), 5.0f);

    ads.advance(2.0f);
    ads.advance(2.5f);
    EXPECT_FLOAT_EQ(ads.videoSecondsLeft(), 0.5f);
    ads.advance(-3.0f);  // time never runs backwards
    EXPECT_FLOAT_EQ(ads.videoSecondsLeft(), 0.5f);
    EXPECT_TRUE(ads.videoShowing());
    // One second is more than the 0.5 s left: the video ends, and the time left stops at 0 instead
    // of going to -0.5.
    ads.advance(1.0f);
    EXPECT_FALSE(ads.videoShowing());
    EXPECT_EQ(ads.videoSecondsLeft(), 0.0f);
    EXPECT_TRUE(ads.isReady("rewardedVideo"));

    frames_.drain();
    // Entries 0 and 1 are the "ready" and the "start"; the finish comes before the "ready" of the
    // refill.
    EXPECT_EQ(journal_[2], "game finish rewardedVideo finished");
}

TEST_F(LocalAdServiceTest, SkipFailAndFinishEndThePlayingVideo) {
    struct Case {
        // The three ways to end a video share one signature, so a member pointer lets the same
        // steps check them all.
        bool (LocalAdService::*end)();
        std::string heard;
    };
    const Case cases[] = {
        {&LocalAdService::skipVideo, "game finish rewardedVideo skipped"},
        {&LocalAdService::failVideo, "game finish rewardedVideo failed"},
        {&LocalAdService::finishVideo, "game finish rewardedVideo finished"},
    };
    for (const auto& c : cases) {
        journal_.clear();
        auto& ads = service({1.0f});
        ads.addListener(&game_);
        ads.initialize("1234567", false);
        // The result tells whether a video was there to end: false before the show, true one
        // second into it, and false again once it is over.
        EXPECT_FALSE((ads.*c.end)()) << c.heard;
        ads.show("rewardedVideo");
        ads.advance(1.0f);
        EXPECT_TRUE((ads.*c.end)()) << c.heard;
        EXPECT_FALSE(ads.videoShowing());
        EXPECT_FALSE((ads.*c.end)()) << c.heard;
        frames_.drain();
        const std::vector<std::string> expected{"game ready rewardedVideo",
                                                "game start rewardedVideo", c.heard,
                                                "game ready rewardedVideo"};
        EXPECT_EQ(journal_, expected);
    }
}

TEST_F(LocalAdServiceTest, ShowingWhatCannotPlayReportsAnError) {
    auto& ads = service({1.0f});
    ads.addListener(&game_);
    ads.show("rewardedVideo");  // not initialised
    ads.initialize("1234567", true);
    ads.show("elsewhere");  // no such placement
    ads.show("rewardedVideo");
    ads.show("rewardedVideo");  // already playing
    frames_.drain();
    // Of the four shows only the third one plays. The others each add an error, which keeps its
    // place among the other notifications.
    const std::vector<std::string> expected{"game error", "game ready rewardedVideo", "game error",
                                            "game start rewardedVideo", "game error"};
    EXPECT_EQ(journal_, expected);
}

TEST_F(LocalAdServiceTest, SetFillRedrawsPlacementsAtOnce) {
    auto& ads = service({1.0f});
    ads.initialize("1234567", true);
    // A new ratio empties a filled placement and fills an empty one without waiting for the refill
    // time.
    ads.setFill({0.0f});
    EXPECT_FALSE(ads.isReady("rewardedVideo"));
    ads.setFill({1.0f});
    EXPECT_TRUE(ads.isReady("rewardedVideo"));
}

TEST_F(LocalAdServiceTest, BannerStateFollowsLoadAndDestroy) {
    auto& ads = service({1.0f});
    // The full width comes to 1080 here, and the height keeps the proportion: 150 for 1080 and 75
    // for 540. A width of 0 gives a default AdSize.
    EXPECT_EQ(ads.adaptiveBannerSize(kFullWidth), (AdSize{1080, 150}));
    EXPECT_EQ(ads.adaptiveBannerSize(540), (AdSize{540, 75}));
    EXPECT_EQ(ads.adaptiveBannerSize(0), (AdSize{}));

    auto banner = ads.createBanner("unit", ads.adaptiveBannerSize(kFullWidth), AdPosition::bottom);
    EXPECT_FALSE(ads.bannerShowing());
    banner->load({});
    EXPECT_TRUE(ads.bannerShowing());
    EXPECT_EQ(ads.bannerHeight(), 150);
    EXPECT_EQ(ads.bannerPosition(), AdPosition::bottom);

    banner->destroy();
    EXPECT_FALSE(ads.bannerShowing());
    EXPECT_EQ(ads.bannerHeight(), 0);
    banner->load({});  // a destroyed banner stays gone
    EXPECT_FALSE(ads.bannerShowing());

    // A scene that ends drops its banner without destroying it first.
    auto next = ads.createBanner("unit", {1080, 150}, AdPosition::bottom);
    next->load({});
    EXPECT_TRUE(ads.bannerShowing());
    next.reset();
    EXPECT_FALSE(ads.bannerShowing());
}

}  // namespace
}  // namespace platform
