/*
 * Wires the cards already held in entries: start gives each button its scene and each label its
 * text, and update answers the back key. Progress is read once, in start, so it does not change
 * while the screen stays open.
 */
#include "shell/puzzles.h"

#include "game/going_back.h"
#include "game/labels.h"
#include "game/language.h"
#include "game/scene_names.h"
#include "game/services.h"

namespace pairs {
void Puzzles::start() {
    engine::Engine& e = engine();
    const std::string idioma = currentLanguage(e);
    if (botonBack) {
        botonBack->addListener(loadSceneOnClick(e, scenes::inicio));
        setButtonLabel(*botonBack, kBackText.in(idioma));
    }
    if (puzzlesTitle) puzzlesTitle->picture = localizedPicture(e, "titulopuzzles_");
    for (Entry& entry : entries) {
        if (entry.button) entry.button->addListener(loadSceneOnClick(e, entry.puzzle.scene));
        setText(entry.name.get(), entry.puzzle.name.in(idioma));
        const std::string progress =
            entry.puzzle.progress ? entry.puzzle.progress(prefs(e), idioma) : "";
        setText(entry.progress.get(), progress);
        // The label is hidden both when a puzzle has no progress function and when that function
        // returns an empty string.
        setShown(entry.progress ? &entry.progress->object() : nullptr, !progress.empty());
        // A name alone sits in the middle of its card.
        if (progress.empty() && entry.name) entry.name->object().rect().anchoredPosition.y = 0;
    }
}

void Puzzles::update() {
    backKeyLeadsTo(engine(), scenes::inicio);
}

}  // namespace pairs
