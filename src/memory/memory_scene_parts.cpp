#include "memory/memory_scene_parts.h"

#include "game/click.h"
#include "game/confetti.h"
#include "game/dialog.h"
#include "game/header.h"
#include "game/keyboard_focus.h"
#include "game/labels.h"
#include "game/type_scale.h"
#include "game/ui_kit.h"
#include "memory/memory_help.h"
#include "memory/memory_tile.h"
#include "memory/result_card.h"

namespace pairs::memory_scene {
namespace {

using engine::Color;
using engine::Ease;
using engine::Object;
using engine::Property;
using engine::TextAlign;
using engine::Track;
using engine::Vec2;

const Color kInk{0.13f, 0.13f, 0.2f, 1};
const Color kSoftInk{0.36f, 0.37f, 0.46f, 1};
const Color kNavy{0.16f, 0.23f, 0.42f, 0.92f};
const Color kGreen{0.18f, 0.62f, 0.34f, 1};
const Color kPurple{0.5f, 0.32f, 0.82f, 1};
const Color kGold{0.93f, 0.52f, 0.06f, 1};
const Color kMissRed = Color::rgba8(230, 40, 50);
const Color kPanel = Color::rgba8(240, 243, 250);
// A dialog's dim layer: a neutral slate that darkens any level's colour without tinting it.
const Color kDim = Color::rgba8(16, 20, 32, 200);

// A card turn: edge-on at the midpoint, where the back and the face swap.
constexpr float kTurnSeconds = 0.3f;
// A matched pair pops and glows, shows for a moment, then shrinks and fades within its second.
constexpr float kPopSeconds = 0.14f;
constexpr float kRemoveDelay = 0.4f;
constexpr float kRemoveSeconds = 0.5f;
// Controls a thumb can hit on the smallest phone (360 pixels wide: 48 pixels).
constexpr float kTouch = 150;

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

engine::Text& alignedLabel(Object& parent, const std::string& name, Vec2 anchor, Vec2 offset,
                           Vec2 size, float fontSize, TextAlign align) {
    engine::Text& t = ui::label(parent, name, "", anchor, offset, size, fontSize, kInk);
    t.alignment = align;
    t.bold = true;
    return t;
}

// A picture over the whole tile that takes no taps: the tile's flashes.
engine::Image& tileLayer(engine::Engine& e, Object& tile, const char* name, const char* picture,
                         Color color, float grow) {
    auto& layer =
        ui::stretched(tile, name, -grow, -grow, -grow, -grow).addComponent<engine::Image>();
    layer.picture = e.picture(picture);
    layer.color = color;
    layer.raycastTarget = false;
    return layer;
}

// A dim layer over the whole window.
engine::Image& dimLayer(Object& parent) {
    auto& shade = ui::stretched(parent, "Shade").addComponent<engine::Image>();
    shade.color = kDim;
    shade.coversWindow = true;
    return shade;
}

// Hides an element while this one is shown: the board under the extra mode's start dialog.
class HidesWhileShown : public engine::ComponentOf<HidesWhileShown> {
public:
    engine::Ref<engine::OpacityGroup> hidden;
    void onEnable() override {
        if (hidden) hidden->alpha = 0;
    }
    void onDisable() override {
        if (hidden) hidden->alpha = 1;
    }
};

// One line of the points box: words on the left, points on the right.
void pointsRow(Object& box, const char* name, engine::Ref<engine::Text>& words,
               engine::Ref<engine::Text>& points, float fontSize, bool bold, float pointsWidth) {
    constexpr float kRow = 800;
    Object& row = ui::element(box, name, ui::kTop, {}, {kRow, 64});
    const float wordsWidth = kRow - pointsWidth - 20;
    engine::Text& w = alignedLabel(row, "Words", {0, 0.5f}, {wordsWidth / 2, 0}, {wordsWidth, 64},
                                   fontSize, TextAlign::middleLeft);
    w.bold = bold;
    engine::Text& p = alignedLabel(row, "Points", {1, 0.5f}, {-pointsWidth / 2, 0},
                                   {pointsWidth, 64}, fontSize, TextAlign::middleRight);
    words = w;
    points = p;
}

// A record's confetti flies out from behind the card, leaving its words clear.
void confettiBehindCard(Object& content, ResultCard& details) {
    Object& burst = ui::element(content, "Confetti", ui::kCentre, {0, 300}, {10, 10});
    details.confetti = burst.addComponent<Confetti>();
}

// The card takes the height of what it shows this time.
Object& resultPlate(engine::Engine& e, Object& content) {
    engine::Image& plate =
        ui::plate(e, content, "Card", ui::kCentre, {0, 40}, {960, 900}, {1, 1, 1, 1}, 48);
    plate.raycastTarget = true;
    Object& card = plate.object();
    card.addComponent<engine::OpacityGroup>();
    auto& stack = card.addComponent<engine::ListLayout>();
    stack.padding = {40, 40, 56, 56};
    stack.spacing = 18;
    stack.fitHeight = true;
    return card;
}

void resultTitles(Object& card, MemoryGame& game, ResultCard& details) {
    engine::Text& title = ui::label(card, "tituloGameOver", "", ui::kTop, {}, {880, 110}, 80, kInk);
    title.bold = true;
    game.tituloGameOver = &title;
    engine::Text& levelName = ui::label(card, "levelName", "", ui::kTop, {}, {880, 60}, 46, kInk);
    levelName.bold = true;
    details.levelName = levelName;
}

// An extra level: the result line, then its points part by part in a box.
void levelPoints(engine::Engine& e, Object& card, MemoryGame& game, ResultCard& details) {
    game.txtTime = &ui::label(card, "txtTime", "", ui::kTop, {}, {880, 84}, 58, kInk);

    Object& box = ui::plate(e, card, "Points", ui::kTop, {}, {880, 256}, kPanel, 32).object();
    box.getComponent<engine::Image>()->raycastTarget = false;
    auto& rows = box.addComponent<engine::ListLayout>();
    rows.padding = {20, 20, 22, 22};
    rows.spacing = 6;
    rows.fitHeight = true;
    pointsRow(box, "PairsRow", details.pairsLine, details.pairsPoints, 42, false, 200);
    pointsRow(box, "SecondsRow", details.secondsLine, details.secondsPoints, 42, false, 200);
    ui::image(e, box, "Rule", "", ui::kTop, {}, {780, 4}, {0.75f, 0.77f, 0.84f, 1}).raycastTarget =
        false;
    pointsRow(box, "ScoreRow", details.scoreLine, details.bestScoreLine, 46, true, 340);
    details.bestScoreLine->color = kSoftInk;
    box.setActive(false);
    details.pointsBox = engine::ObjectRef(box);
}

// A fixed level: the time and the best time side by side.
void timeAndBest(engine::Engine& e, Object& card, MemoryGame& game, ResultCard& details) {
    Object& times = ui::element(card, "Times", ui::kTop, {}, {880, 200});
    struct Column {
        const char* name;
        const char* valueName;
        float x;
        engine::Ref<engine::Text>& caption;
    };
    engine::Ref<engine::Text> valueOf[2];
    Column columns[] = {{"TimeBox", "txtTime", -220, details.timeCaption},
                        {"BestBox", "bestTime", 220, details.bestCaption}};
    for (int i = 0; i < 2; ++i) {
        Object& cell = ui::plate(e, times, columns[i].name, ui::kCentre, {columns[i].x, 0},
                                 {420, 200}, kPanel, 32)
                           .object();
        cell.getComponent<engine::Image>()->raycastTarget = false;
        columns[i].caption =
            ui::label(cell, "Caption", "", ui::kTop, {0, -45}, {360, 56}, 38, kSoftInk);
        engine::Text& value =
            ui::label(cell, columns[i].valueName, "", ui::kBottom, {0, 65}, {370, 90}, 58, kInk);
        value.bold = true;
        value.wrap = false;
        valueOf[i] = value;
    }
    game.txtTime = valueOf[0].get();
    details.bestTime = valueOf[1];
}

void recordBanner(Object& card, MemoryGame& game) {
    engine::Text& record = ui::label(card, "tituloRecord", "", ui::kTop, {}, {880, 80}, 54, kGold);
    record.bold = true;
    record.object().setActive(false);
    game.tituloRecord = &record;
}

// After a lost extra level: the video button and what the video gives.
void videoOffer(engine::Engine& e, Object& card, MemoryGame& game, ResultCard& details) {
    engine::Button& video = ui::button(e, card, "botonRewardedAd", "", ui::kTop, {}, {880, 210},
                                       "Watch a video", kPurple, 50);
    // Its two lines shrink a little rather than break into three.
    engine::Object& videoCaption = *video.object().child(0);
    videoCaption.rect().stretch(112, 10, 20, 10);
    videoCaption.getComponent<engine::Text>()->wrap = false;
    engine::Text& play =
        ui::label(video.object(), "Play", "▶", {0, 0.5f}, {62, 0}, {90, 90}, 56, {1, 1, 1, 1});
    play.shrinkToFit = false;
    video.object().setActive(false);
    game.botonRewardedAd = &video;
    // Two lines rather than a size too small to read.
    engine::Text& keep = ui::label(card, "keepHint", "", ui::kTop, {}, {880, 90}, 36, kSoftInk);
    keep.lineSpacing = 1;
    keep.object().setActive(false);
    details.keepHint = keep;
}

// Home and "Play Again" in a row, then what a replay gives after a lost extra level. A won
// fixed level offers the next one above them.
void resultButtons(engine::Engine& e, Object& card, MemoryGame& game, ResultCard& details) {
    if (!game.useLevels) {
        engine::Button& next = ui::button(e, card, "botonNextLevel", "", ui::kTop, {},
                                          {880, kTouch}, "Next Level", kGold, 52);
        onClick(next, game, &MemoryGame::nextLevel);
        next.object().addComponent<FocusFirst>();
        next.object().setActive(false);
        game.botonNextLevel = &next;
    }
    Object& buttons = ui::element(card, "Buttons", ui::kTop, {}, {880, kTouch});
    engine::Button& home = ui::button(e, buttons, "botonQuit", "", {0, 0.5f}, {kTouch / 2, 0},
                                      {kTouch, kTouch}, "⌂", kNavy, 84);
    onClick(home, game, &MemoryGame::quit);
    engine::Button& again = ui::button(e, buttons, "botonPlayAgain", "", {1, 0.5f}, {-340, 0},
                                       {680, kTouch}, "Play Again", kGreen, 52);
    onClick(again, game, &MemoryGame::newGame);
    again.object().addComponent<FocusFirst>();
    game.botonPlayAgain = &again;
    engine::Text& restart =
        ui::label(card, "restartHint", "", ui::kTop, {}, {880, 64}, 38, kSoftInk);
    restart.object().setActive(false);
    details.restartHint = restart;
}

// Labelled by the controller but left out of this screen: "Play Again" already does both.
void buttonsLeftOut(engine::Engine& e, Object& content, MemoryGame& game) {
    engine::Button& fresh = ui::button(e, content, "botonNew", "", ui::kBottom, {0, 320},
                                       {400, 120}, "NEW", kGreen, 48);
    onClick(fresh, game, &MemoryGame::newGame);
    fresh.object().setActive(false);
    game.botonNew = &fresh;
    engine::Button& next = ui::button(e, content, "newGameButton", "", ui::kBottom, {0, 320},
                                      {400, 120}, "NEXT LEVEL", kGreen, 48);
    onClick(next, game, &MemoryGame::newGame);
    next.object().setActive(false);
    game.newGameButton = engine::ObjectRef(next.object());
}

// "game over": the result shows, its shade darkens and the card springs up.
engine::Animator& resultAnimation(Object& panel, Object& content, Object& shade, Object& card) {
    auto& animator = panel.addComponent<engine::Animator>();
    animator.motions = {{"game over",
                         true,
                         {track(content, Property::active, 1, 0, 0),
                          trackFrom(shade, Property::colorAlpha, 0, kDim.a, 0.3f, Ease::out),
                          trackFrom(card, Property::scale, 0.6f, 1, 0.45f, Ease::back),
                          trackFrom(card, Property::alpha, 0, 1, 0.3f, Ease::out)}}};
    return animator;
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

    // A wrong pair flushes red as it turns back; a found one glows in the level's colour (the
    // deal tints the glow) with a white rim.
    Object& miss =
        tileLayer(e, tile, "Miss", "rounded", {kMissRed.r, kMissRed.g, kMissRed.b, 0}, 0).object();
    miss.getComponent<engine::Image>()->sliceBorder = 40;
    miss.getComponent<engine::Image>()->sliceScale = 0.7f;
    Object& glow = tileLayer(e, tile, "Glow", "card_glow", {1, 1, 1, 0}, 26).object();
    Object& shine = tileLayer(e, tile, "Shine", "card_shine", {1, 1, 1, 0}, 0).object();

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
          track(back, Property::active, 1, half, 0), track(face, Property::active, 0, half, 0),
          track(miss, Property::colorAlpha, 0.55f, 0, 0.06f, Ease::out),
          track(miss, Property::colorAlpha, 0, 0.12f, 0.3f),
          track(tile, Property::posX, -16, 0, 0.05f, Ease::out),
          track(tile, Property::posX, 16, 0.05f, 0.08f),
          track(tile, Property::posX, -9, 0.13f, 0.07f),
          track(tile, Property::posX, 0, 0.2f, 0.07f)}},
        {"remove tile",
         true,
         {track(glow, Property::colorAlpha, 1, 0, kPopSeconds, Ease::out),
          track(shine, Property::colorAlpha, 0.95f, 0, kPopSeconds, Ease::out),
          track(tile, Property::scale, 1.12f, 0, kPopSeconds, Ease::out),
          track(tile, Property::scale, 1, kPopSeconds, 0.12f),
          track(tile, Property::scale, 0, kRemoveDelay, kRemoveSeconds),
          track(tile, Property::alpha, 0, kRemoveDelay, kRemoveSeconds)}},
    };
    return cell;
}

