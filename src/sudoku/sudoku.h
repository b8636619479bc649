#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/keyboard_focus.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/layout.h"
#include "platform/engine/slider.h"
#include "platform/engine/ui.h"
#include "sudoku/cell.h"
#include "sudoku/clue_generator.h"
#include "sudoku/grader.h"
#include "sudoku/grid.h"
#include "sudoku/play.h"
#include "sudoku/saved_puzzle.h"

namespace pairs {

class DragNumber;

// The sudoku scene controller, on the board element. At the scene start it fills a random
// solution and builds the board box by box, one cell at a time; then it takes clues away while
// the puzzle keeps one completion and no more than `maxClues` stay, until the puzzle has the
// chosen grade, fades the covers off the cells and brings in the number tray chip by chip. An
// unfinished puzzle kept in the store comes back instead of a new one. The player drags (or
// taps, or types) digits and pencil marks into the cells, undoes and redoes them, asks for a
// hint; a reveal colours each entry right or wrong; a filled-in board is celebrated and counted.
class Sudoku : public engine::ComponentOf<Sudoku> {
public:
    // --- set up by the scene
    sudoku::clueGenerator clueGeneratorType = sudoku::clueGenerator::automatic;
    // Seconds that pace the board build, the tray and the solution display.
    float effectTime = 0;
    engine::Color emptyColor, labelColor, clueColor, clueLabelColor, correctColor, wrongColor;
    // The selected cell, the cells that share a row, column or box with it, the cells that hold
    // its digit, and the text of a digit that clashes with a peer.
    engine::Color selectedColor, shadeColor, sameDigitColor, clashColor;
    // A chip whose nine digits are all placed, and the chip chosen by a tap.
    engine::Color doneChipColor, chosenChipColor;
    // Alpha per second taken off the cell covers.
    float fadeSpeed = 0;
    int32_t simpleClueGeneratorMinClues = 0;
    // One board cell: an image with an outline that is off, the tag "cell", its text label as
    // child 0 and its cover image as child 1.
    engine::ObjectRef cell;
    // The pencil marks of one cell: nine labels, digit d's the (d − 1)th. A cell gets a clone
    // as its child 2 with its first mark, so that a board with few marks stays light.
    engine::ObjectRef cellMarks;
    // One 3 × 3 box: a grid layout.
    engine::ObjectRef cellGrid;
    engine::Ref<engine::Text> loadingText;
    // The number tray: eleven children, shown 1 to 10 and then 0 (the hint line).
    engine::ObjectRef numbers;
    engine::Ref<engine::Text> trayHint;
    engine::Ref<engine::Image> newButton;
    engine::Picture cellBackground;
    engine::Ref<engine::Text> maxCluesText;
    engine::Ref<engine::Slider> maxCluesSlider;
    engine::Ref<engine::Image> maxCluesHandle;
    // The grade choice: one button each for easy, medium and hard, and their colours.
    std::array<engine::Ref<engine::Image>, 3> difficultyButtons;
    engine::Color difficultyColor, difficultyChosenColor;
    // The notes switch (its image shows it on), undo, redo and hint.
    engine::Ref<engine::Image> notesButton;
    engine::Color notesOffColor, notesOnColor;
    engine::Ref<engine::Button> undoButton, redoButton, hintButton;
    engine::Ref<engine::Text> clockText;
    // The grade of the puzzle on the board.
    engine::Ref<engine::Text> levelLine;
    // The question before the solution is shown.
    engine::ObjectRef confirmPanel;
    // The celebration: an animator with "solved", the time, the records and the hints.
    engine::Ref<engine::Animator> solvedAnimator;
    engine::Ref<engine::Text> solvedTimeText, solvedRecordText;
    engine::Sound solvedSound;

    // --- the puzzle
    int32_t maxClues = 0;
    int32_t clueAttempts = 0;
    engine::Ref<engine::GridLayout> grid;
    engine::Ref<engine::RectTransform> rect;
    bool fade = false;
    std::vector<pairs::cell> cells;

    // Hides the tray, dims the new-puzzle button, fits three boxes across, reads the clue
    // limit and the grade, and brings back the unfinished puzzle or generates a solution.
    void start() override;
    // The cover fade, the keys, the pointer's cell, the clock and the back key.
    void update() override;
    // Every frame while it moves something by itself, at the clock's next second while playing.
    double wakeUpIn() const override;
    // Leaving the scene keeps the unfinished puzzle with its time.
    void onDestroy() override;
    // The clock runs: the whole board shows, not yet solved nor given away.
    bool clockRunning() const;

