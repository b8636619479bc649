/*
 * Builds the help card on top of emptyDialog(), so it opens, closes and holds time like any other
 * Dialog. The heading, picture and lines hang from the card's top edge at fixed offsets, while the
 * close button is placed from the bottom.
 */
#include "game/how_to_play.h"

#include "game/keyboard_focus.h"
#include "game/palette.h"
#include "game/type_scale.h"

namespace pairs::ui {
namespace {

constexpr float kCardWidth = 940;
constexpr float kCardHeight = 1120;

}  // namespace

Dialog& howToPlayDialog(engine::Engine& e, Object& canvas, const HowToPlay& help) {
    const std::string language = currentLanguage(e);
    Dialog& d = emptyDialog(canvas, "helpDialog");
    Object& content = *d.content;

    Object& card =
        plate(e, content, "Card", kCentre, {0, 40}, {kCardWidth, kCardHeight}, {1, 1, 1, 1}, 48)
            .object();
    engine::Text& heading = label(card, "helpTitle", kHowToPlayText.in(language), kTop, {0, -95},
                                  {kCardWidth - 80, 110}, type::kHeading, kInk);
    heading.bold = true;

    Object& picture =
        element(card, "helpPicture", kTop, {0, -180 - kHelpPicture.y / 2}, kHelpPicture);
    if (help.picture) help.picture(e, picture);

    engine::Text& lines = label(card, "helpText", help.lines.in(language), kTop, {0, -695},
                                {kCardWidth - 60, 370}, type::kLevelLine, kInk);
    lines.lineSpacing = 1.15f;

    engine::Button& close = button(e, card, "helpClose", "", kBottom, {0, 40 + 75}, {560, 150},
                                   kGotItText.in(language), kGreen, type::kButton);
    close.object().addComponent<FocusFirst>();
    // headerOverlays() wires answers[0] to close the help, so this button must stay the first.
    d.answers.emplace_back(close);
    return d;
}

}  // namespace pairs::ui
