#include "tictactoe/tictactoe.h"

#include <string>

#include "game/cell_size.h"
#include "game/click.h"
#include "game/deal.h"
#include "game/going_back.h"
#include "game/labels.h"
#include "game/language.h"
#include "game/name_number.h"
#include "game/scene_names.h"
#include "platform/engine/animator.h"
#include "tictactoe/tictactoe_texts.h"

namespace pairs {
namespace {

engine::Image* markOf(engine::Object* cell) {
    engine::Object* mark = cell ? cell->child(0) : nullptr;
    return mark ? mark->getComponent<engine::Image>() : nullptr;
}

}  // namespace

void TacTacToe::start() {
    engine::Engine& e = engine();
    grid = object().getComponent<engine::GridLayout>();
    rect = &rectTransform();
    playerTurnLabel = engine::ObjectRef(e.find("player turn text"));
    winLabel = descendantLabel(e.find("win text"));
    timeLabel = descendantLabel(e.find("game time label"));
    idioma_ = currentLanguage(e);
    if (!grid || !cell) {
        e.log().error("Tic-tac-toe: the board has no grid layout or no cell template");
        return;
    }
    const float side =
        cellSide(rect->rect().width, 3, grid->spacing.x, static_cast<float>(grid->padding.left),
                 static_cast<float>(grid->padding.right));
    grid->cellSize = {side, side};
    grid->columns = 3;
    startRoutine(
        dealClones(*this, cell, engine::ObjectRef(object()), 9, effectTime, &TacTacToe::setUpCell));
}

void TacTacToe::setUpCell(engine::Object& clone, int index) {
    clone.setName(std::to_string(index));
    if (auto* button = clone.getComponent<engine::Button>()) {
        onClick(*button, *this, [target = engine::ObjectRef(clone)](TacTacToe& game) {
            engine::Object* o = target.get();
            if (const std::optional<int> at = o ? nameNumber(*o) : std::nullopt)
                game.cellAction(*o, *at);
        });
    }
    setShown(clone.child(0), false);
}

void TacTacToe::cellAction(engine::Object& clicked, int cellIndex) {
    const bool player1Moves = match_.player1Turn();
    if (!match_.place(cellIndex)) return;
    if (engine::Image* mark = markOf(&clicked)) {
        mark->color = spriteColor;
        mark->picture = player1Moves ? player1 : player2;
        setShown(&mark->object(), true);
    }
    setText(descendantLabel(playerTurnLabel.get()), tictactoe::turnText(!player1Moves, idioma_));
    startRoutine(turnlabelEffect());
    checkCells();
}

void TacTacToe::checkCells() {
    const std::optional<tictactoe::Outcome>& outcome = match_.outcome();
    if (!outcome) return;
    if (outcome->line) {
        const tictactoe::Line& line = *outcome->line;
        startRoutine(markSprites(line[0], line[1], line[2]));
    }
    gameWon(outcome->winner);
}

void TacTacToe::gameWon(int player) {
    setText(winLabel.get(), tictactoe::resultText(player, idioma_));
    setText(timeLabel.get(), tictactoe::timeLabelText(match_.time(), idioma_));
    startRoutine(endGame());
}

engine::Routine TacTacToe::markSprites(int sprite1, int sprite2, int sprite3) {
    engine::Engine& e = engine();
    std::vector<engine::Ref<engine::Image>> marks;
    for (int index : {sprite1, sprite2, sprite3})
        if (engine::Image* mark = markOf(e.find(std::to_string(index)))) marks.emplace_back(*mark);
    for (engine::Ref<engine::Image>& mark : marks) {
        co_await engine::wait(markEffectTime / 3.0f);
        if (mark) mark->color = markColor;
    }
}

engine::Routine TacTacToe::turnlabelEffect() {
    turn_ = true;
    co_await engine::wait(0.5);
    turn_ = false;
    if (engine::Object* label = playerTurnLabel.get()) label->rect().rotation = {};
}

engine::Routine TacTacToe::endGame() {
    co_await engine::wait(markEffectTime + 0.5f);
    engine::Object* parent = object().parent();
    if (auto* animator = parent ? parent->getComponent<engine::Animator>() : nullptr)
        animator->setBool("game over", true);
}

void TacTacToe::update() {
    if (backKeyLeadsTo(engine(), scenes::puzzles)) return;
    const float dt = engine().time().deltaTime();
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
