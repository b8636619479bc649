#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/layout.h"
#include "platform/engine/ui.h"
#include "tictactoe/match.h"

namespace pairs {

// The tic-tac-toe scene controller, on the board element: deals the nine cells, takes the two
// players' moves in turn, flips the turn label, and at the end shows the result and the time,
// highlights the winning line and starts the parent's "game over" animation.
class TacTacToe : public engine::ComponentOf<TacTacToe> {
public:
    // --- set up by the scene
    // One cell: a button whose child 0 is the mark image.
    engine::ObjectRef cell;
    // Seconds over which the nine cells are dealt.
    float effectTime = 0;
    engine::Picture player1;
    engine::Picture player2;
    // The colour of a newly placed mark, and of the marks of the winning line.
    engine::Color spriteColor;
    engine::Color markColor;
    // Seconds over which the winning line takes markColor.
    float markEffectTime = 0;

    // --- found at the scene start
    engine::Ref<engine::GridLayout> grid;
    engine::Ref<engine::RectTransform> rect;
    // "player turn text", "win text" and "game time label".
    engine::ObjectRef playerTurnLabel;
    engine::Ref<engine::Text> winLabel;
    engine::Ref<engine::Text> timeLabel;

    // Finds the labels, fits three cells across and starts the deal.
    void start() override;
    // The turn label's flip, the clock and the back key.
    void update() override;
    // Every frame while it moves something by itself; never otherwise.
    double wakeUpIn() const override;

    // A cell just dealt (the nine come one every effectTime / 9 seconds): named after its
    // place, its mark hidden, its clicks wired.
    void setUpCell(engine::Object& clone, int index);
    // A click on a cell: the mark of the player whose turn it is, if the cell is free and the
    // game still open.
    void cellAction(engine::Object& cell, int cellIndex);
    // Ends the game when the last move completed a line or filled the board.
    void checkCells();
    // Shows the result (player 1 or 2, or 0 for a draw) and the time, then the end animation.
    void gameWon(int player);
    // Colours the three marks of the winning line, one every markEffectTime / 3 seconds.
    engine::Routine markSprites(int sprite1, int sprite2, int sprite3);
    // Turns the turn label once over in half a second.
    engine::Routine turnlabelEffect();
    // Starts "game over" on the parent's animator, markEffectTime + 0.5 s after the end.
    engine::Routine endGame();
    // A new game: the scene again.
    void restart();

    const tictactoe::Match& match() const { return match_; }
    bool turning() const { return turn_; }

private:
    tictactoe::Match match_;
    std::string idioma_;  // the interface language, read at the scene start
    bool turn_ = false;
};

}  // namespace pairs