void topBar(engine::Engine& e, Object& canvas, MemoryGame& game) {
    // The level on the left of the second row, the clock's caption in the room left in its
    // middle and, in the extra mode, the score on its right.
    const float levelWidth = game.useLevels ? 300 : 520;
    const float scoreWidth = game.useLevels ? 420 : 300;
    Header& header = ui::header(e, canvas,
                                {.timed = true,
                                 .clockName = "timerLabel",
                                 .titleName = "levelTxtLabel",
                                 .levelLineName = "scoreLabel",
                                 .titleWidth = levelWidth,
                                 .levelWidth = scoreWidth});
    header.title->fontSize = ui::type::kLevelLine;
    header.soundByScreen = true;
    game.header = header;
    onClick(*header.botonBack, game, &MemoryGame::leave);
    game.botonBack = header.botonBack;
    game.botonSound = header.botonSound;
    onClick(*header.botonPause, game, &MemoryGame::pause);
    game.botonPause = header.botonPause;
    game.timerLabel = header.clock;
    if (!game.useLevels) setText(header.clock.get(), "00:00.000");
    game.levelTxtLabel = header.title;
    if (game.useLevels) game.scoreLabel = header.levelLine;
    constexpr float kMargin = 24;
    const float middle = 1080 - 2 * kMargin - levelWidth - scoreWidth;
    game.timerTxt =
        &ui::label(header.object(), "timerTxt", "", ui::kTopLeft,
                   {kMargin + levelWidth + middle / 2, -208}, {middle, 56}, ui::type::kHint, kInk);
    if (!game.useLevels) {
        // The level's own line under the header.
        engine::Image& line = ui::image(e, header.object(), "linea", "linea_nivel1", ui::kTop,
                                        {0, -kHeaderHeight + 4}, {900, 24});
        line.preserveAspect = true;
        line.raycastTarget = false;
        game.linea = &line;
    }
}

