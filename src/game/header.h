#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/dialog.h"
#include "game/how_to_play.h"
#include "game/ui_kit.h"
#include "platform/engine/engine.h"

// The row every game's screen starts with: back, the game's name and level line, the sound
// switch, the how-to-play and, on a timed screen, the pause, with their two overlays.
namespace pairs {

// Canvas units from the top of the screen that the header takes.
inline constexpr float kHeaderHeight = 250;

// The header's controller: the sound switch, the help (by itself the first time a game is
// opened), and the pause when the window loses the focus or the pause control is pressed.
class Header : public engine::ComponentOf<Header> {
public:
    engine::Ref<engine::Button> botonBack, botonSound, helpButton, botonPause;
    engine::Ref<engine::Text> title, levelLine, clock;
    engine::Ref<Dialog> pauseDialog, helpDialog;
    // The store key that says this game's help was seen.
    std::string helpSeenKey;
    // Whether the clock runs now: only then does the header pause. None: the screen pauses
    // by itself and the header leaves the pause to it.
    std::function<bool()> clockRunning;
    // The screen's controller turns the sound on and off itself.
    bool soundByScreen = false;

    void start() override;
    // Opens the help the first time, and pauses when the window loses the focus.
    void update() override;

    void toggleSound();
    void openHelp();
    // Closes the help; false when it was not open.
    bool closeHelp();
    void pause();
    void resume();
    bool paused() const;

private:
    bool firstFrame_ = true;
};

// The closing of an open help: the back key's first job on any screen. False when none is open.
bool closeOpenHelp(engine::Engine& engine);

// The name of the puzzle whose scene is `scene`, in the stored language ("" when none is).
std::string puzzleTitle(engine::Engine& engine, std::string_view scene);

}  // namespace pairs

namespace pairs::ui {

// What a header shows and does.
struct HeaderParts {
    std::string title;
    // The scene the back button loads; "" when the screen wires the button itself.
    std::string backScene;
    // A pause control; and pausing when the window loses the focus while `clockRunning` says
    // (a clock shown only at the end pauses too).
    bool timed = false;
    std::function<bool()> clockRunning;
    // The clock's element name; "" for none. It sits in the middle of the top row.
    std::string clockName;
    // The second row's element names and widths (what is left between them is the screen's).
    std::string titleName = "headerTitle";
    std::string levelLineName = "levelLine";
    float titleWidth = 600;
    float levelWidth = 400;
};

// The purple "botonBack" of every header, labelled "« Back" in the stored language, near the
// top-left corner of a column 1080 units wide centred in `parent`: the shell's screens wear the
// same one. The caller wires its tap.
engine::Button& backButton(engine::Engine& engine, Object& parent);

// The header at the top of `parent` (1080 units wide, kHeaderHeight tall); its overlays come
// with headerOverlays(), built last so that they cover the whole screen.
Header& header(engine::Engine& engine, Object& parent, const HeaderParts& parts);
// The pause notice ("pauseDialog", answered by "botonResume") and the help ("helpDialog",
// closed by "helpClose") over everything under `canvas`.
void headerOverlays(engine::Engine& engine, Object& canvas, Header& header, const HowToPlay& help);

}  // namespace pairs::ui
