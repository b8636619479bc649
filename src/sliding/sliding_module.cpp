/*
 * Describes the sliding puzzle as a module: its scene with the builder, its puzzle entry and its
 * solver. progress is handed over as a function, so its line follows the level in the store at the
 * time of the call.
 */
#include "sliding/sliding_module.h"

#include <algorithm>

#include "sliding/sliding_names.h"
#include "sliding/sliding_scene.h"
#include "sliding/sliding_texts.h"
#include "sliding/solving_moves.h"

namespace pairs {
namespace {

const Localized kName{"Sliding picture", "Puzzle deslizante", "Taquin",
                      "Schiebebild",     "Puzzle scorrevole", "Quebra-cabeça deslizante"};
const Localized kPicture{"Picture", "Imagen", "Image", "Bild", "Immagine", "Imagem"};
const Localized kOf{"of", "de", "sur", "von", "di", "de"};

// "Picture 3 of 6": the picture the player is at, once one was completed; "All pictures done!"
// after the last.
std::string progress(platform::PrefStore& store, std::string_view code) {
    if (!store.hasKey(sliding::kLevelKey)) return "";
    // Tested before the clamp, which would turn a finished set into its last picture again. The
    // stored level counts from 0, so 2 reads as picture 3.
    if (store.getInt(sliding::kLevelKey) >= kSlidingPictures) return sliding::kAllDone.in(code);
    const int at = std::clamp(store.getInt(sliding::kLevelKey), 0, kSlidingPictures - 1);
    return std::string(kPicture.in(code)) + " " + std::to_string(at + 1) + " " + kOf.in(code) +
           " " + std::to_string(kSlidingPictures);
}

}  // namespace

Module slidingModule() {
    return {.name = "sliding",
            .scenes = {{sliding::kScene, buildSlidingPuzzleScene}},
            .puzzle = PuzzleEntry{kName, "icon_sliding", sliding::kScene, progress},
            .solver = slidingSolver()};
}

}  // namespace pairs
