/*
 * Checks what the word search keeps between visits and between runs: unfinished grids, levels,
 * records and hints, along with play by keyboard. Tests act through the headless driver and then
 * read the controller, the scene's objects and the stored preferences. The restart test runs two
 * games one after the other on one DataFolder, so whatever the second one knows has come through
 * the store. Two tests feed the saved-game decoder damaged text, either directly or through the
 * preferences.
 */
#include <stdlib.h>

#include <filesystem>

#include "game/keyboard_focus.h"
#include "game/labels.h"
#include "game/name_number.h"
#include "wordsearch/saved_word_game.h"
#include "wordsearch/wordsearch_names.h"
#include "wordsearch_test_support.h"

namespace pairs::wordsearch_test {
namespace {

namespace fs = std::filesystem;

// A missing entry or label gives an empty string, so the comparison fails with a readable message
// instead of a crash.
std::string entryText(HeadlessGame& game, int index) {
    const engine::Object* entry = game.find("categoryList")->findChild(std::to_string(index));
    const engine::Text* label = entry ? firstChildLabel(entry) : nullptr;
    return label ? label->text : "";
}

// The entry at `at` in the list's order, by its category index.
std::string listedAt(HeadlessGame& game, size_t at) {
    const engine::Object* list = game.find("categoryList");
    return list && at < list->childCount() ? list->child(at)->name() : "";
}

// Joins the letters in cell order, so two grids can be compared as single strings.
std::u32string gridOf(const WordSearch& ws) {
    std::u32string out;
    for (const characterCell& c : ws.characters) out += c.character;
    return out;
}

// A bar is named after its two end cells, as in "4-16", so the names tell which lines are drawn
// and in what order.
std::vector<std::string> barNames(HeadlessGame& game) {
    std::vector<std::string> names;
    const engine::Object* lines = game.find("Lines");
    for (size_t i = 0; lines && i < lines->childCount(); ++i)
        names.push_back(lines->child(i)->name());
    return names;
}

class DataFolder {
public:
    // Holds the store that two games share. A test declares it before its games, so that it is
    // destroyed after them and the folder outlasts both.
    DataFolder() {
        char name[] = "/tmp/pairs-wordsearch-resume-XXXXXX";
        if (mkdtemp(name)) dir = name;
    }
    ~DataFolder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST(WordSearchResume, AfterNextAVisitFromThePuzzlesOpensTheListWithTheUnfinishedLevelFirst) {
    HeadlessGame game;
    openWordSearch(game);
    startCategory(game, 3);
    findEveryWord(game);
    ASSERT_TRUE(game.tap("nextButton"));
    game.stepSeconds(1);
    EXPECT_FALSE(game.visible("startLevelUI"));  // "Next" goes straight on, once
    // The first level has side 6, so a side of 7 shows that the second level has begun.
    EXPECT_EQ(controller(game).size, 7);

    game.pressBack();
    game.stepSeconds(1);
    openWordSearch(game);
    EXPECT_TRUE(game.visible("startLevelUI"));
    EXPECT_EQ(listedAt(game, 0), "3");
    EXPECT_EQ(entryText(game, 3), "Continue: Jobs (lvl 2)");
    EXPECT_EQ(children(game, "categoryList"), 9u);

    // Another category can be chosen; the unfinished one stays offered.
    startCategory(game, 5);
    EXPECT_EQ(controller(game).category, 5);
    game.pressBack();
    game.stepSeconds(1);
    openWordSearch(game);
    // The category played last moves to the front, while the older unfinished one keeps its
    // "Continue" label further down.
    EXPECT_EQ(listedAt(game, 0), "5");
    EXPECT_EQ(entryText(game, 3), "Continue: Jobs (lvl 2)");
}

TEST(WordSearchResume, AKilledGameComesBackAsItWasBarsAndClockIncluded) {
    DataFolder data;
    std::u32string grid;
    std::vector<wordData> words;
    std::vector<std::string> bars;
    float seconds = 0;
    {
        HeadlessGame game({.seed = 5, .dataDir = data.dir});
        game.start();
        openWordSearch(game);
        startCategory(game, 1);
        // This has to be a copy: the controller is destroyed with the first game, and the words
        // are compared with the second one's.
        words = controller(game).allWordData;
        drawLine(game, words[0].startPosition, words[0].endPosition);
        drawLine(game, words[1].endPosition, words[2].endPosition);  // a miss fades away, unsaved
        game.stepSeconds(3);
        drawLine(game, words[2].startPosition, words[2].endPosition);
        // Undo takes back the bar just drawn for words[2]. Only words[0] remains found, which is
        // why the checks below expect `i == 0` and a single bar.
        ASSERT_TRUE(game.tap("undo"));
        game.step();
        grid = gridOf(controller(game));
        bars = barNames(game);
        seconds = controller(game).seconds;
        // No clean exit: the store holds what the last move wrote.
    }
    // Another seed would almost surely build another grid, so equal letters show that the grid was
    // loaded and not made again.
    HeadlessGame game({.seed = 9, .dataDir = data.dir});
    game.start();
    openWordSearch(game);
    EXPECT_EQ(listedAt(game, 0), "1");
    startCategory(game, 1);
    const WordSearch& ws = controller(game);
    EXPECT_EQ(gridOf(ws), grid);
    ASSERT_EQ(ws.allWordData.size(), words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(ws.allWordData[i].word, words[i].word);
        EXPECT_EQ(ws.allWordData[i].startPosition, words[i].startPosition);
        EXPECT_EQ(ws.allWordData[i].found, i == 0) << i;
        EXPECT_EQ(ws.allWordData[i].labelCheckmark->activeSelf(), i == 0) << i;
    }
    EXPECT_EQ(barNames(game), bars);
    EXPECT_EQ(bars.size(), 1u);
    EXPECT_GE(ws.seconds, seconds);
    // startCategory itself lets a second pass after the tap, so the clock may have moved on a
    // little from the saved time, but it must not restart at zero.
    EXPECT_LT(ws.seconds, seconds + 1.5f);

    // The rest of the level plays on from there, and a finished level is no longer kept.
    for (size_t i = 1; i < words.size(); ++i)
        drawLine(game, words[i].startPosition, words[i].endPosition);
    EXPECT_TRUE(ws.levelDone);
    EXPECT_FALSE(decodeSavedGame(game.prefs().getString(wordsearch::gameKey(1))));
    // The stored level counts from 0, so 1 means that the next one to play is shown as "lvl 2".
    EXPECT_EQ(game.prefs().getInt(wordsearch::levelKey(1)), 1);
}

TEST(WordSearchResume, ASavedGameOfAnotherLevelOrSpoiltIsNotResumed) {
    for (const char* text : {"wordsearch 1\n3\t6\t0\nAB\n", "junk"}) {
        HeadlessGame game;
        game.prefs().setString(wordsearch::gameKey(0), text);
        // The stored number is the category index plus one, so 1 points at category 0, whose saved
        // text is the bad one.
        game.prefs().setInt(wordsearch::kLastGameKey, 1);
        openWordSearch(game);
        // Without "Continue: " in the label, the damaged game is not offered, and starting the
        // category builds a full new 6 × 6 grid.
        EXPECT_EQ(entryText(game, 0), "Animals (lvl 1)");
        startCategory(game, 0);
        EXPECT_EQ(controller(game).characters.size(), 36u);
    }
}

TEST(WordSearchResume, TheSavedTextComesBackWhole) {
    // Nine letters make a 3 × 3 grid with cells 0 to 8. Ñ checks that a letter of more than one
    // byte survives the trip.
    SavedWordGame g{2,
                    3,
                    U"ÑABCDEFGH",
                    {{U"ÑAB", 0, 2, true}, {U"CF", 2, 5, false}},
                    {{0, 2, 0.25f, 0.5f, 0.75f, 0.45f}},
                    12.5f};
    const auto back = decodeSavedGame(encodeSavedGame(g));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->letters, g.letters);
    EXPECT_EQ(back->words[0].word, U"ÑAB");
    EXPECT_TRUE(back->words[0].found);
    EXPECT_EQ(back->bars[0].endPosition, 2);
    EXPECT_FLOAT_EQ(back->bars[0].blue, 0.75f);
    EXPECT_FLOAT_EQ(back->seconds, 12.5f);
    std::string cut = encodeSavedGame(g);
    // Even one byte missing from the end must make the whole text unreadable, so that a save cut
    // short is not taken for a complete one.
    cut.pop_back();
    EXPECT_FALSE(decodeSavedGame(cut));
    g.words[1].endPosition = 9;  // outside the grid
    EXPECT_FALSE(decodeSavedGame(encodeSavedGame(g)));
}

TEST(WordSearchKeys, TheArrowsMoveOverTheLettersAndEnterMarksBothEnds) {
    HeadlessGame game;
    game.start();
    openWordSearch(game);
    startCategory(game, 0);
    const WordSearch& ws = controller(game);
    const wordData word = ws.allWordData[0];
    auto* focus = game.engine().findObjectOfType<KeyboardFocus>();
    ASSERT_NE(focus, nullptr);
    game.pressKey(engine::Key::tab);  // shows the highlight
    // Walk the highlight onto a cell: from any letter, the arrows reach every other.
    auto focusedCell = [&]() -> std::optional<int> {
        const engine::Object* o = focus->focused();
        return o && o->parent() && o->parent()->name() == "WordSearch" ? nameNumber(*o)
                                                                       : std::nullopt;
    };
    // The limit of 30 presses turns a highlight that never reaches the grid into a failed
    // assertion instead of an endless loop.
    for (int i = 0; i < 30 && !focusedCell(); ++i) game.pressKey(engine::Key::down);
    ASSERT_TRUE(focusedCell());
    // Moves along the columns first, then along the rows. With side 6, going from cell 8 (row 1,
    // column 2) to cell 21 (row 3, column 3) takes one press right to 9 and two down to 21. The
    // longest walk is 2 * (size - 1) presses, so the guard of 4 * size leaves room. The highlight
    // must already be on a letter, because its cell is read without a check.
    auto walkTo = [&](int cell) {
        const int size = ws.size;
        for (int guard = 0; guard < 4 * size && focusedCell() != cell; ++guard) {
            const int at = *focusedCell();
            if (at % size < cell % size)
                game.pressKey(engine::Key::right);
            else if (at % size > cell % size)
                game.pressKey(engine::Key::left);
            else if (at / size < cell / size)
                game.pressKey(engine::Key::down);
            else
                game.pressKey(engine::Key::up);
        }
        ASSERT_EQ(focusedCell(), cell);
    };
    walkTo(word.startPosition);
    game.pressKey(engine::Key::enter);
    game.step();
    // The first press only remembers a cell; the second one, on the word's other end, marks the
    // line and clears keyStart again.
    EXPECT_EQ(ws.keyStart, word.startPosition);
    walkTo(word.endPosition);
    game.pressKey(engine::Key::space);
    game.step();
    EXPECT_TRUE(ws.allWordData[0].found);
    EXPECT_FALSE(ws.keyStart);
    EXPECT_EQ(barNames(game).back(),
              std::to_string(word.startPosition) + "-" + std::to_string(word.endPosition));
}

TEST(WordSearchRecords, AFinishedCategoryIsMarkedAndItsLastLevelCounts) {
    HeadlessGame game;
    game.prefs().setInt(wordsearch::levelKey(8), 4);  // Space's last level
    // A negative stored level is treated as level 0: the label shows "lvl 1", and finishing it
    // stores 1.
    game.prefs().setInt(wordsearch::levelKey(2), -3);
    openWordSearch(game);
    EXPECT_EQ(entryText(game, 2), "Sports (lvl 1)");
    startCategory(game, 8);
    findEveryWord(game);
    EXPECT_EQ(game.prefs().getInt(wordsearch::finishedKey(8)), 1);
    EXPECT_TRUE(game.prefs().hasKey(wordsearch::bestTimeKey(8, 4)));
    // This is only the start of the time, so anything from 0:00 to 0:09 matches.
    EXPECT_NE(game.text("Time").find("Time 0:0"), std::string::npos) << game.text("Time");
    ASSERT_TRUE(game.tap("categoriesButton"));
    game.stepSeconds(1);
    // After the last level the number stays at 5 and a tick is added, so there is no level 6 to
    // offer.
    EXPECT_EQ(entryText(game, 8), "✔ Space (lvl 5)");
    startCategory(game, 2);
    findEveryWord(game);
    EXPECT_EQ(game.prefs().getInt(wordsearch::levelKey(2)), 1);  // played as level 0
}

TEST(WordSearchHint, AHintFlashesTheFirstLetterOfAnUnfoundWordAndIsCounted) {
    HeadlessGame game;
    openWordSearch(game);
    startCategory(game, 0);
    const WordSearch& ws = controller(game);
    // With the other words found, word 0 is the only one left for the hint to point at, which
    // makes the flashing letter predictable.
    for (size_t i = 1; i < ws.allWordData.size(); ++i)
        drawLine(game, ws.allWordData[i].startPosition, ws.allWordData[i].endPosition);
    // A reference to the live label, so the later checks see its colour change; `before` is a copy
    // to compare with.
    const engine::Text& first = *ws.characters[ws.allWordData[0].startPosition].label;
    const engine::Color before = first.color;
    ASSERT_TRUE(game.tap("hintButton"));
    game.step();
    EXPECT_FALSE(first.color == before);
    EXPECT_EQ(ws.hintsTaken, 1);
    // The hint is counted twice, once in the running game and once in the preferences.
    EXPECT_EQ(game.prefs().getInt(wordsearch::kHintsKey), 1);
    game.stepSeconds(2);
    EXPECT_TRUE(first.color == before);
}

}  // namespace
}  // namespace pairs::wordsearch_test