void resultPanel(engine::Engine& e, Object& canvas, MemoryGame& game) {
    Object& panel = ui::stretched(canvas, "gameOverAnimator");
    ResultCard& details = panel.addComponent<ResultCard>();
    game.resultCard = details;
    Object& content = ui::stretched(panel, "Content");
    content.setActive(false);

    // Covers the board: no tile takes a tap behind the result.
    Object& shade = dimLayer(content).object();
    confettiBehindCard(content, details);
    Object& card = resultPlate(e, content);
    resultTitles(card, game, details);
    if (game.useLevels) {
        levelPoints(e, card, game, details);
    } else {
        timeAndBest(e, card, game, details);
    }
    recordBanner(card, game);
    videoOffer(e, card, game, details);
    resultButtons(e, card, game, details);
    buttonsLeftOut(e, content, game);
    game.gameOverAnimator = &resultAnimation(panel, content, shade, card);
}

void dialogs(engine::Engine& e, Object& canvas, MemoryGame& game) {
    const std::string language = currentLanguage(e);
    Dialog& leave = ui::dialog(e, canvas, "leaveDialog", kLeaveRoundText.in(language),
                               {{"botonStay", kKeepPlayingText.in(language), kGreen},
                                {"botonLeave", kLeaveText.in(language), kPurple}});
    onClick(*leave.answers[0], game, [](MemoryGame& g) { g.leaveDialog->close(); });
    onClick(*leave.answers[1], game, &MemoryGame::quit);
    game.leaveDialog = leave;
    // The pause notice and the help are the header's, over everything.
    Header& header = *game.header;
    ui::headerOverlays(e, canvas, header, memoryHelp(game.useLevels));
    onClick(*header.pauseDialog->answers[0], game, &MemoryGame::resume);
    game.pauseDialog = header.pauseDialog;
}

