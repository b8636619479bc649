// The consent screen: the game's title, a short friendly text, the two links and the accept
// button. Its words are the scene's own, in the language start-up settled.
#include <algorithm>

#include "game/keyboard_focus.h"
#include "game/language.h"
#include "game/pref_keys.h"
#include "game/screen_frame.h"
#include "game/services.h"
#include "shell/privacy.h"
#include "shell/shell_scenes.h"

namespace pairs {
namespace {

// The texts stand in the order English, Spanish, French, German, Italian, Portuguese, as in the
// tables below. The French one has a narrow no-break space before its exclamation mark, so the
// mark cannot wrap onto a line of its own.
const Localized kHello{"Welcome!",    "¡Bienvenido!", "Bienvenue\u202F!",
                       "Willkommen!", "Benvenuto!",   "Bem-vindo!"};
const Localized kWelcome{
    "Before you play, please read our Terms of Use and Privacy Policy. The game shows adverts "
    "and collects usage statistics, so that it can stay free.",
    "Antes de jugar, lee nuestras Condiciones de uso y la Política de privacidad. El juego "
    "muestra anuncios y recopila estadísticas de uso para seguir siendo gratis.",
    "Avant de jouer, lisez nos Conditions d’utilisation et notre Politique de confidentialité. "
    "Le jeu affiche des publicités et collecte des statistiques d’utilisation pour rester "
    "gratuit.",
    "Bitte lies vor dem Spielen unsere Nutzungsbedingungen und die Datenschutzerklärung. Das "
    "Spiel zeigt Werbung und erfasst Nutzungsdaten, damit es kostenlos bleibt.",
    "Prima di giocare, leggi i Termini d'uso e l'Informativa sulla privacy. Il gioco mostra "
    "pubblicità e raccoglie statistiche d'uso, per restare gratuito.",
    "Antes de jogar, leia nossos Termos de Uso e a Política de Privacidade. O jogo mostra "
    "anúncios e coleta dados de uso para continuar gratuito."};
const Localized kTerms{"Terms of Use",        "Condiciones de uso", "Conditions d’utilisation",
                       "Nutzungsbedingungen", "Termini d'uso",      "Termos de Uso"};
const Localized kPolicy{
    "Privacy Policy",       "Política de privacidad",    "Politique de confidentialité",
    "Datenschutzerklärung", "Informativa sulla privacy", "Política de Privacidade"};
const Localized kAccept{"Accept and play",       "Aceptar y jugar", "Accepter et jouer",
                        "Zustimmen und spielen", "Accetta e gioca", "Aceitar e jogar"};
// Ends in a colon because the address follows in a label of its own, which Privacy::openPage()
// fills in.
const Localized kNoBrowser{"No browser could open the page. Its address:",
                           "Ningún navegador pudo abrir la página. Su dirección:",
                           "Aucun navigateur n’a pu ouvrir la page. Son adresse\u202F:",
                           "Kein Browser konnte die Seite öffnen. Ihre Adresse:",
                           "Nessun browser ha potuto aprire la pagina. Il suo indirizzo:",
                           "Nenhum navegador conseguiu abrir a página. O endereço:"};

// A link to a page: a pale plate with blue words and an arrow, `bottom` above the sheet's foot,
// tall enough for a thumb on the smallest phone.
engine::Button& link(engine::Engine& engine, ui::Object& sheet, const char* name, float bottom,
                     const std::string& text) {
    const ui::Color blue = ui::Color::rgba8(30, 110, 200);
    // The two callers pass 90 and 255. At 150 high, the links cover 15 to 165 and 180 to 330 above
    // the sheet's foot, with 15 between them.
    engine::Button& b = ui::button(engine, sheet, name, "", ui::kBottom, {0, bottom}, {800, 150},
                                   text + "  ›", ui::Color::rgba8(227, 240, 255), 48);
    // Relies on the button's first child being its label; the result is used without a check, so
    // another child placed first would break this.
    auto& words = *b.object().child(0)->getComponent<engine::Text>();
    words.color = blue;
    words.wrap = false;  // a long name shrinks a little, on one line
    b.object().addComponent<engine::Outline>().effectColor = {blue.r, blue.g, blue.b, 0.5f};
    return b;
}

}  // namespace

// Lays the screen out for a frame 1640 high and then tells the frame's ScreenFit how the pieces
// share the extra height of a taller screen. Privacy::start() binds the buttons, and
// Privacy::openPage() fills and shows the notice; both work through the references set here.
void buildPrivacyScene(engine::Engine& engine) {
    using namespace ui;
    const std::string idioma = currentLanguage(engine);
    Object& canvas = backdrop(engine);
    Object& frame = screenFrame(canvas, 1640, 0);
    // The component comes with the frame that screenFrame() makes; without it there, this line
    // would dereference nothing.
    auto& fit = *frame.getComponent<ScreenFit>();
    Privacy& privacy = canvas.addComponent<Privacy>();

    // An empty language falls back to the English picture.
    auto& title = titleImage(engine, frame, "Titulo", "titulo_" + (idioma.empty() ? "en" : idioma),
                             {0, -200}, {1000, 300});
    fit.spread(title.object(), 0.05f);

    // Written as top edge plus half the height: the sheet begins 390 below the frame's top, and
    // 420 is half of 840. It therefore ends at 1230, and the accept button below begins at 1250.
    engine::Image& sheet = card(engine, frame, "Sheet", kTop, {0, -390 - 420}, {940, 840});
    auto& hello =
        label(sheet.object(), "Hello", kHello.in(idioma), kTop, {0, -80}, {840, 90}, 64, kInk);
    hello.bold = true;
    // Covers 135 to 455 from the sheet's top: under the greeting, which ends at 125, and above the
    // first link, which begins at 510.
    auto& words = label(sheet.object(), "Message", kWelcome.in(idioma), kTop, {0, -295}, {840, 320},
                        46, kInk);
    words.lineSpacing = 1.15f;
    privacy.botonTerms = link(engine, sheet.object(), "botonTerms", 255, kTerms.in(idioma));
    privacy.botonPrivacy = link(engine, sheet.object(), "botonPrivacy", 90, kPolicy.in(idioma));
    // A tall phone: the sheet lower and roomier, its words larger.
    fit.spread(sheet.object(), 0.35f, 0.36f);
    // Grows by the same share as the sheet. The shift of 0.18 is half of 0.36, so the message's
    // top edge stays put under the greeting and the new room opens at its foot.
    fit.spread(words.object(), 0.18f, 0.36f);
    engine::Ref<engine::Text> message(words);
    // The callback outlives this function, so it holds a Ref and checks it rather than keeping a
    // plain reference to the label. The size grows by 0.02 per unit of extra height up to 8: an
    // extra 200 gives 50, and from 400 on it stays at 54.
    fit.whenTaller([message](float extra) {
        if (message) message->fontSize = 46 + std::min(8.0f, extra * 0.02f);
    });

    // When a page cannot be opened: where to find it, over the message the player has read.
    Object& notice = plate(engine, words.object(), "linkNotice", kCentre, {}, {0, 0},
                           Color::rgba8(255, 244, 214), 36)
                         .object();
    // Negative margins let the plate reach past the message, 20 at the sides and 10 above and
    // below, so no words show around its edge.
    notice.rect().stretch(-20, -10, -20, -10);
    auto& noticeWords =
        label(notice, "Words", kNoBrowser.in(idioma), kTop, {0, -100}, {800, 150}, 44, kInk);
    noticeWords.bold = true;
    // Starts empty; openPage() writes the address before it shows the notice.
    privacy.linkAddress = label(notice, "linkAddress", "", kBottom, {0, 70}, {820, 70}, 42,
                                Color::rgba8(30, 110, 200));
    privacy.linkAddress->wrap = false;
    // Hidden until a page fails to open.
    notice.setActive(false);
    privacy.linkNotice = engine::ObjectRef(notice);

    // Placed from the frame's top like the sheet, so the two keep their distance of 20 at the base
    // height. Its share of 0.85 takes it well down a taller screen.
    privacy.botonAceptar = button(engine, frame, "botonAceptar", "", kTop, {0, -1350}, {820, 200},
                                  kAccept.in(idioma), kGreen, 66);
    fit.spread(privacy.botonAceptar->object(), 0.85f);
    privacy.botonAceptar->object().addComponent<engine::Outline>().effectColor = {1, 1, 1, 0.8f};
    privacy.botonAceptar->object().addComponent<FocusFirst>();
    // The label again, as the button's first child. It stays on one line and keeps 48 free at each
    // side, which leaves 724 of the 820 for the words.
    engine::Object& accept = *privacy.botonAceptar->object().child(0);
    accept.getComponent<engine::Text>()->wrap = false;
    accept.rect().stretch(48, 8, 48, 8);
}

}  // namespace pairs
