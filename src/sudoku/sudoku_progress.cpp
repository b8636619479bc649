// What outlives the scene: the unfinished puzzle after every move, and a solved one counted.
#include "game/pref_keys.h"
#include "game/services.h"
#include "sudoku/saved_puzzle.h"
#include "sudoku/sudoku.h"
#include "sudoku/sudoku_names.h"
#include "sudoku/sudoku_records.h"
#include "sudoku/sudoku_texts.h"

namespace pairs {

// Packs the grid, marks, played time, grade and hint count into one string under kSavedKey, the
// key recordSolved overwrites when a puzzle is solved.
void Sudoku::save() {
    // A solved or revealed puzzle is over; the store forgot it then.
    if (!made_ || revealed_ || celebrated_) return;
    sudoku::SavedPuzzle saved;
    saved.grid = play_.grid();
    saved.marks = play_.marks();
    saved.seconds = secondsPlayed();
    saved.difficulty = difficulty_;
    saved.hints = hints_;
    prefs(engine()).setString(sudoku::kSavedKey, sudoku::encode(saved));
}

void Sudoku::onDestroy() {
    if (!leaving_) save();
}

void Sudoku::celebrate() {
    // The flag is set before anything is stored, so a second call cannot count the same puzzle
    // twice, and from then on save() returns early and cannot bring back the finished puzzle.
    if (celebrated_ || revealed_ || !solved()) return;
    celebrated_ = true;
    stoppedAt_ = engine().time().timeExact();
    const int32_t seconds = secondsPlayed();
    platform::PrefStore& store = prefs(engine());
    // Must run before the reads below: the count and best time shown are fetched from the store
    // again and have to include this puzzle.
    const bool best = sudoku::recordSolved(store, difficulty_, seconds);
    const std::string idioma = currentLanguage(engine());
    const std::string time = sudoku::elapsedText(static_cast<float>(seconds));
    engine().log().info("Sudoku solved in " + time);
    std::string timeLine = std::string(sudoku::kSolvedIn.in(idioma)) + " " + time;
    // A puzzle solved without hints shows the time alone; with two hints and 125 seconds the
    // English line reads "Time 02:05 · Hints 2".
    if (hints_ > 0)
        timeLine += " · " + std::string(sudoku::kHints.in(idioma)) + " " + std::to_string(hints_);
    // Both labels are optional; without them the puzzle is still counted.
    if (solvedTimeText) solvedTimeText->text = timeLine;
    if (solvedRecordText) {
        const std::string bestTime =
            sudoku::elapsedText(static_cast<float>(store.getInt(sudoku::bestKey(difficulty_))));
        // In English this gives "Easy · New best! · 3 solved", or "Easy · Best 02:05 · 3 solved"
        // when the old time stands.
        solvedRecordText->text = std::string(sudoku::difficultyText(difficulty_).in(idioma)) +
                                 " · " +
                                 (best ? std::string(sudoku::kNewBest.in(idioma))
                                       : std::string(sudoku::kBest.in(idioma)) + " " + bestTime) +
                                 " · " + std::to_string(store.getInt(sudoku::kSolvedKey)) + " " +
                                 sudoku::kSolvedCount.in(idioma);
    }
    showTools();
    if (solvedAnimator) solvedAnimator->setBool("solved", true);
    if (store.getString(keys::sonido) == "on") engine().playOneShot(solvedSound);
}

}  // namespace pairs
