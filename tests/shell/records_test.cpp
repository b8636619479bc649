/*
 * Opens the records screen directly on a prepared store and compares the texts and pictures it
 * shows. Four rows show a time stored as text, while the extra row is built from a score and a
 * level. Every test fills the preferences before launch, since the screen takes its contents from
 * them when it starts.
 */
#include <gtest/gtest.h>

#include "game/pref_keys.h"
#include "shell_test_support.h"

namespace pairs {
namespace {

using headless::HeadlessGame;
using namespace shell_test;
namespace k = keys;

// Element names of the five record texts, the extra mode's last.
const char* const kLabels[] = {"TimeEasy", "TimeMedium", "TimeHard", "TimeVeryHard", "TimeExtra"};

TEST(RecordsTest, AnEmptyStoreShowsADashForEveryRecord) {
    HeadlessGame game(opening("Records"));
    launch(game);
    for (const char* label : kLabels) EXPECT_EQ(game.text(label), "-") << label;
    EXPECT_EQ(game.eventNames().back(), "Ver Records");
}

TEST(RecordsTest, OnlyTheLevelWithARecordShowsItsTime) {
    HeadlessGame game(opening("Records"));
    // Level 3 is the hard one. The record is held twice, as display text and as seconds: 01:07.350
    // is 60 + 7.35 = 67.35. The screen is expected to show the text unchanged.
    game.prefs().setString(k::txttime(3), "01:07.350");
    game.prefs().setFloat(k::time(3), 67.35f);
    launch(game);
    EXPECT_EQ(game.text("TimeHard"), "01:07.350");
    for (const char* label : {"TimeEasy", "TimeMedium", "TimeVeryHard", "TimeExtra"})
        EXPECT_EQ(game.text(label), "-") << label;
}

TEST(RecordsTest, TheExtraRecordJoinsScoreAndLevelInTheLanguage) {
    struct Case {
        const char* idioma;
        bool withLevel;
        const char* text;
    };
    // A stored score is enough for the row to appear: without a stored level the second line reads
    // 0 instead of being left out.
    for (Case c : {Case{"en", true, "Score: 1250\nLevel: 9"},
                   {"en", false, "Score: 1250\nLevel: 0"},
                   {"es", true, "Puntos: 1250\nNivel: 9"},
                   {"pt", true, "Pontuação: 1250\nNível: 9"}}) {
        HeadlessGame game(opening("Records"));
        game.prefs().setString(k::idioma, c.idioma);
        game.prefs().setInt(k::scorearcade, 1250);
        if (c.withLevel) game.prefs().setInt(k::levelarcade, 9);
        launch(game);
        EXPECT_EQ(game.text("TimeExtra"), c.text) << c.idioma;
    }
}

TEST(RecordsTest, TitleRibbonsAndBackLabelFollowTheLanguage) {
    HeadlessGame game(opening("Records"));
    game.prefs().setString(k::idioma, "es");
    launch(game);
    EXPECT_EQ(game.text("botonBack"), "« Atrás");
    EXPECT_EQ(game.picture("tituloScores"), "tituloscores_es");
    // The ribbons carry no words of their own: the level's name is written on each.
    const std::pair<const char*, const char*> expected[] = {{"nameEasy", "FÁCIL"},
                                                            {"nameMedium", "MEDIO"},
                                                            {"nameHard", "DIFÍCIL"},
                                                            {"nameVeryHard", "MUY DIFÍCIL"},
                                                            {"nameExtra", "MODO EXTRA"}};
    for (auto [element, text] : expected) EXPECT_EQ(game.text(element), text);
    // The ribbon's picture name has no language suffix, unlike the title's, which ends in _es
    // here.
    EXPECT_EQ(game.picture("imagenVeryHard"), "ribbon_veryhard");
}

}  // namespace
}  // namespace pairs