void startOverlay(engine::Engine& e, Object& canvas, MemoryGame& game) {
    Object& overlay = ui::stretched(canvas, "startLevelUI");
    overlay.setActive(false);
    game.startLevelUI = engine::ObjectRef(overlay);
    // Nothing of the board shows behind the dialog, not even the first dealt card.
    auto& board = game.object().getComponent<engine::OpacityGroup>()
                      ? *game.object().getComponent<engine::OpacityGroup>()
                      : game.object().addComponent<engine::OpacityGroup>();
    overlay.addComponent<HidesWhileShown>().hidden = board;
    dimLayer(overlay);

    engine::Image& plate =
        ui::plate(e, overlay, "Card", ui::kCentre, {0, 40}, {760, 820}, {1, 1, 1, 1}, 48);
    plate.raycastTarget = true;
    Object& card = plate.object();
    auto& stack = card.addComponent<engine::ListLayout>();
    stack.padding = {40, 40, 60, 60};
    stack.spacing = 30;
    stack.fitHeight = true;

    engine::Text& title = ui::label(card, "levelLabel", "", ui::kTop, {}, {680, 130}, 96, kInk);
    title.bold = true;
    game.levelLabel = &title;

    // The level badge: a fan of the extra mode's cards. Its label (the level once more) is kept
    // but not shown, and it takes no taps.
    Object& fan = ui::element(card, "newGameButtonSmall", ui::kTop, {}, {560, 300});
    ui::caption(fan, "LEVEL", 46).object().setActive(false);
    for (float turn : {14.0f, -14.0f, 0.0f}) {
        auto& side = ui::image(e, fan, "Card", "fondo_nivelextra", ui::kCentre,
                               {turn > 0   ? -120.0f
                                : turn < 0 ? 120.0f
                                           : 0.0f,
                                turn == 0 ? 10.0f : -14},
                               {230, 230});
        side.object().rect().rotation.z = turn;
        side.raycastTarget = false;
    }
    fan.addComponent<engine::Button>();
    game.newGameButtonSmall = engine::ObjectRef(fan);

    Object& row = ui::element(card, "StartRow", ui::kTop, {}, {680, kTouch});
    engine::Button& start =
        ui::button(e, row, "botonStart", "", ui::kCentre, {}, {520, kTouch}, "PLAY", kGreen, 64);
    onClick(start, game, &MemoryGame::startLevel);
    start.object().addComponent<FocusFirst>();
    game.botonStart = &start;
}

}  // namespace pairs::memory_scene