    // Reads "max clues" into the slider, its text and `maxClues`, colours the handle and
    // settles the automatic strategy. A stored limit outside the slider's range is brought in.
    void readMaxClues();
    // The slider moved: stores its whole value and shows it; the next puzzle uses it.
    void updateMaxClues();
    // The grade of the next puzzle, stored and shown on the choice.
    void chooseDifficulty(sudoku::Difficulty d);
    // A random solution on fresh records, then the board build.
    void generate();
    // Clones the nine boxes and their cells one by one over effectTime, then makes the puzzle.
    engine::Routine loadGrid();
    // One cell of the build, its box first when it is the box's first; false once a template
    // is gone.
    bool placeCell(int position);
    // Takes clues away down to the limit, until the puzzle has the grade, and paints the board;
    // sets `fade`.
    void getClues();
    // Shows the tray's children 1 to 10, one every effectTime / 15 seconds, then child 0.
    engine::Routine showNumbers();
    // Asks first, then starts the solution display; a revealed puzzle does not count.
    void showSolution();
    void confirmSolution();
    void cancelSolution();
    // Colours every entry right or wrong and writes the solution, cell by cell.
    engine::Routine solution();
    // A new puzzle (the scene again), once the board has faded in; the unfinished one is
    // forgotten.
    void restart();

    // Beyond dragging: a tapped chip is chosen (tapped again, it is let go) and a tapped cell
    // takes its digit, or its mark with notes on.
    void chooseChip(DragNumber& chip);
    void cellTapped(engine::Object& cellObject);
    DragNumber* chosenChip() const { return chosen_.get(); }
    // A chip dropped on a cell: its digit, or its mark with notes on.
    void dropped(int position, int digit);

    // The board cell whose centre lies nearest a canvas point; none before the board is built.
    engine::Object* cellNearest(engine::Vec2 canvasPoint) const;
    // The list position of a board cell object (named after it); -1 if the name is not one.
    int positionOf(const engine::Object& cellObject) const;
    // True for a clue cell.
    bool isClue(int position) const;
    // Writes a digit (0 empties) into a non-clue cell: into the board, then onto its label.
    void enter(int position, int digit);
    // Notes or un-notes a digit in an empty non-clue cell.
    void mark(int position, int digit);
    void toggleNotes();
    bool notesOn() const { return notesOn_; }
    void undo();
    void redo();
    // Fills one cell that a single technique decides and says which.
    void hint();
    // Every non-clue cell shows its solution digit.
    bool solved() const;
    const sudoku::Grid& board() const { return play_.grid(); }
    const sudoku::Play& play() const { return play_; }
    // The cell the keys act on and whose row, column and box are shaded; -1 for none.
    int selected() const { return selected_; }
    sudoku::Difficulty difficulty() const { return difficulty_; }
    int32_t hintsUsed() const { return hints_; }
    // Seconds played on this puzzle, those before a resume included.
    int32_t secondsPlayed() const;

private:
    engine::Object* cellObject(int position) const;
    engine::Image* imageOf(int position) const;
    engine::Image* coverOf(int position) const;
    // The cell's marks; with `create`, cloned in when it has none yet.
    engine::Object* marksOf(int position, bool create = false);
    engine::Routine builtBoard();
    void madePuzzle(const sudoku::Grid& puzzle);
    void save();
    void paint();
    void colourHandle();
    void showDifficulty();
    void showTools();
    void showClock();
    void takeKeys();
    void followPointer();
    void moved();
    void celebrate();

    sudoku::Grid board_;  // the grid while the puzzle is made
    sudoku::Play play_;   // the puzzle being played
    sudoku::Difficulty difficulty_ = sudoku::Difficulty::easy;
    bool made_ = false;      // the puzzle is on the board
    bool revealed_ = false;  // the solution was asked for
    bool celebrated_ = false;
    bool notesOn_ = false;
    bool leaving_ = false;  // for a new puzzle: nothing to keep
    int selected_ = -1;
    int32_t hints_ = 0;
    int32_t secondsBefore_ = 0;        // played before this scene brought the puzzle back
    std::optional<double> clockFrom_;  // when the board showed whole
    std::optional<double> stoppedAt_;  // the clock stopped: solved, or the solution shown
    int32_t clockShown_ = -1;
    std::optional<sudoku::SavedPuzzle> resumed_;          // the unfinished puzzle to bring back
    std::array<uint8_t, sudoku::kCells> revealColour_{};  // 1 right, 2 wrong once revealed
    engine::Ref<DragNumber> chosen_;
    engine::Ref<KeyboardFocus> focus_;
    engine::ObjectRef box_;  // the box the build is filling
    engine::Vec2 pointer_;
};

}  // namespace pairs
