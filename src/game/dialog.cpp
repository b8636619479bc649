/*
 * Shows an overlay over the whole screen and stops the engine's time scale while it is up. The
 * builders make a holder that stays active and carries the Dialog, with a hidden Content child
 * under it; open() and close() switch only that child. dialog() starts from emptyDialog() and adds
 * the card, the question and the row of answers.
 */
#include "game/dialog.h"

#include <algorithm>

#include "game/keyboard_focus.h"
#include "game/palette.h"

namespace pairs {

void Dialog::open() {
    engine::Object* shown = content.get();
    if (!shown || shown->activeSelf()) return;
    if (holdsTime) {
        // Saves the scale it finds rather than assuming 1: a dialog opened over another that holds
        // time saves 0 and gives back 0, so such dialogs must close in reverse order. The early
        // return above keeps a second open() from overwriting the saved scale with 0.
        heldScale_ = engine().time().timeScale();
        engine().time().setTimeScale(0);
        holding_ = true;
    }
    shown->setActive(true);
}

void Dialog::close() {
    engine::Object* shown = content.get();
    if (!shown || !shown->activeSelf()) return;
    shown->setActive(false);
    // Goes by holding_, not holdsTime, so a change of that flag while the dialog shows cannot
    // leave time stopped.
    if (holding_) engine().time().setTimeScale(heldScale_);
    holding_ = false;
}

void Dialog::onDestroy() {
    if (holding_) engine().time().setTimeScale(heldScale_);
    holding_ = false;
}

bool Dialog::isOpen() const {
    const engine::Object* shown = content.get();
    return shown && shown->activeSelf();
}

}  // namespace pairs

namespace pairs::ui {
namespace {

// Thumb-sized on the smallest phone, and room for the longest answer of the six languages.
constexpr float kAnswerHeight = 150;
constexpr float kCardWidth = 900;
constexpr float kGap = 30;

}  // namespace

Dialog& emptyDialog(Object& parent, const std::string& name) {
    Object& holder = stretched(parent, name);
    Dialog& d = holder.addComponent<Dialog>();
    Object& content = stretched(holder, "Content");
    content.setActive(false);
    d.content = engine::ObjectRef(content);

    auto& shade = stretched(content, "Shade").addComponent<engine::Image>();
    shade.color = withAlpha(kInk, 170);
    shade.coversWindow = true;
    return d;
}

Dialog& dialog(engine::Engine& engine, Object& parent, const std::string& name,
               const std::string& question, const std::vector<Answer>& answers) {
    Dialog& d = emptyDialog(parent, name);
    Object& content = *d.content;

    engine::Image& card =
        plate(engine, content, "Card", kCentre, {0, 40}, {kCardWidth, 420}, {1, 1, 1, 1}, 48);
    engine::Text& title = label(card.object(), "Question", question, kTop, {0, -120},
                                {kCardWidth - 80, 160}, 72, kInk);
    title.bold = true;

    const float count = static_cast<float>(std::max<size_t>(1, answers.size()));
    // Two answers get (900 - 80 - 30) / 2 = 395 each, centred at x = -212.5 and 212.5; a single
    // one would get 820 and is held to 560.
    const float width = std::min(560.0f, (kCardWidth - 80 - kGap * (count - 1)) / count);
    for (size_t i = 0; i < answers.size(); ++i) {
        const float x = (static_cast<float>(i) - (count - 1) / 2) * (width + kGap);
        engine::Button& b =
            button(engine, card.object(), answers[i].name, "", kBottom, {x, 40 + kAnswerHeight / 2},
                   {width, kAnswerHeight}, answers[i].text, answers[i].color, 48);
        if (i == 0) b.object().addComponent<FocusFirst>();
        d.answers.emplace_back(b);
    }
    return d;
}

}  // namespace pairs::ui
