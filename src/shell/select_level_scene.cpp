// The extra-mode entry: its title, a fan of the extra mode's cards, the continue button (two
// lines: the words, then the level) and the new-game button.
#include "game/banners.h"
#include "game/header.h"
#include "game/keyboard_focus.h"
#include "game/pref_keys.h"
#include "game/screen_frame.h"
#include "game/services.h"
#include "shell/select_level.h"
#include "shell/shell_scenes.h"

namespace pairs {

void buildSelectLevelScene(engine::Engine& engine) {
    using namespace ui;
    const std::string idioma = currentLanguage(engine);
    Object& canvas = backdrop(engine);
    canvas.addComponent<Banners>();
    Object& frame = screenFrame(canvas, 1500, kBannerReserve);
    auto& fit = *frame.getComponent<ScreenFit>();
    SelectLevel& entry = canvas.addComponent<SelectLevel>();

    entry.botonBack = backButton(engine, frame);
    // The mode's name in lettering, in the language start-up settled, above its emblem: a fan
    // of its cards, whose front card is the screen's `titulo`.
    auto& lettering =
        titleImage(engine, frame, "tituloExtra", "tituloextra_" + (idioma.empty() ? "en" : idioma),
                   {0, -275}, {900, 200});
    fit.spread(lettering.object(), 0.08f);

    Object& fan = element(frame, "Fan", kTop, {0, -600}, {600, 360});
    for (float turn : {16.0f, -16.0f}) {
        auto& side = image(engine, fan, "Card", "fondo_nivelextra", kCentre,
                           {turn > 0 ? -150.0f : 150.0f, -20}, {250, 250}, {1, 1, 1, 0.9f});
        side.object().rect().rotation.z = turn;
        side.raycastTarget = false;
    }
    auto& emblem = image(engine, fan, "titulo", "fondo_nivelextra", kCentre, {0, 10}, {300, 300});
    emblem.raycastTarget = false;
    entry.titulo = emblem;
    fit.spread(fan, 0.3f);

    entry.botonContinue = button(engine, frame, "botonContinue", "", kTop, {0, -960}, {820, 250},
                                 "Continue Game\nLevel: 1", kGreen, 64);
    entry.botonContinue->object().addComponent<engine::Outline>().effectColor = {1, 1, 1, 0.8f};
    entry.botonContinue->object().addComponent<FocusFirst>();
    fit.spread(entry.botonContinue->object(), 0.6f);
    entry.botonNew = button(engine, frame, "botonNew", "", kTop, {0, -1220}, {820, 170}, "New Game",
                            kOrange, 60);
    entry.botonNew->object().addComponent<engine::Outline>().effectColor = {1, 1, 1, 0.8f};
    fit.spread(entry.botonNew->object(), 0.66f);
}

}  // namespace pairs
