/*
 * Supplies the how-to-play content for both modes of the memory game: three short lines of text in
 * six languages and a function that draws an example. memoryHelp() only picks the set for the
 * mode; the drawing happens when the returned function is called with an area. Both drawings share
 * cards(), which shows one card face down and two with the same face, and differ in the card back.
 * The extra mode adds a sample clock and sample points above the cards.
 */
#include "memory/memory_help.h"

#include <sstream>
#include <string>

#include "game/palette.h"
#include "game/ui_kit.h"

namespace pairs {
namespace {

using engine::Color;

constexpr Localized kFixedLines{
    "Tap two cards to turn them over.\n"
    "The same picture? The pair is yours.\n"
    "Clear the board as fast as you can!",
    "Toca dos cartas para darles la vuelta.\n"
    "¿La misma imagen? La pareja es tuya.\n"
    "¡Limpia el tablero lo más rápido que puedas!",
    "Touche deux cartes pour les retourner.\n"
    "La même image\u202f? La paire est à toi.\n"
    "Vide le plateau le plus vite possible\u202f!",
    "Tipp zwei Karten an, um sie umzudrehen.\n"
    "Das gleiche Bild? Das Paar gehört dir.\n"
    "Räum das Feld so schnell du kannst ab!",
    "Tocca due carte per girarle.\n"
    "La stessa immagine? La coppia è tua.\n"
    "Libera il tavolo il più in fretta possibile!",
    "Toque em duas cartas para virá-las.\n"
    "A mesma imagem? O par é seu.\n"
    "Limpe o tabuleiro o mais rápido que puder!"};
constexpr Localized kExtraLines{
    "Find every pair before the clock runs out.\n"
    "Each level is bigger and brings new time.\n"
    "Your points carry on to the next level.",
    "Encuentra todas las parejas antes de que se acabe el tiempo.\n"
    "Cada nivel es más grande y trae tiempo nuevo.\n"
    "Tus puntos pasan al siguiente nivel.",
    "Trouve toutes les paires avant la fin du temps.\n"
    "Chaque niveau est plus grand, avec du temps en plus.\n"
    "Tes points passent au niveau suivant.",
    "Finde alle Paare, bevor die Zeit abläuft.\n"
    "Jede Stufe ist größer und bringt neue Zeit.\n"
    "Deine Punkte nimmst du in die nächste Stufe mit.",
    "Trova tutte le coppie prima che scada il tempo.\n"
    "Ogni livello è più grande e porta nuovo tempo.\n"
    "I tuoi punti passano al livello successivo.",
    "Encontre todos os pares antes que o tempo acabe.\n"
    "Cada nível é maior e traz tempo novo.\n"
    "Seus pontos passam para o próximo nível."};

// The first tile face the assets list.
std::string firstFace(engine::Engine& e) {
    // The list has one name per line. A missing list is read as empty text, and blank lines are
    // skipped; if no name is found the result is empty.
    std::istringstream names(e.text("faces").value_or(""));
    std::string name;
    while (std::getline(names, name) && name.empty()) {
    }
    return name;
}

// A card face down, then a found pair face up.
void cards(engine::Engine& e, engine::Object& area, const char* back) {
    // Cards 170 wide, centred at -200, 0 and 200, leave gaps of 30 between them. None of the
    // images is a raycast target, so the example does not catch taps.
    constexpr float kCard = 170;
    ui::image(e, area, "Back", back, ui::kCentre, {-200, 0}, {kCard, kCard}).raycastTarget = false;
    const std::string face = firstFace(e);
    for (float x : {0.0f, 200.0f}) {
        ui::Object& card =
            ui::image(e, area, "Face", "card_face", ui::kCentre, {x, 0}, {kCard, kCard}).object();
        card.getComponent<engine::Image>()->raycastTarget = false;
        // Without a face name the two cards stay blank. A picture of 120 on a card of 170 leaves a
        // margin of 25 on each side.
        if (!face.empty()) {
            engine::Image& picture =
                ui::image(e, card, "Picture", face, ui::kCentre, {}, {120, 120});
            picture.preserveAspect = true;
            picture.raycastTarget = false;
        }
    }
}

void fixedPicture(engine::Engine& e, engine::Object& area) {
    cards(e, area, "fondo_nivel1");
}

// The pair, the count-down over it and the points it brings.
void extraPicture(engine::Engine& e, engine::Object& area) {
    // The clock and the points are fixed sample texts, not values from a level. The points sit at
    // 100, halfway between the two matching cards at 0 and 200.
    cards(e, area, "fondo_nivelextra");
    ui::label(area, "Clock", "00:45", ui::kTop, {-200, -10}, {200, 70}, 52,
              Color{0.86f, 0.16f, 0.16f, 1})
        .bold = true;
    ui::label(area, "Points", "+50", ui::kTop, {100, -10}, {300, 70}, 52, ui::kGreen).bold = true;
}

}  // namespace

HowToPlay memoryHelp(bool extra) {
    if (extra) return {"Memory Extra Help Seen", kExtraLines, extraPicture};
    return {"Memory Help Seen", kFixedLines, fixedPicture};
}

}  // namespace pairs
