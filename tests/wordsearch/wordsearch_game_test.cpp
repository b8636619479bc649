/*
 * Plays word search in a headless game, from the category list through a level and back, and
 * checks both the screen and the stored progress. Preferences carry the state between scenes: one
 * key for the chosen category and one per category for its next level, so tests write them before
 * opening the scene to start from a given point. Taps take effect over time, which is why a test
 * steps the game before it reads the result. The later tests cover out-of-range stored numbers,
 * the interface languages and a scene with unset templates.
 */
#include <limits>
#include <set>

#include "game/labels.h"
#include "game/pref_keys.h"
#include "wordsearch/unicode_text.h"
#include "wordsearch/word_alphabet.h"
#include "wordsearch/wordsearch_names.h"
#include "wordsearch_test_support.h"

namespace pairs::wordsearch_test {
namespace {

namespace k = keys;

// The label of the category list's entry for category `index`.
std::string entryText(HeadlessGame& game, int index) {
    // Entries are objects named after their index. A missing entry or label gives an empty text,
    // so the comparison fails with a message; the list itself has to exist.
    const engine::Object* entry = game.find("categoryList")->findChild(std::to_string(index));
    const engine::Text* label = entry ? firstChildLabel(entry) : nullptr;
    return label ? label->text : "";
}

bool endPanelShown(HeadlessGame& game) {
    // Reads the flag on the panel's animator rather than the visibility of an object.
    auto* animator = game.find("endPanelAnimator")->getComponent<engine::Animator>();
    return animator->getBool("done");
}

TEST(WordSearchGame, TheListShowsEveryCategoryWithTheLevelPlayedNext) {
    HeadlessGame game;
    // Levels are stored from 0 and shown from 1, so 2 appears as level 3.
    game.prefs().setInt(wordsearch::levelKey(1), 2);
    openWordSearch(game);
    EXPECT_EQ(children(game, "categoryList"), 9u);
    EXPECT_EQ(entryText(game, 0), "Animals (lvl 1)");
    EXPECT_EQ(entryText(game, 1), "Food (lvl 3)");
    EXPECT_EQ(entryText(game, 8), "Space (lvl 1)");
}

TEST(WordSearchGame, FindingEveryWordEndsTheLevelAndNextStartsTheFollowingOne) {
    HeadlessGame game;
    openWordSearch(game);
    startCategory(game, 0);
    WordSearch& ws = controller(game);
    EXPECT_EQ(ws.size, 6);
    EXPECT_EQ(ws.words.size(), 4u);
    EXPECT_EQ(game.text("levelLabel"), "Animals - Level 1");
    EXPECT_FALSE(game.visible("startLevelUI"));
    for (const wordData& w : ws.allWordData) EXPECT_FALSE(w.labelCheckmark->activeSelf());

    findEveryWord(game);
    for (const wordData& w : ws.allWordData) {
        EXPECT_TRUE(w.found);
        EXPECT_TRUE(w.labelCheckmark->activeSelf());
    }
    EXPECT_TRUE(ws.levelDone);
    EXPECT_TRUE(endPanelShown(game));
    // Progress is stored once the last word is found, before a button is tapped: 1 is the index of
    // the next level.
    EXPECT_EQ(game.prefs().getInt(wordsearch::levelKey(0)), 1);

    ASSERT_TRUE(game.tap("nextButton"));
    game.stepSeconds(1);
    EXPECT_EQ(game.text("levelLabel"), "Animals - Level 2");
    // Fetches the controller again and does not lean on `ws`, which was taken from the finished
    // level.
    EXPECT_EQ(controller(game).size, 7);
    EXPECT_FALSE(game.visible("startLevelUI"));
}

TEST(WordSearchGame, TheLastLevelStaysStoredAndNextOpensTheList) {
    HeadlessGame game;
    game.prefs().setInt(wordsearch::levelKey(8), 4);  // Space has five fixed levels
    openWordSearch(game);
    startCategory(game, 8);
    EXPECT_EQ(controller(game).words,
              (std::vector<std::u32string>{U"ASTRONAUT", U"SPACESHIP", U"UNIVERSE", U"GRAVITY",
                                           U"SUPERNOVA", U"CRATER", U"LAUNCH", U"COSMOS"}));
    findEveryWord(game);
    EXPECT_TRUE(controller(game).backToMenu);
    // Index 4 is the last of five levels, so it stays; 5 would point past the table. The tick in
    // the list is what tells a finished category from one waiting at its last level.
    EXPECT_EQ(game.prefs().getInt(wordsearch::levelKey(8)), 4);
    ASSERT_TRUE(game.tap("nextButton"));
    game.stepSeconds(1);
    EXPECT_EQ(game.prefs().getInt(wordsearch::kCategoryKey), 0);
    EXPECT_EQ(entryText(game, 8), "✔ Space (lvl 5)");
}

TEST(WordSearchGame, CategoriesOpensTheListAfterAnyLevel) {
    HeadlessGame game;
    openWordSearch(game);
    startCategory(game, 2);
    findEveryWord(game);
    ASSERT_TRUE(game.tap("categoriesButton"));
    game.stepSeconds(1);
    EXPECT_EQ(game.prefs().getInt(wordsearch::kCategoryKey), 0);
    // The solved level counts even though Next was not tapped: Sports moves on to level 2.
    EXPECT_EQ(entryText(game, 2), "Sports (lvl 2)");
}

TEST(WordSearchGame, AStoredLevelPastTheLastOpensTheList) {
    for (int32_t stored : {7, 40}) {
        SCOPED_TRACE(stored);
        HeadlessGame game;
        // The category key holds the index plus one, so 1 chooses category 0, and 0 stands for the
        // list.
        game.prefs().setInt(wordsearch::kCategoryKey, 1);
        game.prefs().setInt(wordsearch::levelKey(0), stored);
        openWordSearch(game);
        game.stepSeconds(1);
        EXPECT_EQ(game.prefs().getInt(wordsearch::kCategoryKey), 0);
        EXPECT_TRUE(game.visible("startLevelUI"));
        EXPECT_EQ(children(game, "categoryList"), 9u);
    }
}

// An edited store may hold either end of the number range: the list still names real levels.
TEST(WordSearchGame, StoredNumbersAtTheEndsOfTheirRangeOpenTheList) {
    HeadlessGame game;
    game.prefs().setInt(wordsearch::kCategoryKey, std::numeric_limits<int32_t>::min());
    // The list shows a stored level plus one, which would overflow for the largest number, so it
    // must be brought into range first.
    game.prefs().setInt(wordsearch::levelKey(0), std::numeric_limits<int32_t>::max());
    game.prefs().setInt(wordsearch::levelKey(1), std::numeric_limits<int32_t>::min());
    openWordSearch(game);
    EXPECT_TRUE(game.visible("startLevelUI"));
    // The count of levels is also the number of the last one, so the expected text follows the
    // table.
    const std::string last = std::to_string(controller(game).categories[0].wordPuzzles.size());
    EXPECT_EQ(entryText(game, 0), "Animals (lvl " + last + ")");
    EXPECT_EQ(entryText(game, 1), "Food (lvl 1)");
}

TEST(WordSearchGame, ASecondCategoryClickedWhileThePanelFadesIsIgnored) {
    HeadlessGame game;
    openWordSearch(game);
    ASSERT_TRUE(game.tap("0"));
    // No step runs between the two taps, so the panel is still up when the second one lands.
    ASSERT_TRUE(game.tap("1"));
    game.stepSeconds(1);
    EXPECT_EQ(game.text("levelLabel"), "Animals - Level 1");
    // A second start would add another set of words and cells; 4 labels and 6 * 6 = 36 cells show
    // that one level was built.
    EXPECT_EQ(controller(game).allWordData.size(), 4u);
    EXPECT_EQ(children(game, "wordLabelList"), 4u);
    EXPECT_EQ(children(game, "WordSearch"), 36u);
}

TEST(WordSearchGame, TheBackKeyReturnsToThePuzzles) {
    HeadlessGame game;
    openWordSearch(game);
    game.pressBack();
    game.step(2);
    EXPECT_EQ(game.scene(), "Puzzles");
}

TEST(WordSearchGame, LabelsAndWordsFollowTheInterfaceLanguage) {
    HeadlessGame game;
    // Set before the scene opens, so the list is built in German from the start.
    game.prefs().setString(k::idioma, "de");
    openWordSearch(game);
    EXPECT_EQ(entryText(game, 0), "Tiere (Stufe 1)");
    startCategory(game, 0);
    EXPECT_EQ(game.text("levelLabel"), "Tiere - Stufe 1");
    // ẞ is absent because German lays it as SS, while Ä, Ö and Ü are letters of their own.
    EXPECT_EQ(controller(game).alphabet, U"ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ");
    for (const characterCell& c : controller(game).characters)
        EXPECT_NE(controller(game).alphabet.find(c.character), std::u32string::npos);
}

// The list shows each word as it is spelt; its cells, read along its line, hold the letters
// the language folds it to; drawing those lines finds the words. Top levels of lists rich in
// accents, cedillas, tildes, ẞ and hyphens.
TEST(WordSearchGame, EveryLanguageListsItsSpellingAndLaysItsFoldedLetters) {
    struct Case {
        const char* language;
        int32_t category;  // transport, food, home or jobs
    };
    const Case cases[] = {{"en", 6}, {"es", 6}, {"fr", 4}, {"de", 6}, {"it", 1}, {"pt", 3}};
    // Counts words whose laid letters differ from their spelling, so the test cannot pass on plain
    // words alone.
    int folded = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        HeadlessGame game;
        game.prefs().setString(k::idioma, c.language);
        // 6 is the seventh level, which has the side of 12 asserted below.
        game.prefs().setInt(wordsearch::levelKey(c.category), 6);
        openWordSearch(game);
        startCategory(game, c.category);
        WordSearch& ws = controller(game);
        ASSERT_EQ(ws.size, 12);
        const engine::Object* list = ws.wordLabelList.get();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->childCount(), ws.allWordData.size());
        for (size_t i = 0; i < ws.allWordData.size(); ++i) {
            const wordData& w = ws.allWordData[i];
            // w.word keeps the spelling for the label, so the cells have to be compared with its
            // folded form.
            const std::u32string laid = gridLetters(w.word, ws.alphabet);
            ASSERT_GE(laid.size(), 2u);
            // Steps are counted from the laid letters: FUẞBALL spans eight cells and so seven
            // steps, though it is spelt with seven characters. The check above keeps the divisor
            // from being zero.
            const int32_t step =
                (w.endPosition - w.startPosition) / static_cast<int32_t>(laid.size() - 1);
            std::u32string read;
            for (size_t n = 0; n < laid.size(); ++n)
                read +=
                    ws.characters.at(w.startPosition + step * static_cast<int32_t>(n)).character;
            EXPECT_EQ(encodeUtf8(read), encodeUtf8(laid)) << encodeUtf8(w.word);
            EXPECT_EQ(firstChildLabel(list->child(i))->text, encodeUtf8(w.word));
            folded += laid != w.word;
        }
        findEveryWord(game);
        EXPECT_TRUE(ws.levelDone);
    }
    // Some of the words drawn lay other letters than they show.
    EXPECT_GT(folded, 3);
}

TEST(WordSearchGame, AMissingTemplateIsAnErrorLineAsInTheOtherGames) {
    HeadlessGame game;
    game.engine().registerScene("Bare", [](engine::Engine& e) {
        WordSearch& ws = e.createObject("WordSearch").addComponent<WordSearch>();
        // The label list is the one reference this scene sets, so the other four must be reported
        // and this one must not.
        ws.wordLabelList = engine::ObjectRef(e.createObject("wordLabelList"));
    });
    game.open("Bare");
    game.step(2);
    for (const char* name : {"categoryButton", "categoryList", "wordLabel", "characterCell"})
        EXPECT_TRUE(game.log().has(std::string("Word search: the scene set no ") + name)) << name;
    EXPECT_FALSE(game.log().has("Word search: the scene set no wordLabelList"));
}

}  // namespace
}  // namespace pairs::wordsearch_test
