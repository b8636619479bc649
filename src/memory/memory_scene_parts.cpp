#include "memory/memory_scene_parts.h"

#include "game/keyboard_focus.h"
#include "game/ui_kit.h"
#include "memory/memory_tile.h"

namespace pairs::memory_scene {
namespace {

using engine::Color;
using engine::Ease;
using engine::Object;
using engine::Property;
using engine::Track;
using engine::Vec2;

const Color kInk{0.13f, 0.13f, 0.2f, 1};
const Color kNavy{0.16f, 0.23f, 0.42f, 0.92f};
const Color kGreen{0.18f, 0.62f, 0.34f, 1};
const Color kPurple{0.5f, 0.32f, 0.82f, 1};
const Color kGold{0.93f, 0.52f, 0.06f, 1};
const Color kExtraBlue = Color::rgba8(57, 205, 253);

// A card turn: edge-on at the midpoint, where the back and the face swap.
constexpr float kTurnSeconds = 0.3f;
// A matched pair shows for a moment, then shrinks and fades within its second.
constexpr float kRemoveDelay = 0.25f;
constexpr float kRemoveSeconds = 0.6f;

Track track(Object& target, Property property, float to, float delay, float duration,
            Ease ease = Ease::inOut) {
    Track t;
    t.target = engine::ObjectRef(target);
    t.property = property;
    t.to = to;
    t.delay = delay;
    t.duration = duration;
    t.ease = ease;
    return t;
}

Track trackFrom(Object& target, Property property, float from, float to, float duration,
                Ease ease) {
    Track t = track(target, property, to, 0, duration, ease);
    t.from = from;
    return t;
}

template <class Op>
void onClick(engine::Button& button, MemoryGame& game, Op op) {
    engine::Ref<MemoryGame> controller(game);
    button.addListener([controller, op] {
        if (MemoryGame* g = controller.get()) (g->*op)();
    });
}

engine::Text& alignedLabel(Object& parent, const std::string& name, Vec2 anchor, Vec2 offset,
                           Vec2 size, float fontSize, engine::TextAlign align) {
    engine::Text& t = ui::label(parent, name, "", anchor, offset, size, fontSize, kInk);
    t.alignment = align;
    t.bold = true;
    return t;
}

}  // namespace

Object& cellTemplate(engine::Engine& e, Object& holder) {
    Object& cell = ui::element(holder, "cell", ui::kCentre, {}, {200, 200});
    cell.setTag("cell");

    Object& tile = ui::stretched(cell, "Tile");
    auto& plate = tile.addComponent<engine::Image>();
    plate.picture = e.picture("card_face");
    // The back and the face make the tap area; the plate around them takes no taps.
    plate.raycastTarget = false;
    tile.addComponent<engine::OpacityGroup>();
    tile.addComponent<MemoryTile>();

    Object& back = ui::stretched(tile, "Back");
    back.addComponent<engine::Image>().picture = e.picture("fondo_nivel1");

    // The face is drawn turned over so that it reads right once the tile has turned.
    Object& face = ui::stretched(tile, "Face");
    face.rect().rotation.y = 180;
    auto& faceImage = face.addComponent<engine::Image>();
    faceImage.preserveAspect = true;
    // A shown face swallows taps, so a face-up tile cannot be turned again.
    face.addComponent<engine::Button>().interactable = false;
    face.setActive(false);

    auto& animator = tile.addComponent<engine::Animator>();
    const float half = kTurnSeconds / 2;
    animator.motions = {
        {"image visible",
         true,
         {track(tile, Property::rotY, 180, 0, kTurnSeconds),
          track(back, Property::active, 0, half, 0), track(face, Property::active, 1, half, 0)}},
        {"image visible",
         false,
         {track(tile, Property::rotY, 0, 0, kTurnSeconds),
          track(back, Property::active, 1, half, 0), track(face, Property::active, 0, half, 0)}},
        {"remove tile",
         true,
         {track(tile, Property::scale, 0, kRemoveDelay, kRemoveSeconds),
          track(tile, Property::alpha, 0, kRemoveDelay, kRemoveSeconds)}},
    };
    return cell;
}

void topBar(engine::Engine& e, Object& canvas, MemoryGame& game) {
    Object& bar = ui::element(canvas, "TopBar", ui::kTop, {0, -115}, {1080, 230});

    engine::Button& back = ui::button(e, bar, "botonBack", "", ui::kTopLeft, {150, -75}, {240, 100},
                                      "« Back", kNavy, 42);
    onClick(back, game, &MemoryGame::quit);
    game.botonBack = &back;

    game.timerTxt = &ui::label(bar, "timerTxt", "", ui::kTop, {0, -40}, {440, 50}, 36, kInk);
    engine::Text& clock = ui::label(bar, "timerLabel", game.useLevels ? "" : "00:00.000", ui::kTop,
                                    {0, -105}, {460, 84}, 68, kInk);
    clock.bold = true;
    game.timerLabel = &clock;

    game.botonSound =
        &ui::button(e, bar, "botonSound", "iconosonido_on", ui::kTopRight, {-90, -75}, {120, 120});

    if (game.useLevels) {
        game.levelTxtLabel = &alignedLabel(bar, "levelTxtLabel", ui::kTopLeft, {290, -190},
                                           {400, 64}, 44, engine::TextAlign::middleLeft);
        game.scoreLabel = &alignedLabel(bar, "scoreLabel", ui::kTopRight, {-290, -190}, {400, 64},
                                        44, engine::TextAlign::middleRight);
    } else {
        engine::Image& line =
            ui::image(e, bar, "linea", "linea_nivel1", ui::kTop, {0, -195}, {900, 24});
        line.preserveAspect = true;
        line.raycastTarget = false;
        game.linea = &line;
    }
}

void resultPanel(engine::Engine& e, Object& canvas, MemoryGame& game) {
    Object& panel = ui::stretched(canvas, "gameOverAnimator");
    Object& content = ui::stretched(panel, "Content");
    content.setActive(false);

    auto& shade = ui::stretched(content, "Shade").addComponent<engine::Image>();
    shade.color = {0, 0, 0, 0.5f};  // covers the board: no tile takes a tap behind the result

    Object& card =
        ui::plate(e, content, "Card", ui::kCentre, {0, 40}, {880, 900}, {1, 1, 1, 1}, 48).object();
    card.addComponent<engine::OpacityGroup>();

    engine::Text& title =
        ui::label(card, "tituloGameOver", "", ui::kTop, {0, -115}, {800, 120}, 80, kInk);
    title.bold = true;
    game.tituloGameOver = &title;
    game.txtTime = &ui::label(card, "txtTime", "", ui::kTop, {0, -255}, {800, 100}, 68, kInk);
    engine::Text& record =
        ui::label(card, "tituloRecord", "", ui::kTop, {0, -375}, {800, 80}, 54, kGold);
    record.bold = true;
    record.object().setActive(false);
    game.tituloRecord = &record;

    engine::Button& video = ui::button(e, card, "botonRewardedAd", "", ui::kTop, {0, -520},
                                       {780, 190}, "Watch a video", kPurple, 38);
    video.object().setActive(false);
    game.botonRewardedAd = &video;

    engine::Button& again = ui::button(e, card, "botonPlayAgain", "", ui::kBottom, {90, 130},
                                       {580, 150}, "Play Again", kGreen, 52);
    onClick(again, game, &MemoryGame::newGame);
    again.object().addComponent<FocusFirst>();
    game.botonPlayAgain = &again;
    engine::Button& home =
        ui::button(e, card, "botonQuit", "", ui::kBottom, {-310, 130}, {150, 150}, "⌂", kNavy, 84);
    onClick(home, game, &MemoryGame::quit);

    // Labelled by the controller but left out of this screen: "Play Again" already does both.
    engine::Button& fresh =
        ui::button(e, card, "botonNew", "", ui::kBottom, {0, 320}, {400, 120}, "NEW", kGreen, 48);
    onClick(fresh, game, &MemoryGame::newGame);
    fresh.object().setActive(false);
    game.botonNew = &fresh;
    engine::Button& next = ui::button(e, card, "newGameButton", "", ui::kBottom, {0, 320},
                                      {400, 120}, "NEXT LEVEL", kGreen, 48);
    onClick(next, game, &MemoryGame::newGame);
    next.object().setActive(false);
    game.newGameButton = engine::ObjectRef(next.object());

    auto& animator = panel.addComponent<engine::Animator>();
    animator.motions = {{"game over",
                         true,
                         {track(content, Property::active, 1, 0, 0),
                          trackFrom(shade.object(), Property::colorAlpha, 0, 0.5f, 0.3f, Ease::out),
                          trackFrom(card, Property::scale, 0.6f, 1, 0.45f, Ease::back),
                          trackFrom(card, Property::alpha, 0, 1, 0.3f, Ease::out)}}};
    game.gameOverAnimator = &animator;
}

void startOverlay(engine::Engine& e, Object& canvas, MemoryGame& game) {
    Object& overlay = ui::stretched(canvas, "startLevelUI");
    overlay.setActive(false);
    game.startLevelUI = engine::ObjectRef(overlay);
    ui::stretched(overlay, "Shade").addComponent<engine::Image>().color = {0, 0, 0, 0.55f};
    Object& card =
        ui::plate(e, overlay, "Card", ui::kCentre, {0, 40}, {760, 820}, {1, 1, 1, 1}, 48).object();

    engine::Text& title =
        ui::label(card, "levelLabel", "", ui::kTop, {0, -120}, {700, 130}, 96, kInk);
    title.bold = true;
    game.levelLabel = &title;

    engine::Button& badge = ui::button(e, card, "newGameButtonSmall", "circle", ui::kCentre,
                                       {0, 10}, {280, 280}, "LEVEL", kExtraBlue, 46);
    game.newGameButtonSmall = engine::ObjectRef(badge.object());

    engine::Button& start = ui::button(e, card, "botonStart", "", ui::kBottom, {0, 130}, {520, 150},
                                       "PLAY", kGreen, 64);
    onClick(start, game, &MemoryGame::startLevel);
    start.object().addComponent<FocusFirst>();
    game.botonStart = &start;
}

}  // namespace pairs::memory_scene
