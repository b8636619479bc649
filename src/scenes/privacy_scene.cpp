// The consent screen: the game's title, a short friendly text, the two links and the accept
// button. Its words are the scene's own, in the language start-up settled.
#include "scenes/screen_frame.h"
#include "scenes/shell_scenes.h"
#include "shell/language.h"
#include "shell/pref_keys.h"
#include "shell/privacy.h"
#include "shell/services.h"

namespace pairs {
namespace {

// The texts stand in the order English, Spanish, French, German, Italian, Portuguese, and the
// tables below keep the same order. The line break after the greeting lets one label show both the
// greeting and the request.
const Localized kWelcome{
    "Welcome!\nBefore you play, please read our Terms of Use and Privacy Policy. The game "
    "shows adverts and counts how it is played, so that it can stay free.",
    "¡Bienvenido!\nAntes de jugar, lee nuestras Condiciones de uso y la Política de "
    "privacidad. El juego muestra anuncios y cuenta cómo se juega para seguir siendo gratis.",
    "Bienvenue !\nAvant de jouer, lisez nos Conditions d'utilisation et notre Politique de "
    "confidentialité. Le jeu affiche des publicités et compte comment on y joue pour rester "
    "gratuit.",
    "Willkommen!\nBitte lies vor dem Spielen unsere Nutzungsbedingungen und die "
    "Datenschutzerklärung. Das Spiel zeigt Werbung und zählt, wie gespielt wird, damit es "
    "kostenlos bleibt.",
    "Benvenuto!\nPrima di giocare, leggi i Termini d'uso e l'Informativa sulla privacy. Il "
    "gioco mostra pubblicità e conta come viene usato, per restare gratuito.",
    "Bem-vindo!\nAntes de jogar, leia os nossos Termos de Uso e a Política de Privacidade. O "
    "jogo mostra anúncios e conta como é jogado, para continuar gratuito."};
const Localized kTerms{"Terms of Use",        "Condiciones de uso", "Conditions d'utilisation",
                       "Nutzungsbedingungen", "Termini d'uso",      "Termos de Uso"};
const Localized kPolicy{"Privacy Policy", "Política de privacidad", "Confidentialité",
                        "Datenschutz",    "Informativa privacy",    "Política de Privacidade"};
const Localized kAccept{"Accept and play",       "Aceptar y jugar", "Accepter et jouer",
                        "Zustimmen und spielen", "Accetta e gioca", "Aceitar e jogar"};

}  // namespace

// Only lays the screen out and hands its buttons to the Privacy component. Privacy::start() gives
// them their actions and logs an error for a button reference left empty, so a button renamed or
// removed here needs the same change there.
void buildPrivacyScene(engine::Engine& engine) {
    using namespace ui;
    // GameManager::start() settles this value before it loads a scene, so a normal run finds a
    // language here.
    const std::string idioma = prefs(engine).getString(keys::idioma);
    Object& canvas = backdrop(engine);
    Object& frame = screenFrame(canvas, 1640, 0);
    Privacy& privacy = canvas.addComponent<Privacy>();

    // With no stored language the picture falls back to "titulo_en", so the name never ends in a
    // bare underscore.
    auto& title = image(engine, frame, "Titulo", "titulo_" + (idioma.empty() ? "en" : idioma), kTop,
                        {0, -230}, {1000, 320});
    // The picture keeps its proportions inside the 1000 × 320 box instead of being stretched to
    // fill it.
    title.preserveAspect = true;
    title.raycastTarget = false;

    // The offset is written as top edge plus half the height: the sheet begins 440 below the
    // frame's top, and 330 is half of 660. Change the height and the second number must follow.
    engine::Image& sheet = card(engine, frame, "Sheet", kTop, {0, -440 - 330}, {940, 660});
    // Centred 210 below the sheet's top and 380 high, the message ends at 400. The first link
    // begins at 405, so a larger box would run into it.
    auto& words = label(sheet.object(), "Message", kWelcome.in(idioma), kTop, {0, -210}, {840, 380},
                        50, kInk);
    words.lineSpacing = 1.15f;
    const Color link = Color::rgba8(30, 110, 200);
    // The two links are placed from the sheet's foot: this one covers 145 to 255 and the next 15
    // to 125, which leaves 20 between them.
    privacy.botonTerms = button(engine, sheet.object(), "botonTerms", "", kBottom, {0, 200},
                                {760, 110}, kTerms.in(idioma), link, 48);
    privacy.botonPrivacy = button(engine, sheet.object(), "botonPrivacy", "", kBottom, {0, 70},
                                  {760, 110}, kPolicy.in(idioma), link, 48);

    // Sits on the frame, not on the sheet, so its distance of 200 counts from the foot of the
    // screen's frame.
    privacy.botonAceptar = button(engine, frame, "botonAceptar", "", kBottom, {0, 200}, {820, 200},
                                  kAccept.in(idioma), kGreen, 66);
    privacy.botonAceptar->object().addComponent<engine::Outline>().effectColor = {1, 1, 1, 0.8f};
}

}  // namespace pairs
