// The extra-mode entry: a fan of the extra mode's cards as its title, the continue button
// (two lines: the words, then the level) and the new-game button.
#include "game/banners.h"
#include "game/keyboard_focus.h"
#include "game/screen_frame.h"
#include "shell/select_level.h"
#include "shell/shell_scenes.h"

namespace pairs {

void buildSelectLevelScene(engine::Engine& engine) {
    using namespace ui;
    Object& canvas = backdrop(engine);
    canvas.addComponent<Banners>();
    Object& frame = screenFrame(canvas, 1400, kBannerReserve);
    SelectLevel& entry = canvas.addComponent<SelectLevel>();

    entry.botonBack = backButton(engine, frame);

    Object& fan = element(frame, "Fan", kCentre, {0, 360}, {600, 360});
    for (float turn : {16.0f, -16.0f}) {
        auto& side = image(engine, fan, "Card", "fondo_nivelextra", kCentre,
                           {turn > 0 ? -150.0f : 150.0f, -20}, {250, 250}, {1, 1, 1, 0.9f});
        side.object().rect().rotation.z = turn;
        side.raycastTarget = false;
    }
    auto& title = image(engine, fan, "titulo", "fondo_nivelextra", kCentre, {0, 10}, {300, 300});
    title.raycastTarget = false;
    entry.titulo = title;

    entry.botonContinue = button(engine, frame, "botonContinue", "", kCentre, {0, -20}, {820, 250},
                                 "Continue Game\nLevel: 1", kGreen, 64);
    entry.botonContinue->object().addComponent<engine::Outline>().effectColor = {1, 1, 1, 0.8f};
    entry.botonContinue->object().addComponent<FocusFirst>();
    entry.botonNew = button(engine, frame, "botonNew", "", kCentre, {0, -280}, {820, 170},
                            "New Game", kOrange, 60);
    entry.botonNew->object().addComponent<engine::Outline>().effectColor = {1, 1, 1, 0.8f};
}

}  // namespace pairs
