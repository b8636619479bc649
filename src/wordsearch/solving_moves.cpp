/*
 * Chooses one move at a time for an automatic player, working from the current scene. A finished
 * level leads to the next button; otherwise the first word not yet found is dragged, and if that
 * can't be done a category is tapped. No state is kept between calls, so progress shows up only
 * through the word search itself.
 */
#include "wordsearch/solving_moves.h"

#include "wordsearch/wordsearch.h"

namespace pairs {
namespace {

std::optional<SolvingMove> drawWord(const WordSearch& game) {
    for (const wordData& word : game.allWordData) {
        if (word.found) continue;
        const auto at = [&](int32_t cell) -> engine::Object* {
            // A cell out of range or without a label gives null, and the word is then not drawn.
            if (cell < 0 || cell >= static_cast<int32_t>(game.characters.size())) return nullptr;
            const auto& label = game.characters[static_cast<size_t>(cell)].label;
            return label ? &label->object() : nullptr;
        };
        engine::Object *first = at(word.startPosition), *last = at(word.endPosition);
        if (first && last && first->activeInHierarchy()) return dragOnto(*first, *last, 4);
        // The first word not found decides: if its letters can't be used now, later words aren't
        // tried, and nextMove turns to the categories.
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<SolvingMove> pickCategory(engine::Engine& engine, const WordSearch& game) {
    if (!game.categoryList || !game.categoryList->activeInHierarchy()) return std::nullopt;
    std::vector<engine::Object*> entries;
    for (const auto& entry : game.categoryList->children())
        if (entry->activeInHierarchy() && entry->getComponent<engine::Button>())
            entries.push_back(entry.get());
    // Returning here also keeps the remainder below from dividing by zero.
    if (entries.empty()) return std::nullopt;
    // A different category now and then, so that every list is played.
    const auto which = static_cast<size_t>(engine.time().frameCount()) % entries.size();
    // The frame count picks the entry: frame 125 with 4 entries gives index 1.
    return tapOn(*entries[which], 60);
}

std::optional<SolvingMove> nextMove(engine::Engine& engine) {
    WordSearch* game = engine.findObjectOfType<WordSearch>();
    if (!game) return std::nullopt;
    if (game->levelDone) {
        if (engine::Object* next = pressable(engine, "nextButton")) return tapOn(*next, 60);
        // While a finished level has no button to press, the answer is no move, not a category.
        return std::nullopt;
    }
    if (std::optional<SolvingMove> word = drawWord(*game)) return word;
    return pickCategory(engine, *game);
}

}  // namespace

Solver wordSearchSolver() {
    return {.nextMove = nextMove,
            .milestones = {{"word-search levels solved", "Word search: level "}}};
}

}  // namespace pairs
