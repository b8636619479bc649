// The helpers every game shares: the deal's pace and count, a click that outlives its
// controller, the back key, and a clone's name read back as its place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/click.h"
#include "game/deal.h"
#include "game/going_back.h"
#include "game/name_number.h"
#include "platform/engine/engine_fixture.h"

namespace pairs {
namespace {

using engine_test::EngineTest;
using engine_test::Probe;

// A controller whose member takes each clone dealt.
class Dealer : public engine::ComponentOf<Dealer> {
public:
    int dealt = 0;
    // A counter that lives outside the controller, so the test can still read it after the
    // controller is destroyed. It may be null, and then only dealt is counted.
    int* seen = nullptr;
    void take(engine::Object&, int) {
        ++dealt;
        if (seen) ++*seen;
    }
};

class SharedHelpersTest : public EngineTest {
protected:
    // Times a float holds exactly, so that no wait lies a rounding away from a frame.
    static constexpr double kFrame = 0.125;

    // How many children `parent` has after each frame of kFrame seconds.
    std::vector<size_t> childrenPerFrame(engine::Object& parent, int frames) {
        // Entry i is the count after (i + 1) * 0.125 s. Children present before the first step
        // have no entry of their own, so a caller checks them separately.
        std::vector<size_t> counts;
        for (int i = 0; i < frames; ++i) {
            step(1, kFrame);
            counts.push_back(parent.childCount());
        }
        return counts;
    }
};

TEST_F(SharedHelpersTest, TheDealClonesOneEverySecondsOverCountAndNamesEachByItsIndex) {
    engine::Object& original = engine.createObject("cell");
    original.setActive(false);
    engine::Object& board = engine.createObject("board");
    Probe& owner = board.addComponent<Probe>();
    std::vector<int> indices;
    // The callback holds indices by reference, so the vector has to outlive the routine. Four
    // clones over 1.0 s give the wait of 0.25 s, and the routine runs up to its first wait inside
    // startRoutine, before any frame.
    owner.startRoutine(dealClones(engine::ObjectRef(original), engine::ObjectRef(board), 4, 1.0f,
                                  [&](engine::Object& clone, int index) {
                                      clone.setName(std::to_string(index));
                                      indices.push_back(index);
                                  }));
    // The first at once, then one every 0.25 s: two frames apart, and no fifth.
    EXPECT_EQ(board.childCount(), 1u);
    // The count rises at 0.25, 0.5 and 0.75 s. The eighth frame, at 1.0 s, is where a fifth clone
    // would show.
    EXPECT_EQ(childrenPerFrame(board, 8), (std::vector<size_t>{1, 2, 2, 3, 3, 4, 4, 4}));
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(board.child(3)->name(), "3");
}

TEST_F(SharedHelpersTest, ADealThatWaitsFirstEndsWhenTheTimeIsUp) {
    std::vector<long> frames;
    Probe& owner = engine.createObject("owner").addComponent<Probe>();
    // With beforeEach a wait comes before the first step as well, so three steps of 0.25 s fall at
    // 0.25, 0.5 and 0.75 s, which are frames 2, 4 and 6. The last step coincides with the end of
    // the whole time.
    owner.startRoutine(deal(
        3, 0.25,
        [&](int) {
            frames.push_back(engine.time().frameCount());
            return true;
        },
        DealWait::beforeEach));
    EXPECT_TRUE(frames.empty());
    // Four frames more than the deal needs, so that a step too many would be seen.
    step(10, kFrame);
    EXPECT_EQ(frames, (std::vector<long>{2, 4, 6}));
}

TEST_F(SharedHelpersTest, TheDealStopsWhenAStepSaysSoOrItsTemplateIsGone) {
    Probe& owner = engine.createObject("owner").addComponent<Probe>();
    int steps = 0;
    // Index 0 returns true and the deal goes on; index 1 returns false and ends it. The step that
    // refuses has still run, so the count is 2 out of 5.
    owner.startRoutine(deal(5, 0, [&](int index) {
        ++steps;
        return index < 1;
    }));
    step(5, kFrame);
    EXPECT_EQ(steps, 2);

    engine::Object& original = engine.createObject("cell");
    engine::Object& board = engine.createObject("board");
    // Nine clones over 2.25 s come 0.25 s apart. The first is there at once, and the single frame
    // that follows reaches only 0.125 s.
    owner.startRoutine(dealClones(engine::ObjectRef(original), engine::ObjectRef(board), 9, 2.25f));
    step(1, kFrame);
    engine.destroy(original);
    step(10, kFrame);
    // The template can still be cloned in the first frame after destroy, which brings the second
    // clone at 0.25 s. The one due at 0.5 s finds no template, and the deal ends with two.
    EXPECT_EQ(board.childCount(), 2u);
}

TEST_F(SharedHelpersTest, ADealThroughAControllerEndsWithTheController) {
    engine::Object& original = engine.createObject("cell");
    engine::Object& board = engine.createObject("board");
    engine::Object& holder = engine.createObject("holder");
    Dealer& dealer = holder.addComponent<Dealer>();
    // Good only while the dealer lives; after holder is destroyed the test reads seen instead.
    int* dealt = &dealer.dealt;
    int seen = 0;
    dealer.seen = &seen;
    // Started on the board: the routine outlives the controller it calls.
    board.addComponent<Probe>().startRoutine(dealClones(
        dealer, engine::ObjectRef(original), engine::ObjectRef(board), 9, 2.25f, &Dealer::take));
    // Four frames make 0.5 s, so clones have come at 0, 0.25 and 0.5 s.
    step(4, kFrame);
    EXPECT_EQ(*dealt, 3);
    engine.destroy(holder);
    step(20, kFrame);
    EXPECT_EQ(seen, 3);
    // The next clone was due at 0.75 s. With the controller gone there is neither a call to take
    // nor a clone left on the board without an owner.
    EXPECT_EQ(board.childCount(), 3u);
}

TEST_F(SharedHelpersTest, AClickReachesItsControllerOnlyWhileTheControllerExists) {
    engine::Object& holder = engine.createObject("holder");
    Probe& controller = holder.addComponent<Probe>();
    controller.label = "before";
    // The button has an object of its own, so it can still be clicked after holder is destroyed.
    engine::Button& button = element("button", {100, 100}, {50, 50})
                                 .addComponent<engine::Image>()
                                 .object()
                                 .addComponent<engine::Button>();
    std::vector<std::string> calls;
    // The controller comes in as an argument and is not captured, so the lambda itself holds no
    // reference that could outlive it.
    onClick(button, controller, [&](Probe& p) { calls.push_back(p.label); });
    button.click();
    engine.destroy(holder);
    // The frame lets the destruction take effect before the second click.
    step();
    button.click();
    EXPECT_EQ(calls, std::vector<std::string>{"before"});
}

TEST_F(SharedHelpersTest, TheBackKeyLoadsTheSceneOnlyInTheFrameItWentDown) {
    engine.registerScene("Puzzles", [](engine::Engine& e) { e.createObject("PuzzlesRoot"); });
    engine.registerScene("Sudoku", [](engine::Engine& e) { e.createObject("SudokuRoot"); });
    engine.loadSceneNow("Sudoku");
    std::vector<bool> answers;
    engine::Object& root = *engine.find("SudokuRoot");
    Probe& screen = root.addComponent<Probe>();
    // One answer is noted for each update, so the list shows frame by frame when the key was
    // reported.
    screen.onUpdate = [&](Probe& p) { answers.push_back(backKeyLeadsTo(p.engine(), "Puzzles")); };
    step();
    EXPECT_EQ(engine.activeSceneName(), "Sudoku");
    frameWith({.back = true});
    // The frame without the key answers false, and the one where it goes down answers true.
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(engine.activeSceneName(), "Puzzles");
}

TEST_F(SharedHelpersTest, ANameReadsAsANumberOnlyWhenItIsAWholeNumber) {
    struct Case {
        const char* name;
        std::optional<int> number;
    };
    // Only digits are accepted, though leading zeros are fine: "007" is 7. A sign, a space on
    // either side or a letter makes the whole name no number, and so does a value too large for an
    // int.
    const Case cases[] = {{"0", 0},
                          {"80", 80},
                          {"007", 7},
                          {"", std::nullopt},
                          {"-1", std::nullopt},
                          {"+3", std::nullopt},
                          {" 3", std::nullopt},
                          {"3 ", std::nullopt},
                          {"3a", std::nullopt},
                          {"box3", std::nullopt},
                          {"99999999999999999999", std::nullopt}};
    for (const Case& c : cases) {
        engine::Object& o = engine.createObject(c.name);
        EXPECT_EQ(nameNumber(o), c.number) << '"' << c.name << '"';
    }
}

}  // namespace
}  // namespace pairs
