/*
 * Runs the tic-tac-toe board against a second player or the computer, with the match as the one
 * judge of moves. start() takes up the stored game, then deals the cells from it; clicks and the
 * computer's moves meet in place(), which updates the board and the store and then either ends the
 * game or hands the turn on. Restarting and changing the mode write to the store and reload the
 * scene, so the next start() builds the new game from what was written. Routines handle the pauses
 * and share turn_, dealt_, thinking_ and line_ with the rest.
 */
#include "tictactoe/tictactoe.h"

#include <algorithm>
#include <string>

#include "game/cell_size.h"
#include "game/click.h"
#include "game/deal.h"
#include "game/going_back.h"
#include "game/labels.h"
#include "game/language.h"
#include "game/name_number.h"
#include "game/scene_names.h"
#include "game/services.h"
#include "game/sounds.h"
#include "platform/engine/animator.h"
#include "tictactoe/saved_match.h"
#include "tictactoe/tally.h"
#include "tictactoe/tictactoe_names.h"
#include "tictactoe/tictactoe_texts.h"

namespace pairs {
namespace {

using tictactoe::Mode;

engine::Image* markOf(engine::Object* cell) {
    engine::Object* mark = cell ? cell->child(0) : nullptr;
    return mark ? mark->getComponent<engine::Image>() : nullptr;
}

// A stored number outside the modes falls back to two players; the range is tested before the cast
// because modes index arrays elsewhere.
Mode storedMode(platform::PrefStore& store) {
    const int32_t m = store.getInt(tictactoe::kModeKey);
    return m >= 0 && m < tictactoe::kModeCount ? static_cast<Mode>(m) : Mode::twoPlayers;
}

}  // namespace

void TacTacToe::start() {
    engine::Engine& e = engine();
    grid = object().getComponent<engine::GridLayout>();
    rect = &rectTransform();
    turnPlate = engine::ObjectRef(e.find("TurnPlate"));
    playerTurnLabel = engine::ObjectRef(e.find("player turn text"));
    winLabel = descendantLabel(e.find("win text"));
    timeLabel = descendantLabel(e.find("game time label"));
    idioma_ = currentLanguage(e);
    if (!grid || !cell) {
        e.log().error("Tic-tac-toe: the board has no grid layout or no cell template");
        return;
    }
    // Comes before the buttons and the deal: the button colours need mode_, and setUpCell() reads
    // the marks from match_.
    takeUpGame();
    for (int m = 0; m < tictactoe::kModeCount; ++m) {
        engine::Button* button = modeButtons[static_cast<size_t>(m)].get();
        if (!button) continue;
        const Mode mode = static_cast<Mode>(m);
        setButtonLabel(*button, tictactoe::modeName(mode).in(currentLanguage(e)));
        if (auto* image = button->object().getComponent<engine::Image>())
            image->color = mode == mode_ ? chosenModeColor : otherModeColor;
        onClick(*button, *this, [mode](TacTacToe& game) { game.chooseMode(mode); });
    }
    showTurn();
    showTally();

    const float side =
        cellSide(rect->rect().width, 3, grid->spacing.x, static_cast<float>(grid->padding.left),
                 static_cast<float>(grid->padding.right));
    grid->cellSize = {side, side};
    grid->columns = 3;
    // The deal runs on after start() returns; setUpCell() gets each clone with its index, 0 to 8.
    startRoutine(
        dealClones(*this, cell, engine::ObjectRef(object()), 9, effectTime, &TacTacToe::setUpCell));
}

// The open game of the stored mode if there is one; otherwise a new one, begun by the side
// that did not begin the last.
void TacTacToe::takeUpGame() {
    platform::PrefStore& store = prefs(engine());
    mode_ = storedMode(store);
    const std::string saved = store.getString(tictactoe::kGameKey);
    // A kept game counts only when its mode is the stored one; otherwise it is replaced by a new
    // game below.
    if (const std::optional<tictactoe::SavedMatch> open = tictactoe::decodeMatch(saved);
        open && open->mode == mode_) {
        match_ = open->match;
        return;
    }
    if (!saved.empty()) engine().log().warning("Tic-tac-toe: the kept game is not one: " + saved);
    // After a game begun by player one the key holds 1, the argument is false and player two
    // begins; with 2, or any value but 1, player one does.
    match_ = tictactoe::Match(store.getInt(tictactoe::kLastStarterKey) != 1);
    // Saved before the first move, so leaving an untouched board keeps who begins.
    save();
}

void TacTacToe::save() {
    prefs(engine()).setString(tictactoe::kGameKey, tictactoe::encodeMatch(mode_, match_));
}

// Order matters within the deal: the name is set first because clicks and find() use it as the
// cell's index, and the match state then decides whether the mark shows.
void TacTacToe::setUpCell(engine::Object& clone, int index) {
    clone.setName(std::to_string(index));
    if (auto* button = clone.getComponent<engine::Button>()) {
        // The index is read from the cell's name at the time of the click; a cell that is gone or
        // has no number in its name is ignored.
        onClick(*button, *this, [target = engine::ObjectRef(clone)](TacTacToe& game) {
            engine::Object* o = target.get();
            if (const std::optional<int> at = o ? nameNumber(*o) : std::nullopt)
                game.cellAction(*o, *at);
        });
    }
    const int32_t state = match_.cells()[static_cast<size_t>(index)];
    if (state != 0)
        showMark(&clone, state);
    else
        setShown(clone.child(0), false);
    // The last cell is out, so the computer may move now. Moving sooner could choose a cell whose
    // object does not exist yet, and a game taken up on the computer's turn would otherwise wait
    // for it forever.
    if (index == 8) {
        dealt_ = true;
        letComputerMove();
    }
}

void TacTacToe::showMark(engine::Object* cellObject, int player) {
    engine::Image* mark = markOf(cellObject);
    if (!mark) return;
    mark->color = player == 1 ? spriteColor : player2Color;
    mark->picture = player == 1 ? player1 : player2;
    setShown(&mark->object(), true);
}

// Only clicks pass through here; the computer calls place() directly, as this test would turn its
// move away.
void TacTacToe::cellAction(engine::Object&, int cellIndex) {
    if (computerToMove()) return;
    place(cellIndex);
}

// The one way a move reaches the match, for both sides. A refused move, such as one on a taken
// cell, returns before any sound, mark or save.
void TacTacToe::place(int cellIndex) {
    // Read before the match changes, so that the mark shown is the mover's and not the next
    // player's.
    const bool player1Moves = match_.player1Turn();
    if (!match_.place(cellIndex)) return;
    playIfSoundOn(engine(), placeSound);
    showMark(engine().find(std::to_string(cellIndex)), player1Moves ? 1 : 2);
    showTurn();
    startRoutine(turnlabelEffect());
    // A decided game goes to the tally, and recordEnd() also clears the stored open game; saving
    // here as well would put the finished game back.
    if (match_.outcome()) {
        tictactoe::recordEnd(prefs(engine()), mode_, match_);
        showTally();
    } else {
        save();
    }
    checkCells();
    // Does nothing after the computer's own move or a decided game, since computerToMove() is
    // false then.
    letComputerMove();
}

void TacTacToe::showTurn() {
    // A decided game is nobody's turn: the result says what there is to say.
    const bool open = !match_.outcome();
    setShown(turnPlate.get(), open);
    setShown(playerTurnLabel.get(), open);
    if (turnMark) setShown(&turnMark->object(), open);
    const bool player1Next = match_.player1Turn();
    std::string text = tictactoe::turnText(player1Next, idioma_);
    // Against the computer, player one is the person at the device and player two the computer, so
    // the text speaks of your turn and the computer's.
    if (mode_ != Mode::twoPlayers) {
        const std::string idioma = currentLanguage(engine());
        text = player1Next ? tictactoe::kYourTurn.in(idioma) : tictactoe::kComputersTurn.in(idioma);
    }
    setText(descendantLabel(playerTurnLabel.get()), text);
    if (engine::Image* next = turnMark.get()) {
        next->picture = player1Next ? player1 : player2;
        next->color = player1Next ? spriteColor : player2Color;
    }
}

void TacTacToe::showTally() {
    setText(tallyLabel.get(),
            tictactoe::tallyText(mode_, tictactoe::readTally(prefs(engine()), mode_),
                                 currentLanguage(engine())));
}

// The computer is player two in each mode but twoPlayers; a decided game leaves it nothing to do.
bool TacTacToe::computerToMove() const {
    return mode_ != Mode::twoPlayers && !match_.player1Turn() && !match_.outcome();
}

// Called after the deal and after each accepted move; thinking_ keeps a second computerTurn() from
// starting while one is waiting.
void TacTacToe::letComputerMove() {
    if (dealt_ && !thinking_ && computerToMove()) startRoutine(computerTurn());
}

engine::Routine TacTacToe::computerTurn() {
    thinking_ = true;
    co_await engine::wait(computerPause);
    // Cleared before the test below, so that the early return cannot leave it set and block later
    // computer moves.
    thinking_ = false;
    if (!computerToMove()) co_return;
    place(tictactoe::computerMove(mode_, match_.cells(), 2, engine().random()));
}

void TacTacToe::checkCells() {
    const std::optional<tictactoe::Outcome>& outcome = match_.outcome();
    if (!outcome) return;
    // Kept for endGame(), which runs later and must know which cells not to dim; a draw leaves it
    // empty.
    line_ = outcome->line;
    if (outcome->line) {
        const tictactoe::Line& line = *outcome->line;
        startRoutine(markSprites(line[0], line[1], line[2]));
    }
    gameWon(outcome->winner);
}

void TacTacToe::gameWon(int player) {
    engine().log().info(player == 0 ? std::string("Tic-tac-toe: a draw")
                                    : "Tic-tac-toe: player " + std::to_string(player) + " wins");
    playIfSoundOn(engine(), player == 0 ? drawSound : winSound);
    const std::string result = mode_ == Mode::twoPlayers
                                   ? tictactoe::resultText(player, idioma_)
                                   : tictactoe::resultAgainstComputer(player, idioma_);
    setText(winLabel.get(), result);
    setText(timeLabel.get(), tictactoe::timeLabelText(match_.time(), idioma_));
    startRoutine(endGame());
}

engine::Routine TacTacToe::markSprites(int sprite1, int sprite2, int sprite3) {
    engine::Engine& e = engine();
    std::vector<engine::Ref<engine::Image>> marks;
    std::vector<engine::Ref<engine::Image>> plates;
    // The mark is the image on the cell's child 0, the plate the image on the cell itself.
    for (int index : {sprite1, sprite2, sprite3}) {
        engine::Object* cellObject = e.find(std::to_string(index));
        if (engine::Image* mark = markOf(cellObject)) marks.emplace_back(*mark);
        if (auto* plate = cellObject ? cellObject->getComponent<engine::Image>() : nullptr)
            plates.emplace_back(*plate);
    }
    // marks[i] and plates[i] match by position, which needs both images on each cell of the line.
    // With markEffectTime 0.9 a pair changes about every 0.3 s, and each reference is tested after
    // the wait.
    for (size_t i = 0; i < marks.size(); ++i) {
        co_await engine::wait(markEffectTime / 3.0f);
        if (marks[i]) marks[i]->color = markColor;
        if (i < plates.size() && plates[i]) plates[i]->color = lineCellColor;
    }
}

engine::Routine TacTacToe::turnlabelEffect() {
    turn_ = true;
    co_await engine::wait(0.5);
    turn_ = false;
    // Half a second at update()'s 720 degrees a second is one full turn; this removes what uneven
    // frames leave over.
    if (engine::Object* label = playerTurnLabel.get()) label->rect().rotation = {};
}

// The board fades behind the result, all but the winning line.
engine::Routine TacTacToe::endGame() {
    // Waits for the three steps of markSprites() and half a second more, so the line is coloured
    // before the rest fades.
    co_await engine::wait(markEffectTime + 0.5f);
    engine::Object* parent = object().parent();
    if (auto* animator = parent ? parent->getComponent<engine::Animator>() : nullptr)
        animator->setBool("game over", true);
    for (int i = 0; i < 9; ++i) {
        if (line_ && std::find(line_->begin(), line_->end(), i) != line_->end()) continue;
        engine::Object* c = engine().find(std::to_string(i));
        if (auto* animator = c ? c->getComponent<engine::Animator>() : nullptr)
            animator->setBool("dim", true);
    }
}

void TacTacToe::update() {
    if (backKeyLeadsTo(engine(), scenes::puzzles)) return;
    const float dt = engine().time().deltaTime();
    if (turn_)
        if (engine::Object* label = playerTurnLabel.get()) label->rect().rotation.x += 720 * dt;
    match_.tick(dt);
}

// The game left open counts for nothing; the other side begins the next.
void TacTacToe::giveUp() {
    platform::PrefStore& store = prefs(engine());
    if (match_.outcome()) return;  // counted and let go when it ended
    // Both values change together, so a given-up game cannot stay open once its starter is
    // recorded. This happens even if no move was made.
    store.setTogether({{tictactoe::kGameKey, std::string_view{}},
                       {tictactoe::kLastStarterKey, int32_t{match_.player1First() ? 1 : 2}}});
}

void TacTacToe::restart() {
    // Has to come before the scene loads, because takeUpGame() in the new scene reads the open
    // game and the last starter from the store.
    giveUp();
    engine().loadScene(engine().activeSceneName());
}

// Choosing the mode already being played also gives up the open game and starts another.
void TacTacToe::chooseMode(Mode mode) {
    giveUp();
    prefs(engine()).setInt(tictactoe::kModeKey, static_cast<int32_t>(mode));
    engine().loadScene(engine().activeSceneName());
}

double TacTacToe::wakeUpIn() const {
    // While the label turns update() is needed at once, for each step of the rotation.
    return turn_ ? 0 : engine::kNever;
}

}  // namespace pairs
