#include "wordsearch/wordsearch_module.h"

#include "game/scene_names.h"
#include "wordsearch/word_search_generate.h"
#include "wordsearch/word_search_scene.h"

namespace pairs {

Module wordsearchModule() {
    return {.name = "wordsearch",
            .scenes = {{scenes::wordSearch, buildWordSearchScene}},
            .generators = {{"wordsearch", generateWordSearch}}};
}

}  // namespace pairs
