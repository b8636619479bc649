/*
 * Describes the word search to the rest of the program: wordsearchModule() gathers the scene
 * builder, the grid generator, the solver and the puzzle entry in one Module. The entry carries
 * progress as a function, which works its line out from the preference store at each call and
 * keeps no state between calls.
 */
#include "wordsearch/wordsearch_module.h"

#include <algorithm>

#include "wordsearch/solving_moves.h"
#include "wordsearch/word_categories.h"
#include "wordsearch/wordsearch_generate.h"
#include "wordsearch/wordsearch_names.h"
#include "wordsearch/wordsearch_scene.h"
#include "wordsearch/wordsearch_texts.h"

namespace pairs {
namespace {

const Localized kName{"Word search",     "Sopa de letras", "Mots mêlés",
                      "Buchstabensalat", "Cerca parole",   "Caça-palavras"};
const Localized kSolved{"Levels solved: ",  "Niveles resueltos: ", "Niveaux résolus\u202f: ",
                        "Gelöste Stufen: ", "Livelli risolti: ",   "Níveis resolvidos: "};

// Each category's level key counts the puzzles solved in it; it stays on the last one once
// that is reached, and the category's finished mark counts that one.
std::string progress(platform::PrefStore& store, std::string_view code) {
    namespace t = wordsearch_texts;
    const std::vector<category> categories = wordCategories(code);
    bool any = false;
    int solved = 0, completed = 0;
    for (size_t k = 0; k < categories.size(); ++k) {
        const int index = static_cast<int>(k);
        const std::string key = wordsearch::levelKey(index);
        const bool finished = store.getInt(wordsearch::finishedKey(index)) == 1;
        // A category with neither key is skipped and leaves `any` false, which tells an empty line
        // from a count of 0.
        if (!store.hasKey(key) && !finished) continue;
        any = true;
        const int levels = static_cast<int>(categories[k].wordPuzzles.size());
        // With 10 puzzles, a stored 3 counts 3, and a stored 9 counts 9, or 10 once finished. The
        // max keeps the upper bound at 0 for a category without puzzles, as std::clamp needs a
        // bound no lower than its minimum.
        solved += std::clamp(store.getInt(key), 0, std::max(0, levels - 1)) + (finished ? 1 : 0);
        completed += finished ? 1 : 0;
    }
    if (!any) return "";
    std::string text = kSolved.in(code) + std::to_string(solved);
    if (completed > 0) text += t::categoriesCompleted.in(code) + std::to_string(completed);
    return text;
}

}  // namespace

Module wordsearchModule() {
    return {.name = "wordsearch",
            .scenes = {{wordsearch::kScene, buildWordSearchScene}},
            .generators = {{"wordsearch", generateWordSearch}},
            .puzzle = PuzzleEntry{kName, "icon_wordsearch", wordsearch::kScene, progress},
            .solver = wordSearchSolver()};
}

}  // namespace pairs
