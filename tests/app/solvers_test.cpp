// Each module's solver, followed move by move, plays its scene to the end a player rarely
// reaches at random, and the log line that marks it is the one its milestone names.
#include <gtest/gtest.h>

#include <string>

#include "app/modules.h"
#include "game/module.h"
#include "game/scene_names.h"
#include "sliding/sliding_names.h"
#include "sudoku/sudoku_names.h"
#include "testing/headless_game.h"
#include "tictactoe/tictactoe_names.h"
#include "wordsearch/wordsearch_names.h"

namespace {

using headless::HeadlessGame;
using headless::HeadlessOptions;

const pairs::Solver& solverOf(const std::string& module) {
    static const std::vector<pairs::Module> modules = app::gameModules();
    for (const pairs::Module& m : modules)
        if (m.name == module && m.solver) return *m.solver;
    throw std::runtime_error("no solver for " + module);
}

// Plays the solver's moves as pointer input until `milestone` (what it counts) is logged.
int playUntil(HeadlessGame& game, const pairs::Solver& solver, const std::string& milestone,
              int times, int moves) {
    std::string start;
    for (const pairs::Milestone& m : solver.milestones)
        if (m.what == milestone) start = m.lineStart;
    EXPECT_FALSE(start.empty()) << milestone;
    const auto reached = [&] {
        int count = 0;
        for (const auto& line : game.log().lines())
            if (line.text.starts_with(start)) ++count;
        return count;
    };
    for (int move = 0; move < moves && reached() < times; ++move) {
        // Adverts are watched through, as the driver does.
        if (game.find("AdSkip")) {
            game.step(30);
            continue;
        }
        if (game.find("AdClose")) {
            game.tap("AdClose");
            game.step(10);
            continue;
        }
        const std::optional<pairs::SolvingMove> next = solver.nextMove(game.engine());
        if (!next) {
            game.step(10);
            continue;
        }
        if (!next->waitOnly) {
            game.frame({.mousePosition = next->from, .mouseHeld = true, .mouseWentDown = true});
            for (int i = 1; i <= 8; ++i)
                game.frame({.mousePosition = engine::lerp(next->from, next->to, i / 8.0f),
                            .mouseHeld = true});
            game.frame({.mousePosition = next->to, .mouseWentUp = true});
        }
        game.step(std::max(1, next->frames));
    }
    return reached();
}

std::string tail(HeadlessGame& game) {
    std::string out;
    const auto texts = game.log().texts();
    for (size_t i = texts.size() > 30 ? texts.size() - 30 : 0; i < texts.size(); ++i)
        out += texts[i] + "\n";
    return out;
}

struct Case {
    const char* module;
    const char* scene;
    const char* milestone;
    int times;
    // Seconds left to run out first: a lost extra level offers the video.
    double idle = 0;
};

class SolverTest : public ::testing::TestWithParam<Case> {};

TEST_P(SolverTest, PlaysTheSceneToItsEnd) {
    const Case c = GetParam();
    HeadlessGame game(HeadlessOptions{.adFill = "always", .openScene = c.scene});
    game.start();
    game.stepSeconds(1);
    if (c.idle > 0) {
        // The start button, then one pair: the clock runs, and a lost level with points
        // scored offers the video.
        for (int move = 0; move < 3; ++move)
            if (auto next = solverOf(c.module).nextMove(game.engine())) {
                game.tapAt(next->from);
                game.stepSeconds(3);  // the deal
            }
        game.stepSeconds(c.idle);
    }
    EXPECT_EQ(playUntil(game, solverOf(c.module), c.milestone, c.times, 3000), c.times)
        << tail(game);
}

INSTANTIATE_TEST_SUITE_P(
    Modules, SolverTest,
    ::testing::Values(Case{"memory", pairs::scenes::memoryGame, "memory rounds won", 3},
                      Case{"memory", pairs::scenes::memoryGameLevels, "extra level 5 reached", 1},
                      Case{"memory", pairs::scenes::memoryGameLevels, "rewarded videos watched", 1,
                           300},
                      Case{"memory", pairs::scenes::memoryGameLevels, "extra records", 1},
                      Case{"sudoku", pairs::sudoku::kScene, "sudokus solved", 1},
                      Case{"wordsearch", pairs::wordsearch::kScene, "word-search levels solved", 3},
                      Case{"sliding", pairs::sliding::kScene, "sliding pictures completed", 2},
                      Case{"tictactoe", pairs::tictactoe::kScene, "tic-tac-toe games decided", 1}),
    [](const auto& info) { return std::string(info.param.module) + std::to_string(info.index); });

}  // namespace
