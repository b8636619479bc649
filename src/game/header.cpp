/*
 * Builds the top row of a game's screen and runs it. header() makes the row and wires its buttons;
 * headerOverlays() then adds the pause and help dialogs and ties them to the same Header, whose
 * methods do nothing for a dialog that is not there. The sound setting lives in the preference
 * store as "on" or "off", and the icon's picture name is made from it. Each frame update() looks
 * for a lost focus, and on the first one for a help not yet seen.
 */
#include "game/header.h"

#include "game/click.h"
#include "game/going_back.h"
#include "game/labels.h"
#include "game/palette.h"
#include "game/pref_keys.h"
#include "game/services.h"
#include "game/type_scale.h"

namespace pairs {

void Header::start() {
    engine::Engine& e = engine();
    if (botonSound) {
        // Read once, here: a screen that switches the sound itself must set soundByScreen before
        // start() runs, or a tap also reaches toggleSound().
        if (!soundByScreen) onClick(*botonSound, *this, &Header::toggleSound);
        platform::PrefStore& store = prefs(e);
        const std::string sound = store.hasKey(keys::sonido) ? store.getString(keys::sonido) : "on";
        if (auto* icon = botonSound->object().getComponent<engine::Image>())
            icon->picture = e.picture("iconosonido_" + sound);
    }
}

void Header::update() {
    engine::Engine& e = engine();
    // After every start() of the screen: a screen that holds itself still at start (the extra
    // mode's start card) has done so, and the help gives that back when it closes.
    if (firstFrame_) {
        firstFrame_ = false;
        if (!helpSeenKey.empty() && launch(e).helpFirstTime && !prefs(e).hasKey(helpSeenKey))
            openHelp();
    }
    // Comes after the help's first opening, so when both fall in the same frame pause() finds the
    // help open and leaves it alone.
    if (e.input().focusLost()) pause();
}

void Header::toggleSound() {
    engine::Engine& e = engine();
    platform::PrefStore& store = prefs(e);
    // A missing key counts as on, as in start(), so the first tap stores "off".
    const bool on = !store.hasKey(keys::sonido) || store.getString(keys::sonido) == "on";
    store.setString(keys::sonido, on ? "off" : "on");
    if (botonSound)
        if (auto* icon = botonSound->object().getComponent<engine::Image>())
            icon->picture = e.picture("iconosonido_" + store.getString(keys::sonido));
}

void Header::openHelp() {
    if (!helpDialog || helpDialog->isOpen()) return;
    helpDialog->open();
    // Stored on opening, not on closing: a player who leaves with the help still showing does not
    // get it by itself again. With no dialog the return above comes first, and nothing is marked
    // as seen.
    if (!helpSeenKey.empty()) prefs(engine()).setInt(helpSeenKey, 1);
}

bool Header::closeHelp() {
    if (!helpDialog || !helpDialog->isOpen()) return false;
    helpDialog->close();
    return true;
}

void Header::pause() {
    // The first test asks whether the screen gave a function at all, since calling an empty
    // std::function throws; the last one calls it. An open help blocks the pause, so the pause
    // notice never opens on top of it.
    if (!clockRunning || !pauseDialog || paused() || (helpDialog && helpDialog->isOpen()) ||
        !clockRunning())
        return;
    pauseDialog->open();
    engine().log().info("Pause");
}

void Header::resume() {
    if (pauseDialog) pauseDialog->close();
}

bool Header::paused() const {
    return pauseDialog && pauseDialog->isOpen();
}

bool closeOpenHelp(engine::Engine& engine) {
    // A scene without a header answers false just like a closed help, and backKeyLeadsTo() then
    // loads its scene.
    Header* header = engine.findObjectOfType<Header>();
    return header && header->closeHelp();
}

std::string puzzleTitle(engine::Engine& engine, std::string_view scene) {
    for (const Module& m : services(engine).modules)
        if (m.puzzle && m.puzzle->scene == scene) return m.puzzle->name.in(currentLanguage(engine));
    return "";
}

}  // namespace pairs

