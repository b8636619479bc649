#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/layout.h"
#include "platform/engine/slider.h"
#include "platform/engine/ui.h"
#include "sudoku/cell.h"
#include "sudoku/clue_generator.h"
#include "sudoku/grid.h"

namespace pairs {

class DragNumber;

// The sudoku scene controller, on the board element. At the scene start it fills a random
// solution and builds the board box by box, one cell at a time; then it takes clues away while
// the puzzle keeps one completion and no more than `maxClues` stay, fades the covers off the
// cells and brings in the number tray chip by chip. The player drags (or taps) digits into the
// cells; a reveal colours each entry right or wrong; a filled-in board is celebrated.
class Sudoku : public engine::ComponentOf<Sudoku> {
public:
    // --- set up by the scene
    sudoku::clueGenerator clueGeneratorType = sudoku::clueGenerator::automatic;
    // Seconds that pace the board build, the tray and the solution display.
    float effectTime = 0;
    engine::Color emptyColor, labelColor, clueColor, clueLabelColor, correctColor, wrongColor;
    // Alpha per second taken off the cell covers.
    float fadeSpeed = 0;
    int32_t simpleClueGeneratorMinClues = 0;
    // One board cell: an image with an outline that is off, the tag "cell", its text label as
    // child 0 and its cover image as child 1.
    engine::ObjectRef cell;
    // One 3 × 3 box: a grid layout.
    engine::ObjectRef cellGrid;
    engine::Ref<engine::Text> loadingText;
    // The number tray: eleven children, shown 1 to 10 and then 0.
    engine::ObjectRef numbers;
    engine::Ref<engine::Image> newButton;
    engine::Picture cellBackground;
    engine::Ref<engine::Text> maxCluesText;
    engine::Ref<engine::Slider> maxCluesSlider;
    engine::Ref<engine::Image> maxCluesHandle;
    // The celebration: an animator with "solved", and the label that shows the time.
    engine::Ref<engine::Animator> solvedAnimator;
    engine::Ref<engine::Text> solvedTimeText;
    engine::Sound solvedSound;

    // --- the puzzle
    int32_t maxClues = 0;
    int32_t clueAttempts = 0;
    engine::Ref<engine::GridLayout> grid;
    engine::Ref<engine::RectTransform> rect;
    bool fade = false;
    std::vector<pairs::cell> cells;

    // Hides the tray, dims the new-puzzle button, fits three boxes across, reads the clue
    // limit and generates the solution.
    void start() override;
    // The cover fade, the keys under the pointer and the back key.
    void update() override;
    // Every frame while it moves something by itself; never otherwise.
    double wakeUpIn() const override;

    // Reads "max clues" into the slider, its text and `maxClues`, colours the handle and
    // settles the automatic strategy.
    void readMaxClues();
    // The slider moved: stores its whole value and shows it; the next puzzle uses it.
    void updateMaxClues();
    // A random solution on fresh records, then the board build.
    void generate();
    // Clones the nine boxes and their cells one by one over effectTime, then makes the puzzle.
    engine::Routine loadGrid();
    // Takes clues away down to the limit and paints the board; sets `fade`.
    void getClues();
    // Shows the tray's children 1 to 10, one every effectTime / 15 seconds, then child 0.
    engine::Routine showNumbers();
    // Starts the solution display.
    void showSolution();
    // Colours every entry right or wrong and writes the solution, cell by cell.
    engine::Routine solution();
    // A new puzzle (the scene again), once the board has faded in.
    void restart();

    // Beyond dragging: a tapped chip is chosen (tapped again, it is let go) and a tapped cell
    // takes its digit.
    void chooseChip(DragNumber& chip);
    void cellTapped(engine::Object& cellObject);
    DragNumber* chosenChip() const { return chosen_.get(); }

    // The list position of a board cell object (named after it); -1 if the name is not one.
    int positionOf(const engine::Object& cellObject) const;
    // True for a clue cell.
    bool isClue(int position) const;
    // Writes a digit (0 empties) into a non-clue cell: into the board, then onto its label.
    void enter(int position, int digit);
    // Every non-clue cell shows its solution digit.
    bool solved() const;
    const sudoku::Grid& board() const { return board_; }

private:
    engine::Object* cellObject(int position) const;
    engine::Image* imageOf(int position) const;
    engine::Image* coverOf(int position) const;
    void paint();
    void colourHandle();
    void showDigit(int position);
    void takeKeys();
    void celebrate();

    sudoku::Grid board_;
    bool made_ = false;      // the puzzle is on the board
    bool revealed_ = false;  // the solution was asked for
    bool celebrated_ = false;
    double madeAt_ = 0;
    engine::Ref<DragNumber> chosen_;
};

}  // namespace pairs
