// The sudoku scene's start, its frame step, the clue-limit slider and the restart.
#include "sudoku/sudoku.h"

#include "game/cell_size.h"
#include "game/pref_keys.h"
#include "game/scene_names.h"
#include "game/services.h"
#include "sudoku/sudoku_names.h"

namespace pairs {

void Sudoku::start() {
    engine::Engine& e = engine();
    if (numbers) numbers->setActive(false);
    if (newButton) newButton->color.a = 0.3f;
    grid = object().getComponent<engine::GridLayout>();
    rect = &rectTransform();
    if (!grid || !cell || !cellGrid) {
        e.log().error("Sudoku: the board has no grid layout, or no cell or box template");
        return;
    }
    fitSquareCells(*grid, rect->rect(), 3, 3, false);
    readMaxClues();
    generate();
}

void Sudoku::update() {
    engine::Engine& e = engine();
    if (e.input().backKeyDown()) {
        e.loadScene(scenes::puzzles);
        return;
    }
    if (fade) {
        if (newButton) newButton->color.a = 1;
        if (loadingText) loadingText->color = {1, 1, 1, 0};
        if (numbers && !numbers->activeSelf()) startRoutine(showNumbers());
        engine::Image* first = coverOf(0);
        if (!first || first->color.a <= 0) {
            fade = false;
        } else {
            const float step = e.time().deltaTime() * fadeSpeed;
            for (int i = 0; i < sudoku::kCells; ++i) {
                if (engine::Image* cover = coverOf(i)) cover->color.a -= step;
            }
        }
    }
    takeKeys();
}

void Sudoku::readMaxClues() {
    const int32_t stored = prefs(engine()).getInt(keys::maxClues);
    maxClues = stored != 0 ? stored : 50;
    if (maxCluesSlider) maxCluesSlider->setValueWithoutNotify(static_cast<float>(maxClues));
    if (maxCluesText) maxCluesText->text = std::to_string(maxClues);
    colourHandle();
    clueGeneratorType =
        sudoku::resolveClueGenerator(clueGeneratorType, maxClues, simpleClueGeneratorMinClues);
}

void Sudoku::updateMaxClues() {
    if (!maxCluesSlider) return;
    platform::PrefStore& store = prefs(engine());
    store.setInt(keys::maxClues, static_cast<int32_t>(maxCluesSlider->value()));
    maxClues = store.getInt(keys::maxClues);
    if (maxCluesText) maxCluesText->text = std::to_string(maxClues);
    colourHandle();
}

void Sudoku::colourHandle() {
    if (!maxCluesHandle) return;
    const float m = static_cast<float>(maxClues);
    maxCluesHandle->color = {(100 - m) / 100, m / 130, 0.2f, 1};
}

void Sudoku::restart() {
    if (newButton && newButton->color.a == 1) engine().loadScene(engine().activeSceneName());
}

double Sudoku::wakeUpIn() const {
    return fade ? 0 : engine::kNever;
}

}  // namespace pairs
