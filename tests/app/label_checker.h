#pragma once

// Lays out every drawn label with the game's own fonts as the window draws it, at two window
// sizes: a screen 1080 pixels wide (one pixel a canvas unit) and the narrowest window the
// screen's proportions allow (360 wide, 420 for a 3:4 tablet, 560 high at the least). No text
// may overflow its box, break inside a word, tear a number or a punctuation mark from its
// word, wrap inside a button, shrink below 70% of its size or below 11 pixels in the narrow
// window, run to the edge of the plate it sits on, use a character the font lacks, or sit in
// a row of buttons at another size than its neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/layout.h"
#include "platform/sdl/draw_geometry.h"
#include "platform/sdl/font_face.h"
#include "platform/sdl/sdl_host.h"
#include "platform/sdl/text_layout.h"
#include "testing/headless_game.h"

namespace label_check {

using headless::HeadlessGame;
using headless::HeadlessOptions;

constexpr float kSmallest = 0.7f;
// The smallest text a player can read on a phone held at arm's length.
constexpr int kLegiblePx = 11;
// Room kept between a text and the edge of its plate, in canvas units (4 px in 360).
constexpr float kPlateMargin = 12;

inline std::vector<std::string> splitWords(const std::string& text) {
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

inline bool isNumber(const std::string& word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// True when `word` is nothing but the marks of `marks` ("!!", "»").
inline bool onlyMarks(std::string_view word, std::initializer_list<std::string_view> marks) {
    while (!word.empty()) {
        auto mark = std::find_if(marks.begin(), marks.end(),
                                 [&](std::string_view m) { return word.starts_with(m); });
        if (mark == marks.end()) return false;
        word.remove_prefix(mark->size());
    }
    return true;
}

// Marks that lean on the word before them, and on the word after them ("×" on both).
inline bool leansBack(const std::string& word) {
    return onlyMarks(word, {"!", "?", ":", ";", ".", ",", "»", "›", ")", "×", "-", "–"});
}
inline bool leansForward(const std::string& word) {
    return onlyMarks(word, {"«", "¡", "¿", "(", "×", "-", "–"});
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

inline std::string pathOf(const engine::Object& o) {
    return o.parent() ? pathOf(*o.parent()) + "/" + o.name() : o.name();
}

inline const engine::Button* buttonOf(const engine::Object& o) {
    if (const auto* b = o.getComponent<engine::Button>()) return b;
    return o.parent() ? o.parent()->getComponent<engine::Button>() : nullptr;
}

// The plate a label is laid on: its parent's visible image, when the label lies over it.
inline const engine::Object* plateOf(const engine::Object& o) {
    const engine::Object* parent = o.parent();
    if (!parent) return nullptr;
    const auto* image = parent->getComponent<engine::Image>();
    if (!image || image->color.a <= 0.1f) return nullptr;
    return parent->rect().canvasBounds().contains(o.rect().canvasCentre()) ? parent : nullptr;
}

struct Screen {
    const char* language;
    int height;  // of a screen 1080 wide: a tablet, the smallest window, a phone, a tall phone
    // The narrowest window of these proportions, in pixels.
    int narrowWidth() const {
        return std::max(360, static_cast<int>(std::ceil(560.0 * 1080 / height)));
    }
};

inline std::string nameOf(const ::testing::TestParamInfo<Screen>& info) {
    return std::string(info.param.language) + "_" + std::to_string(info.param.height);
}

inline std::vector<Screen> everyScreen() {
    std::vector<Screen> screens;
    for (const char* language : {"en", "es", "fr", "de", "it", "pt"})
        for (int height : {1440, 1680, 1920, 2340}) screens.push_back({language, height});
    return screens;
}

// Takes each drawn label and writes down what is wrong with it.
class LabelChecker final : public engine::Renderer {
public:
    LabelChecker(FontFaces& fonts, std::string where, float narrowScale)
        : fonts_(fonts), where_(std::move(where)), narrowScale_(narrowScale) {}

    std::vector<std::string> faults;
    int checked = 0;
    // Only this label, when set.
    const engine::Text* only = nullptr;

    void begin(engine::Color, engine::Vec2) override {}
    void image(const engine::ImageDraw&) override {}
    void end() override { checkRows(); }

    void text(const engine::TextDraw& d) override {
        if (d.color.a <= 0.01f) return;
        // The draw names the label it came from.
        const auto* drawn =
            dynamic_cast<const engine::Text*>(static_cast<const engine::Component*>(d.element));
        ASSERT_NE(drawn, nullptr);
        if (only && drawn != only) return;
        ++checked;
        check(d, *drawn, 1, "");
        const int px = check(d, *drawn, narrowScale_, " in the narrow window");
        if (const engine::Button* b = buttonOf(drawn->object());
            b && b->object().parent() && b->object().parent()->getComponent<engine::GridLayout>())
            rows_[b->object().parent()][std::lround(b->object().rect().canvasCentre().y)].push_back(
                {drawn, px});
    }

private:
    struct InRow {
        const engine::Text* label;
        int px;
    };

    // Lays the label out at `scale` pixels a unit; answers the size it is drawn at.
    int check(const engine::TextDraw& d, const engine::Text& t, float scale,
              const std::string& window) {
        sdl::FontFace& face = fonts_.face(t.bold);
        const sdl::LayoutRequest request =
            sdl::labelRequest(*d.text, d.rect.width, d.rect.height, scale, scale);
        const sdl::TextBlock block = sdl::layoutText(t.text, request, face.metrics());
        std::ostringstream label;
        label << where_ << ": " << pathOf(t.object()) << " \"" << t.text << "\"";
        auto fault = [&](const std::string& what) {
            faults.push_back(label.str() + " " + what + window);
        };
        const float width = block.width / scale, height = block.height / scale;

        if (width > d.rect.width + 0.5f / scale || height > d.rect.height + 0.5f / scale) {
            std::ostringstream what;
            what << "is cut: " << width << " x " << height << " in a box of " << d.rect.width
                 << " x " << d.rect.height;
            fault(what.str());
        }
        if (block.fontPx < kSmallest * request.fontPx) {
            fault("shrinks to " + std::to_string(block.fontPx) + " of " +
                  std::to_string(request.fontPx) + " px");
        }
        // A frame fitted to a short window draws its labels smaller than they are laid out.
        const float drawnPx = block.fontPx * std::sqrt(std::fabs(d.transform.determinant()));
        if (scale < 1 && drawnPx < kLegiblePx - 0.05f)
            fault("is " + std::to_string(drawnPx).substr(0, 4) + " px, too small to read");
        if (scale == 1 && !face.missingGlyphs(t.text).empty())
            fault("has characters the font lacks");
        if (const engine::Object* plate = plateOf(t.object())) {
            const engine::Rect at = sdl::alignBlock(d.rect, width, height, t.alignment);
            const float left = d.transform.apply(at.min()).x;
            const float right = d.transform.apply(at.max()).x;
            const engine::Rect edge = plate->rect().canvasBounds();
            if (left < edge.x + kPlateMargin - 0.5f ||
                right > edge.x + edge.width - kPlateMargin + 0.5f)
                fault("runs to the edge of its plate " + plate->name());
        }

        // Lines hold whole words, in order; a wrap leaves no mark or number apart from its word.
        std::vector<std::string> lineWords;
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
        const size_t paragraphs = static_cast<size_t>(std::ranges::count(t.text, '\n')) + 1;
        if (buttonOf(t.object()) && block.lines.size() > paragraphs) {
            fault("wraps onto " + std::to_string(block.lines.size()) + " lines in its button");
        }
        return block.fontPx;
    }

    // Buttons side by side in a grid show their words at one size.
    void checkRows() {
        for (const auto& [grid, rows] : rows_)
            for (const auto& [y, row] : rows) {
                const auto [small, large] =
                    std::ranges::minmax_element(row, {}, [](const InRow& r) { return r.px; });
                if (large->px - small->px > 1)
                    faults.push_back(where_ + ": " + pathOf(*grid) + " shows \"" +
                                     small->label->text + "\" at " + std::to_string(small->px) +
                                     " px beside \"" + large->label->text + "\" at " +
                                     std::to_string(large->px) + " px in the narrow window");
            }
    }

    FontFaces& fonts_;
    std::string where_;
    float narrowScale_;
    std::map<const engine::Object*, std::map<long, std::vector<InRow>>> rows_;
};

// Opens the game in one language on one screen; check() draws it and reports every fault.
class LabelFit : public ::testing::TestWithParam<Screen> {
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

    // Lets animations settle, then draws the screen and checks every label on it (or `only`).
    void check(const std::string& state, double settle = 1, const engine::Text* only = nullptr) {
        game->stepSeconds(settle);
        std::ostringstream where;
        where << GetParam().language << " " << GetParam().height << " " << state;
        LabelChecker checker(*fonts, where.str(), GetParam().narrowWidth() / 1080.0f);
        checker.only = only;
        game->engine().layoutNow();
        game->engine().draw(checker);
        EXPECT_GT(checker.checked, 0) << where.str() << ": no label drawn";
        for (const std::string& fault : checker.faults) ADD_FAILURE() << fault;
    }

    // Shows each of `texts` in `label` in turn and checks that label alone.
    void checkEach(const std::string& state, engine::Text& label,
                   const std::vector<std::string>& texts) {
        const std::string kept = label.text;
        for (const std::string& text : texts) {
            label.text = text;
            check(state + " \"" + text + "\"", 0, &label);
        }
        label.text = kept;
    }

    void open(const std::string& scene) {
        game->open(scene);
        game->step(2);
    }

    static inline FontFaces* fonts = nullptr;
    std::unique_ptr<HeadlessGame> game;
};

}  // namespace label_check
