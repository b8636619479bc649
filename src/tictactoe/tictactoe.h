#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/layout.h"
#include "platform/engine/ui.h"
#include "tictactoe/match.h"
#include "tictactoe/opponent.h"

namespace pairs {

// The tic-tac-toe scene controller, on the board element: deals the nine cells, takes the moves
// of two players or of the player and the computer in turn, flips the turn label, and at the
// end shows the result and the time, highlights the winning line, counts the game in the
// mode's tally and starts the parent's "game over" animation. The open game is kept in the
// store at every move, so leaving and coming back finds it as it was.
class TacTacToe : public engine::ComponentOf<TacTacToe> {
public:
    // --- set up by the scene
    // One cell: a button whose child 0 is the mark image.
    engine::ObjectRef cell;
    // Seconds over which the nine cells are dealt.
    float effectTime = 0;
    engine::Picture player1;
    engine::Picture player2;
    // The colour of a newly placed mark of player one, and of the marks of the winning line.
    engine::Color spriteColor;
    // A mark put down, a won game and a drawn one.
    engine::Sound placeSound, winSound, drawSound;
    engine::Color markColor;
    // Player two's marks: a colour of their own beside a shape of their own.
    engine::Color player2Color;
    // The plates of the winning line's cells.
    engine::Color lineCellColor;
    // Seconds the computer waits before it moves.
    float computerPause = 0.5f;
    // Beside the turn label: the mark of the player to move.
    engine::Ref<engine::Image> turnMark;
    // The mode's games so far.
    engine::Ref<engine::Text> tallyLabel;
    // One button per mode, in Mode order.
    std::array<engine::Ref<engine::Button>, tictactoe::kModeCount> modeButtons;
    // A mode's button while it is the one played, and the others.
    engine::Color chosenModeColor;
    engine::Color otherModeColor;
    // Seconds over which the winning line takes markColor.
    float markEffectTime = 0;

    // --- found at the scene start
    engine::Ref<engine::GridLayout> grid;
    engine::Ref<engine::RectTransform> rect;
    // "TurnPlate" (behind the turn label), "player turn text", "win text" and "game time label".
    engine::ObjectRef turnPlate;
    engine::ObjectRef playerTurnLabel;
    engine::Ref<engine::Text> winLabel;
    engine::Ref<engine::Text> timeLabel;

    // Finds the labels, takes up the open game (or begins one), fits three cells across and
    // starts the deal.
    void start() override;
    // The turn label's flip, the clock and the back key.
    void update() override;
    // Every frame while it moves something by itself; never otherwise.
    double wakeUpIn() const override;

    // A cell just dealt (the nine come one every effectTime / 9 seconds): named after its
    // place, its mark hidden unless the open game has one there, its clicks wired.
    void setUpCell(engine::Object& clone, int index);
    // A click on a cell: the mark of the player whose turn it is, if the cell is free, the game
    // still open and the turn not the computer's.
    void cellAction(engine::Object& cell, int cellIndex);
    // The computer's move, computerPause seconds after its turn came.
    engine::Routine computerTurn();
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
    // A new game, begun by the other side: the scene again.
    void restart();
    // A new game in `mode`.
    void chooseMode(tictactoe::Mode mode);

    const tictactoe::Match& match() const { return match_; }
    tictactoe::Mode mode() const { return mode_; }
    bool turning() const { return turn_; }

private:
    void takeUpGame();
    void place(int cellIndex);
    void save();
    void showTurn();
    void showMark(engine::Object* cell, int player);
    void showTally();
    bool computerToMove() const;
    void letComputerMove();
    void giveUp();

    tictactoe::Match match_;
    std::string idioma_;  // the interface language, read at the scene start
    tictactoe::Mode mode_ = tictactoe::Mode::twoPlayers;
    bool turn_ = false;
    bool dealt_ = false;
    bool thinking_ = false;
    std::optional<tictactoe::Line> line_;
};

}  // namespace pairs
