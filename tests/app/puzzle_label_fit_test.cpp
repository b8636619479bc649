// The puzzles' screens in every state (playing, finished, each word a list can show), in each
// of the six languages on four screens, judged as label_checker.h says.
#include "game/pref_keys.h"
#include "label_checker.h"
#include "sliding/sliding_names.h"
#include "sliding/sliding_puzzle.h"
#include "sudoku/sudoku.h"
#include "tictactoe/tictactoe.h"
#include "wordsearch/unicode_text.h"
#include "wordsearch/word_categories.h"
#include "wordsearch/word_list.h"
#include "wordsearch/wordsearch.h"
#include "wordsearch/wordsearch_names.h"
#include "wordsearch/wordsearch_texts.h"

namespace {

using label_check::LabelFit;

// Each test gets its own game from the base fixture's SetUp, opened in one language at one height,
// while the fonts are shared by the whole suite.
class PuzzleLabelFitTest : public LabelFit {
protected:
    // Looks the component up in the scene that is open now, so call it after opening the scene and
    // again after each reopening.
    template <class Controller>
    Controller& controller() {
        Controller* c = game->engine().findObjectOfType<Controller>();
        EXPECT_NE(c, nullptr);
        return *c;
    }

    // Draws a line from one letter cell to another with the mouse.
    void drawLine(int32_t from, int32_t to) {
        // Presses on the first letter, drags in four steps and releases on the second. From x =
        // 100 to x = 500 the held frames are at 200, 300, 400 and 500, so the pointer already
        // rests on the last letter when the button goes up.
        pairs::WordSearch& ws = controller<pairs::WordSearch>();
        const engine::Vec2 a = ws.characters.at(from).label->rectTransform().position();
        const engine::Vec2 b = ws.characters.at(to).label->rectTransform().position();
        game->frame({.mousePosition = a, .mouseHeld = true, .mouseWentDown = true});
        for (int i = 1; i <= 4; ++i)
            game->frame({.mousePosition = lerp(a, b, i / 4.0f), .mouseHeld = true});
        game->frame({.mousePosition = b, .mouseWentUp = true});
    }
};

TEST_P(PuzzleLabelFitTest, PuzzlesScreen) {
    // Stored before the scene opens, so that the screen is built with progress to show.
    game->prefs().setInt(pairs::sliding::kLevelKey, 5);
    game->prefs().setInt(pairs::wordsearch::levelKey(0), 6);
    open("Puzzles");
    check("puzzles, with progress");
}

TEST_P(PuzzleLabelFitTest, Sudoku) {
    // Goes past the fixture's open(), which steps two frames: one frame and a settle time of 0
    // catch the screen while the puzzle is still being made.
    game->open("Sudoku");
    game->step();
    check("sudoku, making the puzzle", 0);
    pairs::Sudoku& s = controller<pairs::Sudoku>();
    // Waits up to 10 seconds for the fade to end and the 9 x 9 = 81 cells to exist. The size is
    // tested before `cells[0]` is read, and `numbers` before it is asked whether it is active.
    ASSERT_TRUE(game->stepUntil(
        [&] {
            return !s.fade && s.numbers && s.numbers->activeSelf() && s.cells.size() == 81 &&
                   s.cells[0].label;
        },
        10));
    check("sudoku", 2);
    for (size_t i = 0; i < s.cells.size(); ++i) {
        const pairs::cell& c = s.cells[i];
        // Clues are filled in already. Each other cell is found by its index as object name,
        // hovered, and given its solution's digit from the keyboard.
        if (c.clue) continue;
        game->hoverAt(*game->centre(std::to_string(i)));
        game->pressKey(engine::digitKey(c.solution));
    }
    game->step();
    ASSERT_TRUE(game->visible("solvedBanner"));
    check("sudoku solved", 2);
}

TEST_P(PuzzleLabelFitTest, WordSearch) {
    const std::string language = GetParam().language;
    open("Word Search");
    check("word search categories");
    ASSERT_TRUE(game->tap("0"));
    game->stepSeconds(2);
    pairs::WordSearch& ws = controller<pairs::WordSearch>();
    ASSERT_FALSE(ws.characters.empty());
    check("word search level");

    // Every word a list can show, in the list's entry; every category in the level line.
    engine::Object* list = game->find("wordLabelList");
    ASSERT_TRUE(list && list->childCount() > 0);
    engine::Text* entry = list->child(0)->child(0)->getComponent<engine::Text>();
    ASSERT_NE(entry, nullptr);
    std::vector<std::string> words, levelLines;
    // A category carries its words either in its own puzzles or, when `words` is set, in a text
    // asset that has to be read and parsed. Both hold UTF-32, while labels take UTF-8.
    for (const pairs::category& c : pairs::wordCategories(language)) {
        if (c.words.empty()) {
            for (const pairs::wordPuzzle& p : c.wordPuzzles)
                for (const std::u32string& w : p.words) words.push_back(pairs::encodeUtf8(w));
        } else {
            const pairs::WordList read = pairs::readWordList(c.words, game->engine().text(c.words));
            for (const std::u32string& w : read.words) words.push_back(pairs::encodeUtf8(w));
        }
        // Ends in the number of puzzles the category holds, so one with 12 is checked with two
        // digits.
        levelLines.push_back(c.name + pairs::wordsearch_texts::levelPart.in(language) +
                             std::to_string(c.wordPuzzles.size()));
    }
    // checkEach judges this one entry with each word in turn and puts its own text back, so the
    // level can still be played afterwards.
    checkEach("word list entry", *entry, words);
    ASSERT_NE(ws.levelLabel.get(), nullptr);
    checkEach("level line", *ws.levelLabel, levelLines);

    // A copy, so that the loop doesn't depend on what the game does to its own list while words
    // are being found.
    const std::vector<pairs::wordData> all = ws.allWordData;
    for (const pairs::wordData& w : all) drawLine(w.startPosition, w.endPosition);
    ASSERT_TRUE(ws.levelDone);
    check("word search end panel", 2);
}

TEST_P(PuzzleLabelFitTest, SlidingPuzzle) {
    // The stored level counts from 0, the names in the reports from 1: these are pictures 1 and 6.
    for (int level : {0, 5}) {
        game->prefs().setInt(pairs::sliding::kLevelKey, level);
        open("Sliding Puzzle");
        pairs::SlidingPuzzle& p = controller<pairs::SlidingPuzzle>();
        ASSERT_TRUE(game->stepUntil([&] { return !p.tiles.empty(); }, 5));
        check("sliding picture " + std::to_string(level + 1), 2);
        // The finish as a last move shows it.
        p.startRoutine(p.endGame());
        // The three seconds of settling also run the routine started above, so the finished state
        // is what gets drawn.
        check("sliding picture " + std::to_string(level + 1) + " complete", 3);
    }
}

TEST_P(PuzzleLabelFitTest, TicTacToe) {
    struct Game {
        const char* result;
        std::vector<int> moves;
    };
    // Moves alternate, X first. In the first game X takes 0, 3 and 6, the left column, against O's
    // 1 and 4. The second fills the board as X O X / X O O / O X X, where no line holds three
    // alike.
    const Game games[] = {{"won", {0, 1, 3, 4, 6}}, {"drawn", {0, 1, 2, 4, 3, 5, 7, 6, 8}}};
    for (const Game& g : games) {
        open("Tic Tac Toe");
        // Cells are named 0 to 8, so the last one's presence shows that the board has been built.
        ASSERT_TRUE(game->stepUntil([&] { return game->find("8") != nullptr; }, 3));
        game->stepSeconds(0.5);
        check("tic-tac-toe");
        for (int cell : g.moves) {
            ASSERT_TRUE(game->tap(std::to_string(cell))) << cell;
            // Gives the game time to take each move before the next tap.
            game->stepSeconds(0.6);
        }
        check(std::string("tic-tac-toe ") + g.result, 3);
    }
}

// Every game's how-to-play card, over its header.
TEST_P(PuzzleLabelFitTest, HowToPlay) {
    for (const char* scene : {"Memory game", "Memory game levels", "Sudoku", "Word Search",
                              "Sliding Puzzle", "Tic Tac Toe"}) {
        open(scene);
        // The extra mode's start card covers the header until the level starts.
        if (game->visible("botonStart")) {
            ASSERT_TRUE(game->tap("botonStart"));
        }
        ASSERT_TRUE(game->tap("helpButton")) << scene;
        ASSERT_TRUE(game->visible("helpClose")) << scene;
        // Judged right after the tap, with no settling; check() still lays the card out before
        // drawing it.
        check(std::string("help of ") + scene, 0);
        ASSERT_TRUE(game->tap("helpClose"));
    }
}

// Six languages by four heights run each test 24 times, under names such as `fr_1920`.
INSTANTIATE_TEST_SUITE_P(SixLanguages, PuzzleLabelFitTest,
                         ::testing::ValuesIn(label_check::everyScreen()), label_check::nameOf);

}  // namespace
