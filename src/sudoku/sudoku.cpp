// The sudoku scene's start, its frame step, the clue-limit slider, the grade and the restart.
#include "sudoku/sudoku.h"

#include <algorithm>
#include <cmath>

#include "game/cell_size.h"
#include "game/going_back.h"
#include "game/scene_names.h"
#include "game/services.h"
#include "sudoku/sudoku_names.h"
#include "sudoku/sudoku_scene.h"
#include "sudoku/sudoku_texts.h"

namespace pairs {

// The clue limit, the grade and any saved puzzle are all read before generate(), because
// generate() and the board build it starts work from them. Returning early for a missing template
// leaves `cells` empty and `made_` false, so no puzzle is ever made in this scene.
void Sudoku::start() {
    engine::Engine& e = engine();
    if (numbers) numbers->setActive(false);
    if (confirmPanel) confirmPanel->setActive(false);
    if (newButton) newButton->color.a = 0.3f;
    grid = object().getComponent<engine::GridLayout>();
    rect = &rectTransform();
    if (!grid || !cell || !cellGrid) {
        e.log().error("Sudoku: the board has no grid layout, or no cell or box template");
        return;
    }
    fitSquareCells(*grid, rect->rect(), 3, 3, false);
    readMaxClues();
    // A stored number outside 0 to 2 falls back to easy, so the cast below yields one of the three
    // grades.
    const int32_t grade = prefs(e).getInt(sudoku::kDifficultyKey);
    difficulty_ = grade >= 0 && grade <= 2 ? static_cast<sudoku::Difficulty>(grade)
                                           : sudoku::Difficulty::easy;
    // A resumed puzzle brings its own grade, which replaces the stored choice for this board only;
    // showDifficulty() reads the store again and still marks the grade of the next puzzle.
    resumed_ = sudoku::decode(prefs(e).getString(sudoku::kSavedKey));
    if (resumed_) difficulty_ = resumed_->difficulty;
    if (levelLine) levelLine->text = sudoku::difficultyText(difficulty_).in(currentLanguage(e));
    showDifficulty();
    showTools();
    generate();
}

void Sudoku::update() {
    engine::Engine& e = engine();
    if (backKeyLeadsTo(e, scenes::puzzles)) return;
    if (fade) {
        // Exactly 1 is the value restart() tests for, so the button starts working here, with the
        // first frame of the fade.
        if (newButton) newButton->color.a = 1;
        if (loadingText) loadingText->color = {1, 1, 1, 0};
        if (numbers && !numbers->activeSelf()) startRoutine(showNumbers());
        // The covers all lose the same step, so cell 0's stands for the whole board. A missing
        // cover also ends the fade.
        engine::Image* first = coverOf(0);
        if (!first || first->color.a <= 0) {
            fade = false;
            // The clock runs from the moment the whole board shows.
            if (made_) clockFrom_ = e.time().timeExact();
        } else {
            // Scaled by the frame time, so the fade lasts equally long at any frame rate: with a
            // fadeSpeed of 2, a cover of alpha 1 is gone in half a second.
            const float step = e.time().deltaTime() * fadeSpeed;
            for (int i = 0; i < sudoku::kCells; ++i) {
                if (engine::Image* cover = coverOf(i)) cover->color.a -= step;
            }
        }
    }
    if (!made_) return;
    // While the question is open the board waits for the answer.
    if (!confirmPanel || !confirmPanel->activeSelf()) {
        followPointer();
        takeKeys();
    }
    showClock();
}

void Sudoku::readMaxClues() {
    // Zero counts as no stored limit and gives 50.
    const int32_t stored = prefs(engine()).getInt(sudoku::kMaxCluesKey);
    // A limit the slider cannot show (an old or edited store) is read as the nearest it can.
    maxClues = stored != 0 ? std::clamp(stored, kMaxCluesSliderMin, kMaxCluesSliderMax) : 50;
    // Set without notifying, so that showing the limit does not count as the player moving the
    // slider.
    if (maxCluesSlider) maxCluesSlider->setValueWithoutNotify(static_cast<float>(maxClues));
    if (maxCluesText) maxCluesText->text = std::to_string(maxClues);
    colourHandle();
    clueGeneratorType =
        sudoku::resolveClueGenerator(clueGeneratorType, maxClues, simpleClueGeneratorMinClues);
}

void Sudoku::updateMaxClues() {
    if (!maxCluesSlider) return;
    platform::PrefStore& store = prefs(engine());
    store.setInt(sudoku::kMaxCluesKey, static_cast<int32_t>(maxCluesSlider->value()));
    maxClues = store.getInt(sudoku::kMaxCluesKey);
    if (maxCluesText) maxCluesText->text = std::to_string(maxClues);
    colourHandle();
}

// A low limit gives a redder handle, a high one a greener: 50 gives red 0.5 and green about 0.38.
void Sudoku::colourHandle() {
    if (!maxCluesHandle) return;
    const float m = static_cast<float>(maxClues);
    maxCluesHandle->color = {(100 - m) / 100, m / 130, 0.2f, 1};
}

void Sudoku::chooseDifficulty(sudoku::Difficulty d) {
    // Like the clue limit, the grade is for the next puzzle; the one on the board keeps its own.
    prefs(engine()).setInt(sudoku::kDifficultyKey, static_cast<int32_t>(d));
    showDifficulty();
}

void Sudoku::showDifficulty() {
    const int32_t next = prefs(engine()).getInt(sudoku::kDifficultyKey);
    for (int k = 0; k < 3; ++k) {
        if (engine::Image* b = difficultyButtons[k].get())
            b->color = k == next ? difficultyChosenColor : difficultyColor;
    }
}

void Sudoku::restart() {
    if (!newButton || newButton->color.a != 1) return;
    leaving_ = true;
    // The reloaded scene's start() decodes this key, so it is emptied before the load; otherwise
    // the same puzzle would come back.
    prefs(engine()).setString(sudoku::kSavedKey, "");
    engine().loadScene(engine().activeSceneName());
}

// Whole seconds, rounded down: 120 from before a resume and 3.9 since the board showed give 123.
// Until the clock starts, only the earlier seconds count.
int32_t Sudoku::secondsPlayed() const {
    if (!clockFrom_) return secondsBefore_;
    const double now = stoppedAt_ ? *stoppedAt_ : engine().time().timeExact();
    return secondsBefore_ + static_cast<int32_t>(std::floor(std::max(0.0, now - *clockFrom_)));
}

void Sudoku::showClock() {
    const int32_t s = secondsPlayed();
    // `clockShown_` starts at -1, so the first call writes the text even at zero seconds; later
    // calls rewrite it only when the second changes.
    if (s == clockShown_ || !clockText) return;
    clockShown_ = s;
    clockText->text = sudoku::elapsedText(static_cast<float>(s));
}

bool Sudoku::clockRunning() const {
    return clockFrom_ && !stoppedAt_ && !celebrated_ && !revealed_;
}

double Sudoku::wakeUpIn() const {
    if (fade) return 0;
    if (!clockFrom_ || celebrated_ || revealed_) return engine::kNever;
    const double played = engine().time().timeExact() - *clockFrom_;
    // The time left to the next whole second: 12.3 played gives 0.7. The small addend makes
    // exactly 12 round up to 13, giving a wait of 1 instead of 0.
    return std::max(0.0, std::ceil(played + 1e-6) - played);
}

}  // namespace pairs
