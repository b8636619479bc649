// The puzzles screen: the title, then one card per puzzle module with its picture, its name and
// the player's progress.
#include <algorithm>

#include "game/banners.h"
#include "game/header.h"
#include "game/screen_frame.h"
#include "game/services.h"
#include "shell/puzzles.h"
#include "shell/shell_scenes.h"

namespace pairs {

// Lays out one card per module that offers a puzzle and hands the pieces to the Puzzles component.
// The puzzles are gathered first because the table's height depends on their number. Names,
// progress and title picture are left empty here; Puzzles::start writes them from the entries
// filled below.
void buildPuzzlesScene(engine::Engine& engine) {
    using namespace ui;
    Object& canvas = backdrop(engine);
    canvas.addComponent<Banners>();
    Object& frame = screenFrame(canvas, 1560, kBannerReserve);
    Puzzles& screen = canvas.addComponent<Puzzles>();

    screen.botonBack = backButton(engine, frame);
    screen.puzzlesTitle = titleImage(engine, frame, "puzzlesTitle", "", {0, -260}, {900, 200});

    std::vector<PuzzleEntry> puzzles;
    for (const Module& module : services(engine).modules)
        if (module.puzzle) puzzles.push_back(*module.puzzle);
    constexpr float kCardHeight = 230, kSpacing = 26;
    // Three cards give 3 × 256 - 26 = 742, which puts the table at -400 - 371 = -771. No cards
    // would give -26, so the height is held at 1 or more.
    const float height = std::max(1.0f, puzzles.size() * (kCardHeight + kSpacing) - kSpacing);
    Object& table = element(frame, "Table", kTop, {0, -400 - height / 2}, {940, height});
    table.addComponent<engine::ListLayout>().spacing = kSpacing;
    for (const PuzzleEntry& puzzle : puzzles) {
        std::string name = puzzle.scene;
        // Object names carry the scene name without its spaces: "A B" gives "botonAB", "nameAB"
        // and "progressAB".
        std::erase(name, ' ');
        engine::Image& plate = card(engine, table, "boton" + name, kTop, {}, {940, kCardHeight});
        // The plate takes the taps for its button; the picture on it is no target.
        plate.raycastTarget = true;
        Puzzles::Entry entry;
        entry.button = plate.object().addComponent<engine::Button>();
        image(engine, plate.object(), "Picture", puzzle.picture, {0, 0.5f}, {125, 0}, {190, 190})
            .raycastTarget = false;
        engine::Text& title =
            label(plate.object(), "name" + name, "", {0, 0.5f}, {590, 34}, {660, 90}, 62, kInk);
        title.bold = true;
        title.alignment = engine::TextAlign::middleLeft;
        title.wrap = false;
        entry.name = title;
        engine::Text& progress = label(plate.object(), "progress" + name, "", {0, 0.5f}, {590, -52},
                                       {660, 70}, 44, kPurple);
        progress.alignment = engine::TextAlign::middleLeft;
        progress.wrap = false;
        entry.progress = progress;
        // The entry holds its own PuzzleEntry, as the local list ends with this function.
        entry.puzzle = puzzle;
        screen.entries.push_back(std::move(entry));
    }
}

}  // namespace pairs
