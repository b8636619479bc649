// Every screen in each of the six languages, its labels laid out with the game's own fonts as
// the window draws them: no text may overflow its box, break inside a word, tear a number or a
// punctuation mark from its word, wrap inside a button, shrink below 70% of its size, or use a
// character the font lacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/pref_keys.h"
#include "memory/memory_test_support.h"
#include "platform/sdl/font_face.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/text_layout.h"
#include "sliding/sliding_names.h"
#include "testing/headless_game.h"
#include "wordsearch/wordsearch_names.h"

namespace {

using headless::HeadlessGame;
using headless::HeadlessOptions;
namespace k = pairs::keys;
namespace mt = pairs::memory_test;

constexpr float kSmallest = 0.7f;

std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text + ' ') {
        if (c == ' ' || c == '\n') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    return words;
}

bool isNumber(const std::string& word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// True when `word` is nothing but the marks of `marks` ("!!", "»").
bool onlyMarks(std::string_view word, std::initializer_list<std::string_view> marks) {
    while (!word.empty()) {
        auto mark = std::find_if(marks.begin(), marks.end(),
                                 [&](std::string_view m) { return word.starts_with(m); });
        if (mark == marks.end()) return false;
        word.remove_prefix(mark->size());
    }
    return true;
}

// Marks that lean on the word before them, and on the word after them ("×" on both).
bool leansBack(const std::string& word) {
    return onlyMarks(word, {"!", "?", ":", ";", ".", ",", "»", "›", ")", "×"});
}
bool leansForward(const std::string& word) {
    return onlyMarks(word, {"«", "¡", "¿", "(", "×"});
}

// The two faces the window draws labels with.
class FontFaces {
public:
    FontFaces() {
        std::string error;
        regular_.open(sdl::findSystemFont("DejaVuSans.ttf"), error);
        bold_.open(sdl::findSystemFont("DejaVuSans-Bold.ttf"), error);
    }
    bool ready() const { return regular_ && bold_; }
    sdl::FontFace& face(bool bold) { return bold ? bold_ : regular_; }

private:
    sdl::FontFace regular_;
    sdl::FontFace bold_;
};

std::string pathOf(const engine::Object& o) {
    return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

bool inButton(const engine::Object& o) {
    return o.getComponent<engine::Button>() ||
           (o.parent() && o.parent()->getComponent<engine::Button>());
}

// Takes each drawn label and lays it out as a window 1080 pixels wide draws it (one pixel a
// canvas unit), writing down what is wrong with it.
class LabelChecker final : public engine::Renderer {
public:
    LabelChecker(FontFaces& fonts, std::string where) : fonts_(fonts), where_(std::move(where)) {}

    std::vector<std::string> faults;
    int checked = 0;

    void begin(engine::Color, engine::Vec2) override {}
    void image(const engine::ImageDraw&) override {}
    void end() override {}

    void text(const engine::TextDraw& d) override {
        if (d.color.a <= 0.01f) return;
        // The draw names the label it came from.
        const auto* drawn =
            dynamic_cast<const engine::Text*>(static_cast<const engine::Component*>(d.element));
        ASSERT_NE(drawn, nullptr);
        const engine::Text& t = *drawn;
        ++checked;
        sdl::FontFace& face = fonts_.face(t.bold);
        const sdl::LayoutRequest request =
            sdl::labelRequest(*d.text, d.rect.width, d.rect.height, 1, 1);
        const sdl::TextBlock block = sdl::layoutText(t.text, request, face.metrics());
        std::ostringstream label;
        label << where_ << ": " << pathOf(t.object()) << " \"" << t.text << "\"";
        auto fault = [&](const std::string& what) { faults.push_back(label.str() + " " + what); };

        if (block.width > d.rect.width + 0.5f || block.height > d.rect.height + 0.5f) {
            std::ostringstream what;
            what << "is cut: " << block.width << " x " << block.height << " in a box of "
                 << d.rect.width << " x " << d.rect.height;
            fault(what.str());
        }
        if (block.fontPx < kSmallest * request.fontPx) {
            fault("shrinks to " + std::to_string(block.fontPx) + " of " +
                  std::to_string(request.fontPx));
        }
        if (!face.missingGlyphs(t.text).empty()) fault("has characters the font lacks");

        // Lines hold whole words, in order; a wrap leaves no mark or number apart from its word.
        std::vector<std::string> lineWords;
        const size_t paragraphs = splitLines(t.text);
        for (size_t i = 0; i < block.lines.size(); ++i) {
            const std::vector<std::string> words = splitWords(block.lines[i]);
            lineWords.insert(lineWords.end(), words.begin(), words.end());
            if (words.empty() || i == 0) continue;
            const std::vector<std::string> before = splitWords(block.lines[i - 1]);
            if (before.empty()) continue;
            if (leansBack(words.front()) || leansForward(before.back()) ||
                (words.size() == 1 && isNumber(words.front())))
                fault("tears \"" + before.back() + "\" from \"" + words.front() + "\"");
        }
        if (lineWords != splitWords(t.text)) fault("breaks inside a word");
        if (inButton(t.object()) && block.lines.size() > paragraphs) {
            fault("wraps onto " + std::to_string(block.lines.size()) + " lines in its button");
        }
    }

private:
    static size_t splitLines(const std::string& text) {
        return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    }

    FontFaces& fonts_;
    std::string where_;
};

struct Screen {
    const char* language;
    int height;  // of a screen 1080 wide: a phone, a tablet, a tall phone
};

std::string nameOf(const ::testing::TestParamInfo<Screen>& info) {
    return std::string(info.param.language) + "_" + std::to_string(info.param.height);
}

std::vector<Screen> everyScreen() {
    std::vector<Screen> screens;
    for (const char* language : {"en", "es", "fr", "de", "it", "pt"})
        for (int height : {1920, 1440, 2340}) screens.push_back({language, height});
    return screens;
}

class LabelFitTest : public ::testing::TestWithParam<Screen> {
protected:
    static void SetUpTestSuite() { fonts = new FontFaces; }
    static void TearDownTestSuite() {
        delete fonts;
        fonts = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(fonts->ready()) << "DejaVu Sans and DejaVu Sans Bold are needed";
        HeadlessOptions options;
        options.systemLanguage = GetParam().language;
        options.screenWidth = 1080;
        options.screenHeight = GetParam().height;
        options.adFill = "always";
        game = std::make_unique<HeadlessGame>(options);
        game->start();
        game->step(2);
    }

    // Lets animations settle, then draws the screen and checks every label on it.
    void check(const std::string& state, double settle = 1) {
        game->stepSeconds(settle);
        std::ostringstream where;
        where << GetParam().language << " " << GetParam().height << " " << state;
        LabelChecker checker(*fonts, where.str());
        game->engine().layoutNow();
        game->engine().draw(checker);
        EXPECT_GT(checker.checked, 0) << where.str() << ": no label drawn";
        for (const std::string& fault : checker.faults) ADD_FAILURE() << fault;
    }

    void open(const std::string& scene) {
        game->open(scene);
        game->step(2);
    }

    static FontFaces* fonts;
    std::unique_ptr<HeadlessGame> game;
};

FontFaces* LabelFitTest::fonts = nullptr;

TEST_P(LabelFitTest, ShellScreens) {
    ASSERT_EQ(game->scene(), "Privacy");
    check("consent");
    ASSERT_TRUE(game->tap("botonAceptar"));
    game->step(2);
    ASSERT_EQ(game->scene(), "Inicio");
    check("menu");

    open("Records");
    check("records, none yet");
    for (int n = 1; n <= 4; ++n) {
        game->prefs().setFloat(k::time(n), 3599.999f);
        game->prefs().setString(k::txttime(n), "59:59.999");
    }
    game->prefs().setInt(k::scorearcade, 123456);
    game->prefs().setInt(k::levelarcade, 999);
    open("Records");
    check("records, all set");

    open("Settings");
    check("settings, sound on");
    ASSERT_TRUE(game->tap("botonSound"));
    game->step(2);
    check("settings, sound off");

    game->prefs().setInt(k::memoryPuzzleLevel, 998);
    open("SelectLevel");
    check("extra-mode entry");
}

TEST_P(LabelFitTest, FixedLevels) {
    for (int nivel = 1; nivel <= 4; ++nivel) {
        mt::openFixed(*game, nivel);
        check("fixed level " + std::to_string(nivel));
    }
    mt::openFixed(*game, 1);
    mt::playRound(*game);
    ASSERT_TRUE(game->ads().interstitialShowing());
    check("interstitial");
    ASSERT_TRUE(game->ads().closeInterstitial());
    game->step();
    ASSERT_TRUE(mt::resultShown(*game));
    check("fixed level won, new record");
}

TEST_P(LabelFitTest, ExtraMode) {
    for (int v : {0, 998}) {
        mt::openExtra(*game, v, 123456, false);
        check("start of extra level " + std::to_string(v + 1));
    }
    mt::openExtra(*game, 0, 123456);
    check("extra level 1 playing");
    mt::playRound(*game);
    ASSERT_TRUE(mt::resultShown(*game));
    check("extra level won, new record");

    mt::openExtra(*game, 998, 123456);
    mt::playPairs(*game, 1);  // the clock starts with the first turned tile
    // Whole seconds at a time until the clock has run out.
    for (int s = 0; s < 310 && !mt::resultShown(*game); ++s) game->game().step(1, {});
    ASSERT_TRUE(mt::resultShown(*game));
    ASSERT_TRUE(game->visible("botonRewardedAd"));
    check("extra level lost");
    ASSERT_TRUE(game->tap("botonRewardedAd"));
    game->step(2);
    ASSERT_TRUE(game->ads().videoShowing());
    check("rewarded video", 0.5);
}

TEST_P(LabelFitTest, Puzzles) {
    game->prefs().setInt(pairs::sliding::kLevelKey, 5);
    game->prefs().setInt(pairs::wordsearch::levelKey(0), 6);
    open("Puzzles");
    check("puzzles, with progress");
    for (const char* scene : {"Sudoku", "Word Search", "Sliding Puzzle", "Tic Tac Toe"}) {
        if (!game->engine().hasScene(scene)) continue;
        open(scene);
        check(scene, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(SixLanguages, LabelFitTest, ::testing::ValuesIn(everyScreen()), nameOf);

}  // namespace
