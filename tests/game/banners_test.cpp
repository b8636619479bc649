/*
 * Follows a banner advert through its life in a headless game whose adverts are always filled:
 * shown at the bottom of a screen that carries one, gone once that screen is left, replaced on
 * request and removed on disabling. The tests act through the engine and the scene's Banners
 * component, then check the result in the game's ads, its log and its visible objects.
 */
#include "game/banners.h"

#include <gtest/gtest.h>

#include "testing/headless_game.h"

namespace pairs {
namespace {

using headless::HeadlessGame;
using headless::HeadlessOptions;

HeadlessOptions filled(const std::string& scene) {
    HeadlessOptions o;
    o.adFill = "always";
    o.openScene = scene;
    return o;
}

TEST(BannersTest, AScreenWithBannersShowsOneAtTheBottomUntilItIsLeft) {
    // Kept in a variable because the log check below needs the banner's unit id from the same
    // options.
    const HeadlessOptions options = filled("Records");
    HeadlessGame game(options);
    game.start();
    game.step(3);
    ASSERT_NE(game.engine().findObjectOfType<Banners>(), nullptr);
    EXPECT_TRUE(game.ads().bannerShowing());
    EXPECT_EQ(game.ads().bannerPosition(), platform::AdPosition::bottom);
    EXPECT_EQ(game.ads().bannerSize(), game.ads().adaptiveBannerSize(platform::kFullWidth));
    EXPECT_TRUE(game.log().has("ads: banner created for " + options.deployment.bannerAdUnitId));
    EXPECT_TRUE(game.visible("AdBanner"));

    game.engine().loadScene("Privacy");  // the consent screen carries no banner
    game.step(2);
    EXPECT_FALSE(game.ads().bannerShowing());
    EXPECT_FALSE(game.visible("AdBanner"));
}

TEST(BannersTest, ARequestReplacesTheBannerAndDisablingRemovesIt) {
    HeadlessGame game(filled("Settings"));
    game.start();
    game.step(3);
    Banners* banners = game.engine().findObjectOfType<Banners>();
    ASSERT_NE(banners, nullptr);
    banners->RequestBanner();
    EXPECT_TRUE(game.ads().bannerShowing());
    // Only the second banner is left to remove: the request destroyed the first.
    banners->setEnabled(false);
    EXPECT_FALSE(game.ads().bannerShowing());
}

}  // namespace
}  // namespace pairs
