#pragma once

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "shell/game_manager.h"

namespace pairs {

// The consent screen ("Privacy"): links to the terms and the privacy policy on the maker's
// web site, and an accept button. Its texts and pictures are the scene's; back does nothing.
class Privacy : public engine::ComponentOf<Privacy> {
public:
    engine::Ref<GameManager> gameManager;
    engine::Ref<engine::Button> botonAceptar;
    engine::Ref<engine::Button> botonTerms;
    engine::Ref<engine::Button> botonPrivacy;
    // Shown when no browser could open a page, with the page's address in `linkAddress`.
    engine::ObjectRef linkNotice;
    engine::Ref<engine::Text> linkAddress;

    void start() override;

    // Stores the consent only when it is exactly "yes"; then, whatever it was, reports the
    // answer and opens the menu.
    void setPrivacyConsent(const std::string& consent);

private:
    // Opens `path` on the configured web site; refuses, with an error line, an unsafe address.
    // When nothing opens it, the notice gives the address instead.
    void openPage(const std::string& path);
};

}  // namespace pairs
