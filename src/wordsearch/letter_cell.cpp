/*
 * Passes a click to the scene's word search as the number nameNumber gives for the object; without
 * either, nothing happens.
 */
#include "wordsearch/letter_cell.h"

#include "game/name_number.h"
#include "wordsearch/wordsearch.h"

namespace pairs {

void LetterCell::onPointerClick(const engine::PointerEvent&) {
    const std::optional<int> cell = nameNumber(object());
    WordSearch* game = engine().findObjectOfType<WordSearch>();
    if (cell && game) game->letterChosen(*cell);
}

}  // namespace pairs
