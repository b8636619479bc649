// The main menu: the title, the five game buttons and the puzzles in a column, records and
// settings below.
#include "game/banners.h"
#include "game/click.h"
#include "game/dialog.h"
#include "game/screen_frame.h"
#include "shell/botones.h"
#include "shell/shell_scenes.h"

namespace pairs {

// Creates the objects and fills in the references of Botones, which adds the click actions and the
// localized pictures in its start(). Only the quit dialog gets its actions here.
void buildMenuScene(engine::Engine& engine) {
    using namespace ui;
    Object& canvas = backdrop(engine);
    canvas.addComponent<Banners>();
    Object& frame = screenFrame(canvas, 1760, kBannerReserve);
    Botones& menu = canvas.addComponent<Botones>();

    auto& title = titleImage(engine, frame, "titulo", "", {0, -210}, {1000, 320});
    menu.titulo = title;

    // The height is exactly six buttons of 168 and five gaps of 22, 1118 in all. It has to change
    // with the number of buttons or the spacing.
    Object& column = element(frame, "Levels", kCentre, {0, -69}, {800, 6 * 168 + 5 * 22});
    auto& list = column.addComponent<engine::ListLayout>();
    list.spacing = 22;
    // Runs in step with `names` below: entry i of both describes the same button, and their order
    // is the order in the column. Another button needs an entry in each, a higher loop count and a
    // taller column.
    engine::Ref<engine::Button>* slots[] = {&menu.botonEasy,  &menu.botonMedium,
                                            &menu.botonHard,  &menu.botonVeryHard,
                                            &menu.botonExtra, &menu.botonPuzzles};
    const char* names[] = {"botonEasy",     "botonMedium", "botonHard",
                           "botonVeryHard", "botonExtra",  "botonPuzzles"};
    for (int i = 0; i < 6; ++i) {
        *slots[i] = pictureButton(engine, column, names[i], kTop, {}, {747, 168});
    }

    Object& row = element(frame, "More", kBottom, {0, 120}, {820, 150});
    menu.botonRecords = pictureButton(engine, row, "botonRecords", {0, 0.5f}, {190, 0}, {380, 150});
    menu.botonSettings =
        pictureButton(engine, row, "botonSettings", {1, 0.5f}, {-190, 0}, {380, 150});

    const std::string language = currentLanguage(engine);
    // The order of the answers matters: below, index 0 is wired to stay and index 1 to quit.
    Dialog& quit = dialog(engine, canvas, "quitDialog", kQuitGameText.in(language),
                          {{"botonStay", kCancelText.in(language), kGreen},
                           {"botonQuitGame", kQuitText.in(language), kPurple}});
    quit.holdsTime = false;
    onClick(*quit.answers[0], quit, &Dialog::close);
    quit.answers[1]->addListener([&engine] { engine.quit(); });
    // With this set, the back key opens and closes the dialog; left empty, Botones would quit
    // without asking.
    menu.quitDialog = quit;
}

}  // namespace pairs
