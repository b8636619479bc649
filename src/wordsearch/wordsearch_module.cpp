#include "wordsearch/wordsearch_module.h"

#include <algorithm>

#include "wordsearch/word_categories.h"
#include "wordsearch/wordsearch_generate.h"
#include "wordsearch/wordsearch_names.h"
#include "wordsearch/wordsearch_scene.h"

namespace pairs {
namespace {

const Localized kName{"Word search",     "Sopa de letras", "Mots mêlés",
                      "Buchstabensalat", "Cerca parole",   "Caça-palavras"};
const Localized kSolved{"Levels solved: ",  "Niveles resueltos: ", "Niveaux résolus\u202f: ",
                        "Gelöste Stufen: ", "Livelli risolti: ",   "Níveis resolvidos: "};

// Each category's level key counts the puzzles solved in it (it stays on the last one once
// that is reached, so a finished category cannot be told from one at its last level).
std::string progress(platform::PrefStore& store, std::string_view code) {
    const std::vector<category> categories = wordCategories(code);
    bool any = false;
    int solved = 0;
    for (size_t k = 0; k < categories.size(); ++k) {
        const std::string key = wordsearch::levelKey(static_cast<int>(k));
        if (!store.hasKey(key)) continue;
        any = true;
        const int levels = static_cast<int>(categories[k].wordPuzzles.size());
        solved += std::clamp(store.getInt(key), 0, std::max(0, levels - 1));
    }
    return any ? kSolved.in(code) + std::to_string(solved) : "";
}

}  // namespace

Module wordsearchModule() {
    return {.name = "wordsearch",
            .scenes = {{wordsearch::kScene, buildWordSearchScene}},
            .generators = {{"wordsearch", generateWordSearch}},
            .puzzle = PuzzleEntry{kName, "icon_wordsearch", wordsearch::kScene, progress}};
}

}  // namespace pairs
