// An unfinished level kept in the store at every move, and brought back as it was.
#include <algorithm>

#include "game/cell_size.h"
#include "game/services.h"
#include "wordsearch/draw_lines.h"
#include "wordsearch/line_rules.h"
#include "wordsearch/saved_word_game.h"
#include "wordsearch/unicode_text.h"
#include "wordsearch/wordsearch.h"
#include "wordsearch/wordsearch_names.h"

namespace pairs {

std::optional<SavedWordGame> WordSearch::savedGame(int32_t index, int32_t level) const {
    if (index < 0 || index >= static_cast<int32_t>(categories.size())) return std::nullopt;
    const std::vector<wordPuzzle>& puzzles = categories[index].wordPuzzles;
    // Must come before puzzles[level] is read below: a level past the end has no puzzle to compare
    // with.
    if (level >= static_cast<int32_t>(puzzles.size())) return std::nullopt;
    std::optional<SavedWordGame> saved =
        decodeSavedGame(prefs(engine()).getString(wordsearch::gameKey(index)));
    // A saved game of another level, or of a puzzle since changed, is no longer this level.
    if (!saved || saved->level != level || saved->size != puzzles[level].size) return std::nullopt;
    return saved;
}

// Rebuilds the level from a save. The loops use the board's own size, not saved.size, so size must
// already match the save and saved.letters must hold size * size entries.
void WordSearch::restore(const SavedWordGame& saved) {
    words.clear();
    allWordData.clear();
    for (const SavedWord& w : saved.words) {
        words.push_back(w.word);
        allWordData.push_back({w.word, w.startPosition, w.endPosition, w.found, {}});
    }
    if (grid && rect) width = fitSquareCells(*grid, rect->rect(), size, size, center);
    characters.clear();
    // Row by row: with size 10, entry 23 goes to column 3, row 2. saveGame writes the letters in
    // this same order.
    for (int32_t i = 0; i < size * size; ++i)
        characters.push_back({{}, saved.letters[i], i % size, i / size});
    seconds = saved.seconds;
    loadGrid();
    startRoutine(restoreBars(saved.bars));
}

// Takes the bars by value: the coroutine goes on after restore has returned, when a reference to
// its argument could be dangling.
engine::Routine WordSearch::restoreBars(std::vector<SavedBar> bars) {
    // The bars lie between the cells, which the grid places at the next layout.
    co_await engine::nextFrame();
    // Bars drawn by either pointer all come back through the mouse input, in their saved order;
    // the save doesn't record which pointer drew them.
    DrawLines* input = engine().findObjectOfType<DrawLinesMouseInput>();
    if (!input) co_return;
    for (const SavedBar& b : bars)
        input->restoreBar(b.startPosition, b.endPosition, {b.red, b.green, b.blue, b.alpha});
}

void WordSearch::saveGame() {
    // Once the level is done nothing more is written, so a finished board isn't stored as an
    // unfinished one.
    if (!levelStarted_ || levelDone || characters.empty()) return;
    SavedWordGame saved;
    saved.level = storedLevel(category);
    saved.size = size;
    saved.seconds = seconds;
    for (const pairs::characterCell& c : characters) saved.letters += c.character;
    for (const wordData& w : allWordData)
        saved.words.push_back({w.word, w.startPosition, w.endPosition, w.found});
    // Both pointers' bars, in the order they were drawn.
    std::vector<const engine::Object*> bars;
    DrawLines* inputs[] = {engine().findObjectOfType<DrawLinesMouseInput>(),
                           engine().findObjectOfType<DrawLinesTouchInput>()};
    for (DrawLines* input : inputs)
        if (input)
            for (const engine::ObjectRef& bar : input->lines)
                if (bar) bars.push_back(bar.get());
    // The two inputs keep separate lists, and the sibling index merges them: mouse bars at 0 and 2
    // with a touch bar at 1 are saved as mouse, touch, mouse.
    std::sort(bars.begin(), bars.end(), [](const engine::Object* a, const engine::Object* b) {
        return a->siblingIndex() < b->siblingIndex();
    });
    for (const engine::Object* bar : bars) {
        // A bar's end cells are read back from its object's name, so renaming a bar would drop it
        // from the save.
        const auto ends = lineEnds(bar->name());
        if (!ends) continue;
        const engine::Image* image = bar->getComponent<engine::Image>();
        const engine::Color c = image ? image->color : engine::Color{};
        saved.bars.push_back({ends->first, ends->second, c.r, c.g, c.b, c.a});
    }
    const std::string key = wordsearch::gameKey(category);
    const std::string text = encodeSavedGame(saved);
    // The game and the mark pointing to it are written in one call, so they belong to the same
    // category. The mark is the index + 1, since 0 stands for none: category 0 stores 1.
    prefs(engine()).setTogether(
        {{key, std::string_view(text)}, {wordsearch::kLastGameKey, category + 1}});
}

}  // namespace pairs
