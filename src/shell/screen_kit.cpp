#include "shell/screen_kit.h"

#include "game/pref_keys.h"
#include "game/services.h"

namespace pairs {

std::string currentLanguage(engine::Engine& engine) {
    return prefs(engine).getString(keys::idioma);
}

engine::Picture localizedPicture(engine::Engine& engine, std::string_view base) {
    return engine.picture(std::string(base) + currentLanguage(engine));
}

void setLocalizedPicture(const engine::Button& button, std::string_view base) {
    if (auto* image = button.object().getComponent<engine::Image>())
        image->picture = localizedPicture(button.object().engine(), base);
}

engine::Text* buttonLabel(const engine::Button& button) {
    engine::Object* first = button.object().child(0);
    return first ? first->getComponent<engine::Text>() : nullptr;
}

void setButtonLabel(const engine::Button& button, std::string text) {
    if (engine::Text* label = buttonLabel(button)) label->text = std::move(text);
}

engine::Ref<GameManager> findGameManager(engine::Engine& engine, std::string_view screen) {
    GameManager* manager = engine.findObjectOfType<GameManager>();
    if (!manager) engine.log().error(std::string(screen) + ": there is no GameManager");
    return manager;
}

std::function<void()> callManager(engine::Ref<GameManager> manager,
                                  void (GameManager::*operation)()) {
    return [manager, operation] {
        if (GameManager* m = manager.get()) (m->*operation)();
    };
}

std::function<void()> loadSceneOnClick(engine::Engine& engine, std::string scene) {
    return [&engine, scene] { engine.loadScene(scene); };
}

}  // namespace pairs