namespace pairs::ui {
namespace {

constexpr float kMargin = 24;
constexpr float kGap = 12;
constexpr float kIcon = 150;
constexpr float kBackWidth = 260;
constexpr float kTopRowY = -95;
constexpr float kSecondRowY = -210;
constexpr float kSecondRowHeight = 70;

engine::Button& icon(engine::Engine& e, Object& row, const std::string& name,
                     const std::string& picture, int fromRight) {
    // Counts leftwards from the right edge: place 0 is centred at -99, place 1 at -261 and place 2
    // at -423.
    const float x = -kMargin - kIcon / 2 - static_cast<float>(fromRight) * (kIcon + kGap);
    return button(e, row, name, picture, kTopRight, {x, kTopRowY}, {kIcon, kIcon});
}

engine::Text& rowText(Object& row, const std::string& name, Vec2 anchor, float x, float width,
                      float size, engine::TextAlign align) {
    engine::Text& t =
        label(row, name, "", anchor, {x, kSecondRowY}, {width, kSecondRowHeight}, size, kInk);
    t.alignment = align;
    t.wrap = false;
    return t;
}

}  // namespace

// Anchored to the top centre, so its x of -540 + 24 + 130 = -386 holds in a parent wider than the
// 1080 column too.
engine::Button& backButton(engine::Engine& e, Object& parent) {
    // Purple, its words on one line.
    engine::Button& back = button(
        e, parent, "botonBack", "", kTop, {-1080.0f / 2 + kMargin + kBackWidth / 2, kTopRowY},
        {kBackWidth, kIcon}, kBackText.in(currentLanguage(e)), kPurple, type::kButton);
    firstChildLabel(&back.object())->wrap = false;
    back.object().addComponent<engine::Outline>().effectColor = {1, 1, 1, 0.7f};
    return back;
}

Header& header(engine::Engine& e, Object& parent, const HeaderParts& parts) {
    Object& row = element(parent, "Header", kTop, {0, -kHeaderHeight / 2}, {1080, kHeaderHeight});
    Header& h = row.addComponent<Header>();

    engine::Button& back = backButton(e, row);
    if (!parts.backScene.empty()) back.addListener(loadSceneOnClick(e, parts.backScene));
    h.botonBack = back;

    // From the right: the help, the sound, the pause.
    engine::Button& help =
        button(e, row, "helpButton", "", kTopRight, {-kMargin - kIcon / 2, kTopRowY},
               {kIcon, kIcon}, "?", kPurple, type::kHeading);
    help.object().addComponent<engine::Outline>().effectColor = {1, 1, 1, 0.7f};
    onClick(help, h, &Header::openHelp);
    h.helpButton = help;
    h.botonSound = icon(e, row, "botonSound", "iconosonido_on", 1);
    if (parts.timed) {
        engine::Button& pause = icon(e, row, "botonPause", "iconopausa", 2);
        onClick(pause, h, &Header::pause);
        h.botonPause = pause;
    }
    h.clockRunning = parts.clockRunning;

    // The clock fills the room between the back button and the icons.
    if (!parts.clockName.empty()) {
        // With a pause button, left is 296 and right is 24 + 3 * 162 = 510, which leaves the clock
        // 274 units centred at 433. Without one, right is 348 and the clock gets 436. A wider back
        // button or one more icon must be counted here, or the clock runs under it.
        const float left = kMargin + kBackWidth + kGap;
        const float right = kMargin + static_cast<float>(parts.timed ? 3 : 2) * (kIcon + kGap);
        engine::Text& clock =
            label(row, parts.clockName, "", kTopLeft, {(left + 1080 - right) / 2, kTopRowY},
                  {1080 - right - left, 110}, type::kClock, kInk);
        clock.bold = true;
        clock.wrap = false;
        h.clock = clock;
    }

    // The second row: the game's name on the left, its level on the right.
    const float titleWidth = parts.titleWidth;
    // The default widths, 600 and 400, with a margin of 24 on each side leave 32 of the 1080 units
    // between the two texts. Nothing here checks that larger ones still fit.
    const float levelWidth = parts.levelWidth;
    engine::Text& title = rowText(row, parts.titleName, kTopLeft, kMargin + titleWidth / 2,
                                  titleWidth, type::kTitle, engine::TextAlign::middleLeft);
    title.text = parts.title;
    title.bold = true;
    h.title = title;
    h.levelLine = rowText(row, parts.levelLineName, kTopRight, -kMargin - levelWidth / 2,
                          levelWidth, type::kLevelLine, engine::TextAlign::middleRight);
    return h;
}

void headerOverlays(engine::Engine& e, Object& canvas, Header& h, const HowToPlay& help) {
    const std::string language = currentLanguage(e);
    Dialog& paused = dialog(e, canvas, "pauseDialog", kPausedText.in(language),
                            {{"botonResume", kResumeText.in(language), kGreen}});
    onClick(*paused.answers[0], h, &Header::resume);
    // Until this is set pause() returns at once, so a header without its overlays never pauses.
    h.pauseDialog = paused;
    h.helpDialog = howToPlayDialog(e, canvas, help);
    // Has to be in place before the header's first update(): the check for an unseen help runs
    // once, and an empty key makes it pass over the help for good.
    h.helpSeenKey = help.seenKey;
    // closeHelp() returns a bool for the back key's sake; the lambda drops it, as a tap has no use
    // for the answer.
    onClick(*h.helpDialog->answers[0], h, [](Header& header) { header.closeHelp(); });
}

}  // namespace pairs::ui
