/*
 * Gives the consent screen its behaviour: three buttons are bound at start, one to accept and two
 * to open pages of the configured web site. Accepting stores the consent and moves on to the menu,
 * and on the next run start-up finds the stored key and goes past this screen. Opening a page
 * leaves the player here, with a notice if it fails.
 */
#include "shell/privacy.h"

#include "game/pref_keys.h"
#include "game/scene_names.h"
#include "game/services.h"
#include "game/web_address.h"
#include "shell/screen_kit.h"

namespace pairs {

void Privacy::start() {
    engine::Engine& e = engine();
    gameManager = findGameManager(e, "Privacy");
    analytics(e).customEvent("Ver Privacy Policy");

    // A button left empty costs one error line and the others are still wired. `op` is auto
    // because each lambda has its own type.
    const auto wire = [&](engine::Ref<engine::Button>& button, const char* name, auto op) {
        if (button) {
            onClick(*button, *this, op);
        } else {
            e.log().error(std::string("Privacy: the scene set no ") + name);
        }
    };
    wire(botonAceptar, "botonAceptar", [](Privacy& p) { p.setPrivacyConsent("yes"); });
    wire(botonTerms, "botonTerms", [](Privacy& p) { p.openPage("/terms.html"); });
    wire(botonPrivacy, "botonPrivacy", [](Privacy& p) { p.openPage("/privacy_policy.html"); });
}

void Privacy::setPrivacyConsent(const std::string& consent) {
    engine::Engine& e = engine();
    platform::PrefStore& store = prefs(e);
    if (consent == "yes") {
        store.setString(keys::privacyconsent, "yes");
        e.log().info("PrivacyConsent: " + store.getString(keys::privacyconsent));
    }
    analytics(e).customEvent("Aceptar Privacy Policy");
    e.loadScene(scenes::inicio);
}

void Privacy::openPage(const std::string& path) {
    const std::string& address = deployment(engine()).webSiteAddress;
    // Yields no URL when the address is not acceptable; then nothing is opened and the notice
    // stays as it was.
    if (auto url = webPageUrl(address, path)) {
        const bool opened = engine().openUrl(*url);
        if (linkAddress) linkAddress->text = *url;
        // Set both ways, so a page that opens later also hides the notice of an earlier failure.
        if (engine::Object* notice = linkNotice.get()) notice->setActive(!opened);
    } else {
        engine().log().error("Privacy: not opening " + path + ": the web-site address '" + address +
                             "' is not a plain https address");
    }
}

}  // namespace pairs
