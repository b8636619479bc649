/*
 * Holds the test adverts' wording as tables of translations and picks one language from them.
 * advertTexts looks up the same code in each table and gathers the results; setAdvertLanguage
 * writes that set into the object the engine's services point to. The tables list English,
 * Spanish, French, German, Italian and Portuguese in that order, so a misplaced translation would
 * show under another language.
 */
#include "game/advert_texts.h"

#include "game/language.h"
#include "game/services.h"

namespace pairs {
namespace {

const Localized kBadge{"Test ad",     "Anuncio de prueba", "Annonce de test",
                       "Testanzeige", "Annuncio di prova", "Anúncio de teste"};
// The {size} mark is still in the text returned here, so a translation may move it but must keep
// its spelling.
const Localized kBanner{"This is a {size} test banner.",
                        "Este es un banner de prueba de {size}.",
                        "Ceci est une bannière de test de {size}.",
                        "Dies ist ein Testbanner ({size}).",
                        "Questo è un banner di prova da {size}.",
                        "Este é um banner de teste de {size}."};
const Localized kInterstitialTitle{"Interstitial",    "Intersticial",  "Interstitiel",
                                   "Vollbildanzeige", "Interstiziale", "Intersticial"};
const Localized kInterstitialNote{
    "A test advert between rounds. Close it to see your result.",
    "Un anuncio de prueba entre partidas. Ciérralo para ver tu resultado.",
    "Une annonce de test entre deux parties. Ferme-la pour voir ton résultat.",
    "Eine Testanzeige zwischen zwei Runden. Schließe sie, um dein Ergebnis zu sehen.",
    "Un annuncio di prova tra una partita e l’altra. Chiudilo per vedere il risultato.",
    "Um anúncio de teste entre as partidas. Feche-o para ver seu resultado."};
const Localized kVideo{"Rewarded video",      "Vídeo con recompensa", "Vidéo avec récompense",
                       "Video mit Belohnung", "Video con premio",     "Vídeo com recompensa"};
// French sets a narrow no-break space between a number and its unit.
const Localized kCountdown{
    "Reward in {seconds} s",    "Recompensa en {seconds} s", "Récompense dans {seconds}\u202Fs",
    "Belohnung in {seconds} s", "Premio tra {seconds} s",    "Recompensa em {seconds} s"};
const Localized kSkip{"Skip", "Saltar", "Passer", "Überspringen", "Salta", "Pular"};

}  // namespace

platform::AdTexts advertTexts(std::string_view code) {
    // Designated initialisers have to follow the order in which AdTexts declares its fields.
    return {.badge = kBadge.in(code),
            .banner = kBanner.in(code),
            .interstitialTitle = kInterstitialTitle.in(code),
            .interstitialNote = kInterstitialNote.in(code),
            .video = kVideo.in(code),
            .countdown = kCountdown.in(code),
            .skip = kSkip.in(code)};
}

// Assigns through the pointer, which must not be null: the AdTexts object stays the same one and
// its contents are replaced.
void setAdvertLanguage(engine::Engine& engine, std::string_view code) {
    *services(engine).advertTexts = advertTexts(code);
}

}  // namespace pairs
