/*
 * Fills the records screen from the store in one pass when it starts. The four fixed levels share
 * a small table that pairs each name label with its time label, while the extra mode is handled
 * apart because its record joins a score and a level.
 */
#include "shell/records.h"

#include "game/language.h"
#include "game/level_names.h"
#include "game/pref_keys.h"
#include "game/scene_names.h"
#include "game/services.h"
#include "shell/screen_kit.h"

namespace pairs {
namespace {

// In both tables the languages run English, Spanish, French, German, Italian, Portuguese.
const Localized kScore{
    "Score: ", "Puntos: ", "Points: ", "Punktestand: ", "Punteggio: ", "Pontuação: "};
// The leading line break puts the level on a second line under the score.
const Localized kLevel{
    "\nLevel: ", "\nNivel: ", "\nNiveau: ", "\nStufe: ", "\nLivello: ", "\nNível: "};

}  // namespace

void Records::start() {
    engine::Engine& e = engine();
    platform::PrefStore& store = prefs(e);
    gameManager = findGameManager(e, "Records");
    analytics(e).customEvent("Ver Records");

    const std::string idioma = currentLanguage(e);
    if (botonBack) {
        botonBack->addListener(loadSceneOnClick(e, scenes::inicio));
        setButtonLabel(*botonBack, kBackText.in(idioma));
        txtRecord1 = kScore.in(idioma);
        txtRecord2 = kLevel.in(idioma);
    }

    // References, so that the table reaches the component's own fields.
    struct Level {
        engine::Ref<engine::Text>& name;
        engine::Ref<engine::Text>& label;
    };
    if (tituloScores) tituloScores->picture = localizedPicture(e, "tituloscores_");
    const Level fixed[] = {{nameEasy, TimeEasy},
                           {nameMedium, TimeMedium},
                           {nameHard, TimeHard},
                           {nameVeryHard, TimeVeryHard}};
    for (int n = 1; n <= 4; ++n)
        if (fixed[n - 1].name) fixed[n - 1].name->text = kFixedLevelNames[n - 1].in(idioma);
    if (nameExtra) nameExtra->text = kExtraModeName.in(idioma);

    // Levels count from 1 in the store's keys and from 0 in the table, hence n - 1.
    for (int n = 1; n <= 4; ++n) {
        engine::Ref<engine::Text>& label = fixed[n - 1].label;
        if (!label) continue;
        const std::string key = keys::txttime(n);
        // The time is stored as text and shown as it stands; a dash marks a level with no record.
        label->text = store.hasKey(key) ? store.getString(key) : "-";
    }
    if (TimeExtra) {
        // The score's key alone decides whether there is a record. In English, score 120 at level
        // 3 reads "Score: 120", then "Level: 3" below.
        TimeExtra->text = store.hasKey(keys::scorearcade)
                              ? txtRecord1 + std::to_string(store.getInt(keys::scorearcade)) +
                                    txtRecord2 + std::to_string(store.getInt(keys::levelarcade))
                              : "-";
    }
}

void Records::update() {
    backKeyLeadsTo(engine(), scenes::inicio);
}

}  // namespace pairs
