// The settings screen: the title, the sound switch on its card, and the six languages, each
// under its own name; the language in use is marked.
#include "game/banners.h"
#include "game/header.h"
#include "game/pref_keys.h"
#include "game/screen_frame.h"
#include "game/services.h"
#include "shell/settings.h"
#include "shell/shell_scenes.h"

namespace pairs {

// Builds the sound card and the language grid, and stores each button in the Settings component,
// whose start method adds the listeners. The title picture and the sound label stay empty until
// then. The language captions are final here, so the mark on the current language is decided once,
// while the scene is built.
void buildSettingsScene(engine::Engine& engine) {
    using namespace ui;
    Object& canvas = backdrop(engine);
    canvas.addComponent<Banners>();
    Object& frame = screenFrame(canvas, 1560, kBannerReserve);
    auto& fit = *frame.getComponent<ScreenFit>();
    Settings& settings = canvas.addComponent<Settings>();

    settings.botonBack = backButton(engine, frame);
    auto& title = titleImage(engine, frame, "tituloSettings", "", {0, -275}, {900, 200});
    settings.tituloSettings = title;
    fit.spread(title.object(), 0.05f);

    // The speaker is the button; its label beside it takes taps too.
    engine::Image& soundCard = card(engine, frame, "SoundCard", kTop, {0, -400 - 130}, {940, 260});
    engine::Button& sound =
        pictureButton(engine, soundCard.object(), "botonSound", {0, 0.5f}, {140, 0}, {210, 210});
    // A child of the button, placed to its right, so that picture and words act as one control.
    engine::Text& soundLabel =
        label(sound.object(), "Text", "", {1, 0.5f}, {330, 0}, {620, 180}, 64, kInk);
    soundLabel.bold = true;
    soundLabel.alignment = engine::TextAlign::middleLeft;
    soundLabel.raycastTarget = true;
    settings.botonSound = sound;
    fit.spread(soundCard.object(), 0.12f, 0.1f);

    // Six buttons in two columns fill this box exactly: 2 × 455 + 30 = 940 across and 3 × 180 + 2
    // × 30 = 600 down.
    Object& languages = element(frame, "Languages", kTop, {0, -720 - 300}, {940, 600});
    auto& grid = languages.addComponent<engine::GridLayout>();
    grid.cellSize = {455, 180};
    grid.spacing = {30, 30};
    grid.columns = 2;
    // A tall phone: taller language buttons, further apart, in the middle of what is left.
    fit.spread(languages, 0.55f, 0.62f);
    // The callback keeps a reference it can test, and does nothing once the grid is gone.
    engine::Ref<engine::GridLayout> cells(grid);
    fit.whenTaller([cells](float extra) {
        if (!cells) return;
        // With 500 extra, cells grow to 260 and gaps to 65, so the three rows take 3 × 260 + 2 ×
        // 65 = 910.
        cells->cellSize.y = 180 + extra * 0.16f;
        cells->spacing.y = 30 + extra * 0.07f;
    });
    struct Language {
        // A reference to the component's field, so that storing the new button through the list
        // sets it in Settings.
        engine::Ref<engine::Button>& button;
        const char* name;
        const char* code;
        const char* caption;
        Color color;
    };
    Language list[] = {
        {settings.botonEN, "botonEN", "en", "English", Color::rgba8(44, 105, 177)},
        {settings.botonES, "botonES", "es", "Español", Color::rgba8(220, 72, 41)},
        {settings.botonFR, "botonFR", "fr", "Français", Color::rgba8(57, 150, 220)},
        {settings.botonDE, "botonDE", "de", "Deutsch", Color::rgba8(255, 164, 28)},
        {settings.botonIT, "botonIT", "it", "Italiano", Color::rgba8(102, 155, 60)},
        {settings.botonPT, "botonPT", "pt", "Português", Color::rgba8(238, 5, 114)},
    };
    const std::string current = currentLanguage(engine);
    for (Language& l : list) {
        // Compares the text itself, as current is a string. If the current language matches no
        // code, no button is marked.
        const bool chosen = current == l.code;
        // The chosen language gets a tick before its name, so Spanish reads "✓ Español", and a
        // white outline as a second sign.
        engine::Button& b = button(engine, languages, l.name, "", kTopLeft, {}, {455, 180},
                                   chosen ? std::string("✓ ") + l.caption : l.caption, l.color, 56);
        if (chosen) b.object().addComponent<engine::Outline>().effectColor = {1, 1, 1, 1};
        l.button = b;
    }
}

}  // namespace pairs
