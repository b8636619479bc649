/*
 * Runs a tic-tac-toe board that two players share: start() sizes the grid and deals nine clones of
 * the cell template, and a click on a clone goes through cellAction() to the match, which decides
 * whether the move counts. An accepted move shows the mark, flips the turn label and has
 * checkCells() look for an outcome, which leads to the result texts and the end animation. A
 * cell's name is its index, and both clicks and the winning line's marks rely on it.
 */
#include "tictactoe/tac_tac_toe.h"

#include <charconv>
#include <string>

#include "game/cell_size.h"
#include "game/labels.h"
#include "game/scene_names.h"
#include "platform/engine/animator.h"
#include "tictactoe/texts.h"

namespace pairs {
namespace {

engine::Image* markOf(engine::Object* cell) {
    engine::Object* mark = cell ? cell->child(0) : nullptr;
    return mark ? mark->getComponent<engine::Image>() : nullptr;
}

// from_chars leaves index alone when the name does not begin with a number, so such a name gives
// -1, while "7" gives 7.
int indexFromName(const std::string& name) {
    int index = -1;
    std::from_chars(name.data(), name.data() + name.size(), index);
    return index;
}

}  // namespace

void TacTacToe::start() {
    engine::Engine& e = engine();
    grid = object().getComponent<engine::GridLayout>();
    rect = &rectTransform();
    playerTurnLabel = engine::ObjectRef(e.find("player turn text"));
    winLabel = descendantLabel(e.find("win text"));
    timeLabel = descendantLabel(e.find("game time label"));
    if (!grid || !cell) {
        e.log().error("Tic-tac-toe: the board has no grid layout or no cell template");
        return;
    }
    const float side =
        cellSide(rect->rect().width, 3, grid->spacing.x, static_cast<float>(grid->padding.left),
                 static_cast<float>(grid->padding.right));
    grid->cellSize = {side, side};
    grid->columns = 3;
    startRoutine(loadGrid());
}

engine::Routine TacTacToe::loadGrid() {
    engine::Engine& e = engine();
    for (int i = 0; i < 9; ++i) {
        engine::Object& clone = e.instantiate(*cell, &object());
        clone.setName(std::to_string(i));
        if (auto* button = clone.getComponent<engine::Button>()) {
            // A click may come when the board or the cell is gone, so both are held as references
            // and tested on each click.
            engine::Ref<TacTacToe> self(*this);
            engine::ObjectRef target(clone);
            button->addListener([self, target] {
                engine::Object* o = target.get();
                if (TacTacToe* game = self.get(); game && o)
                    game->cellAction(*o, indexFromName(o->name()));
            });
        }
        setShown(clone.child(0), false);
        // Nine pauses of a ninth each: with effectTime 0.9 a cell appears about every 0.1 s.
        co_await engine::wait(effectTime / 9.0f);
    }
}

void TacTacToe::cellAction(engine::Object& clicked, int cellIndex) {
    // Read before place(), which can pass the turn on: the mark has to be that of the side that
    // moved.
    const bool player1Moves = match_.player1Turn();
    if (!match_.place(cellIndex)) return;
    if (engine::Image* mark = markOf(&clicked)) {
        mark->color = spriteColor;
        mark->picture = player1Moves ? player1 : player2;
        setShown(&mark->object(), true);
    }
    setText(descendantLabel(playerTurnLabel.get()), tictactoe::turnText(!player1Moves));
    startRoutine(turnlabelEffect());
    checkCells();
}

void TacTacToe::checkCells() {
    const std::optional<tictactoe::Outcome>& outcome = match_.outcome();
    if (!outcome) return;
    // A draw has an outcome but no line to colour.
    if (outcome->line) {
        const tictactoe::Line& line = *outcome->line;
        startRoutine(markSprites(line[0], line[1], line[2]));
    }
    gameWon(outcome->winner);
}

void TacTacToe::gameWon(int player) {
    setText(winLabel.get(), tictactoe::resultText(player));
    setText(timeLabel.get(), tictactoe::timeLabelText(match_.time()));
    startRoutine(endGame());
}

engine::Routine TacTacToe::markSprites(int sprite1, int sprite2, int sprite3) {
    engine::Engine& e = engine();
    std::vector<engine::Ref<engine::Image>> marks;
    for (int index : {sprite1, sprite2, sprite3})
        if (engine::Image* mark = markOf(e.find(std::to_string(index)))) marks.emplace_back(*mark);
    // The images are held as references and tested after each wait, since one may be gone by then.
    for (engine::Ref<engine::Image>& mark : marks) {
        co_await engine::wait(markEffectTime / 3.0f);
        if (mark) mark->color = markColor;
    }
}

engine::Routine TacTacToe::turnlabelEffect() {
    turn_ = true;
    co_await engine::wait(0.5);
    turn_ = false;
    // 720 degrees a second for half a second is one full turn; frame times seldom add up to
    // exactly that, so the label is set straight.
    if (engine::Object* label = playerTurnLabel.get()) label->rect().rotation = {};
}

engine::Routine TacTacToe::endGame() {
    // markSprites() spends markEffectTime on its three marks; the animation follows half a second
    // later.
    co_await engine::wait(markEffectTime + 0.5f);
    engine::Object* parent = object().parent();
    if (auto* animator = parent ? parent->getComponent<engine::Animator>() : nullptr)
        animator->setBool("game over", true);
}

void TacTacToe::update() {
    engine::Engine& e = engine();
    if (e.input().backKeyDown()) {
        e.loadScene(scenes::puzzles);
        return;
    }
    const float dt = e.time().deltaTime();
    if (turn_)
        if (engine::Object* label = playerTurnLabel.get()) label->rect().rotation.x += 720 * dt;
    match_.tick(dt);
}

void TacTacToe::restart() {
    engine().loadScene(engine().activeSceneName());
}

double TacTacToe::wakeUpIn() const {
    return turn_ ? 0 : engine::kNever;
}

}  // namespace pairs
