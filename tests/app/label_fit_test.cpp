// Every screen of the shell and the memory game, in every state, in each of the six languages
// on four screens: no label may be cut, torn, wrapped in its button, shrunk out of reach or run
// to its plate's edge (label_checker.h says how each is judged).
#include "game/pref_keys.h"
#include "label_checker.h"
#include "memory/memory_test_support.h"

namespace {

namespace k = pairs::keys;
namespace mt = pairs::memory_test;
using label_check::LabelFit;

class LabelFitTest : public LabelFit {};

TEST_P(LabelFitTest, ShellScreens) {
    ASSERT_EQ(game->scene(), "Privacy");
    check("consent");
    // No browser: the page's address is shown over the message.
    game->setBrowser(false);
    ASSERT_TRUE(game->tap("botonPrivacy"));
    game->step(2);
    ASSERT_TRUE(game->visible("linkNotice"));
    check("consent, link notice");
    ASSERT_TRUE(game->tap("botonAceptar"));
    game->step(2);
    ASSERT_EQ(game->scene(), "Inicio");
    check("menu");

    open("Records");
    check("records, none yet");
    for (int n = 1; n <= 4; ++n) {
        game->prefs().setFloat(k::time(n), 3599.999f);
        game->prefs().setString(k::txttime(n), "59:59.999");
    }
    game->prefs().setInt(k::scorearcade, 123456);
    game->prefs().setInt(k::levelarcade, 999);
    open("Records");
    check("records, all set");

    open("Settings");
    check("settings, sound on");
    ASSERT_TRUE(game->tap("botonSound"));
    game->step(2);
    check("settings, sound off");

    game->prefs().setInt(k::memoryPuzzleLevel, 998);
    open("SelectLevel");
    check("extra-mode entry");
}

TEST_P(LabelFitTest, FixedLevels) {
    for (int nivel = 1; nivel <= 4; ++nivel) {
        mt::openFixed(*game, nivel);
        check("fixed level " + std::to_string(nivel));
    }
    mt::openFixed(*game, 1);
    mt::playRound(*game);
    ASSERT_TRUE(game->ads().interstitialShowing());
    check("interstitial");
    ASSERT_TRUE(game->ads().closeInterstitial());
    game->step();
    ASSERT_TRUE(mt::resultShown(*game));
    check("fixed level won, new record");
    game->prefs().setFloat(k::time(1), 1);
    game->prefs().setString(k::txttime(1), "00:01.000");
    mt::openFixed(*game, 1);
    mt::playRound(*game);
    if (game->ads().interstitialShowing()) game->ads().closeInterstitial();
    game->step();
    ASSERT_TRUE(mt::resultShown(*game));
    check("fixed level won, no record");
}

TEST_P(LabelFitTest, ExtraMode) {
    for (int v : {0, 998}) {
        mt::openExtra(*game, v, 123456, false);
        check("start of extra level " + std::to_string(v + 1));
    }
    mt::openExtra(*game, 0, 123456);
    check("extra level 1 playing");
    mt::playRound(*game);
    ASSERT_TRUE(mt::resultShown(*game));
    check("extra level won, new record");
    mt::openExtra(*game, 1, 60);
    mt::playRound(*game);
    if (game->ads().interstitialShowing()) game->ads().closeInterstitial();
    game->step();
    ASSERT_TRUE(mt::resultShown(*game));
    check("extra level won");

    mt::openExtra(*game, 998, 123456);
    mt::playPairs(*game, 1);  // the clock starts with the first turned tile
    // Whole seconds at a time until the clock has run out.
    for (int s = 0; s < 310 && !mt::resultShown(*game); ++s) game->game().step(1, {});
    ASSERT_TRUE(mt::resultShown(*game));
    ASSERT_TRUE(game->visible("botonRewardedAd"));
    check("extra level lost");
    ASSERT_TRUE(game->tap("botonRewardedAd"));
    game->step(2);
    ASSERT_TRUE(game->ads().videoShowing());
    check("rewarded video", 0.5);
}

INSTANTIATE_TEST_SUITE_P(SixLanguages, LabelFitTest,
                         ::testing::ValuesIn(label_check::everyScreen()), label_check::nameOf);

}  // namespace
