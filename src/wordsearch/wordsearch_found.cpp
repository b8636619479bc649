// Found words, lines chosen by key, hints, the end of a level and the way to the next one.
#include <algorithm>

#include "game/labels.h"
#include "game/scene_names.h"
#include "game/services.h"
#include "game/sounds.h"
#include "wordsearch/draw_lines.h"
#include "wordsearch/line_rules.h"
#include "wordsearch/unicode_text.h"
#include "wordsearch/wordsearch.h"
#include "wordsearch/wordsearch_names.h"
#include "wordsearch/wordsearch_texts.h"

namespace pairs {

// The result says whether the line covers a word, also when the line is being removed. Once the
// level is done that answer is all it gives: found flags, sounds and the stored result stay as
// they are. The loop does not stop at the first match, so two records on the same cells are marked
// together.
bool WordSearch::drewNewLine(int32_t startPosition, int32_t endPosition, bool removeLine,
                             engine::Vec2 position) {
    const bool onAWord =
        std::any_of(allWordData.begin(), allWordData.end(),
                    [&](const wordData& w) { return lineMatches(w, startPosition, endPosition); });
    if (levelDone) return onAWord;
    for (wordData& data : allWordData) {
        if (!lineMatches(data, startPosition, endPosition)) continue;
        if (removeLine) {
            data.found = false;
            continue;
        }
        data.found = true;
        playIfSoundOn(engine(), foundSound);
        if (!wordEffects) continue;
        // A stopped routine never reaches its own closing step that hides the label, so the label
        // is hidden here before the next word takes it over.
        if (wordEffect) {
            stopRoutine(wordEffect);
            setShown(wordEffectLabel ? &wordEffectLabel->object() : nullptr, false);
        }
        wordEffect = startRoutine(newWordEffect(data, position));
    }
    // Called after a removal as well, because done() is also what brings the checkmarks up to
    // date.
    if (done()) {
        playIfSoundOn(engine(), winSound);
        endLevel();
    }
    return onAWord;
}

// The word and the position are taken by value, since the routine lives on after the caller's loop
// has moved on. A lastColor of all zeros counts as no colour set, and the label then keeps the one
// it has.
engine::Routine WordSearch::newWordEffect(wordData data, engine::Vec2 position) {
    engine::Text* label = wordEffectLabel.get();
    if (!label) co_return;
    // The bar's colour, darkened and opaque: a see-through pale word vanishes in the letters.
    if (!(lastColor == engine::Color{0, 0, 0, 0}))
        label->color = {lastColor.r * 0.55f, lastColor.g * 0.55f, lastColor.b * 0.55f, 1};
    // Kept inside the grid's width, so a word found at an edge is not cut by the screen.
    engine::RectTransform& at = label->rectTransform();
    // The word's width is estimated from its letters: 5 letters at font size 40 give 5 × 40 × 0.7
    // + 40 = 180, capped by the label's own width. In a grid 600 wide, x then stays between 90 and
    // 510.
    const float area = rect ? rect->rect().width : 0;
    const float wide = std::min(at.sizeDelta.x,
                                static_cast<float>(data.word.size()) * label->fontSize * 0.7f + 40);
    // The test keeps the bounds of std::clamp in order; with a grid no wider than the word, the
    // lower one could pass the upper.
    if (area > wide) position.x = std::clamp(position.x, wide / 2, area - wide / 2);
    position.y = std::min(position.y, -at.sizeDelta.y / 2);
    at.anchoredPosition = position;
    label->text = encodeUtf8(data.word);
    label->object().setActive(true);
    co_await engine::wait(newWordEffectTime);
    // The label is fetched again because it may have gone during the wait; the pointer from before
    // must not be used here.
    if (engine::Text* still = wordEffectLabel.get()) still->object().setActive(false);
}

// The loop goes on after an unfound word, because each checkmark still has to be set.
bool WordSearch::done() {
    bool all = true;
    for (wordData& data : allWordData) {
        setShown(data.labelCheckmark.get(), data.found);
        all = all && data.found;
    }
    // No level, nothing to finish.
    return all && !allWordData.empty();
}

void WordSearch::endLevel() {
    namespace t = wordsearch_texts;
    platform::PrefStore& store = prefs(engine());
    const std::string levelKey = wordsearch::levelKey(category);
    const std::string finishedKey = wordsearch::finishedKey(category);
    // The best-time key and the level are taken before the writes below raise the stored level;
    // read afterwards, they would belong to the next one.
    const std::string bestKey = wordsearch::bestTimeKey(category, storedLevel(category));
    const int32_t level = storedLevel(category);
    engine().log().info("Word search: level " + std::to_string(level + 1) + " of " +
                        categories[category].name + " solved");
    // With 5 levels, level 4 is the last. Its end sets the finished mark and leaves the stored
    // level alone, so the category offers that level again.
    const bool last = static_cast<int32_t>(categories[category].wordPuzzles.size()) == level + 1;
    // hasKey() decides whether there is a time to beat, so no default value can slip into the
    // minimum.
    const bool timed = store.hasKey(bestKey);
    const float best = timed ? std::min(store.getFloat(bestKey), seconds) : seconds;
    // The level, the category's mark, the best time and the end of the saved game: one change.
    const std::string gameKey = wordsearch::gameKey(category);
    std::vector<platform::PrefWrite> writes = {
        {bestKey, best}, {gameKey, std::string_view()}, {wordsearch::kLastGameKey, 0}};
    if (last) {
        // Makes newGame(false) open the category list, as there is no next level to go to.
        backToMenu = true;
        writes.push_back({finishedKey, 1});
    } else {
        writes.push_back({levelKey, level + 1});
    }
    store.setTogether(writes);
    setText(endTimeLabel.get(), t::timePart.in(idioma_) + t::clockText(seconds) +
                                    t::bestPart.in(idioma_) + t::clockText(best));
    if (endPanelAnimator) endPanelAnimator->setBool("done", true);
    // From here on drewNewLine() changes nothing, hint() does nothing and the clock stands still.
    levelDone = true;
    showClock();
}

// The choice has to be stored before the scene is loaded, because start() of the reloaded scene
// reads it. The category goes in plus one, as 0 stands for the list.
void WordSearch::newGame(bool useCategories) {
    prefs(engine()).setInt(wordsearch::kCategoryKey,
                           useCategories || backToMenu ? 0 : category + 1);
    engine().loadScene(engine().activeSceneName());
}

void WordSearch::markStart(int32_t cell, bool marked) {
    if (cell < 0 || cell >= static_cast<int32_t>(characters.size())) return;
    if (engine::Text* label = characters[cell].label.get())
        label->color = marked ? startMarkColor : letterColor_;
}

void WordSearch::letterChosen(int32_t cell) {
    if (!levelStarted_ || cell < 0 || cell >= static_cast<int32_t>(characters.size())) return;
    if (!keyStart) {
        keyStart = cell;
        markStart(cell, true);
        return;
    }
    const int32_t from = *keyStart;
    // The mark and keyStart are cleared before any line is drawn, so the next letter begins a new
    // line whether or not this one covers a word. Choosing the same letter twice just takes the
    // start back.
    markStart(from, false);
    keyStart.reset();
    if (from == cell) return;
    if (DrawLines* input = engine().findObjectOfType<DrawLinesMouseInput>())
        input->drawBetween(from, cell);
}

void WordSearch::hint() {
    if (!levelStarted_ || levelDone) return;
    std::vector<int32_t> unfound;
    for (const wordData& w : allWordData)
        if (!w.found) unfound.push_back(w.startPosition);
    if (unfound.empty()) return;
    const int32_t cell = unfound[static_cast<size_t>(
        engine().random().range(0, static_cast<int32_t>(unfound.size())))];
    // hintsTaken counts in this scene only, while the stored number adds up across levels.
    ++hintsTaken;
    platform::PrefStore& store = prefs(engine());
    store.setInt(wordsearch::kHintsKey, store.getInt(wordsearch::kHintsKey) + 1);
    startRoutine(flash(cell));
}

// Steps 0, 2 and 4 light the letter up, and 1, 3 and 5 restore it; with a hintTime of 1.5 each
// lasts 0.25 seconds. kBlinks must stay even, or the letter would be left large and coloured.
engine::Routine WordSearch::flash(int32_t cell) {
    constexpr int kBlinks = 6;
    for (int i = 0; i < kBlinks; ++i) {
        // Checked anew at each step, since the grid may have changed during the wait.
        if (cell >= static_cast<int32_t>(characters.size())) co_return;
        engine::Text* label = characters[cell].label.get();
        if (!label) co_return;
        const bool on = i % 2 == 0;
        // A letter that is the chosen start of a line goes back to the start mark, not to the
        // plain colour; an empty keyStart equals no cell.
        label->color = on ? hintColor : (keyStart == cell ? startMarkColor : letterColor_);
        label->rectTransform().scale = on ? engine::Vec3{1.3f, 1.3f, 1} : engine::Vec3{1, 1, 1};
        co_await engine::wait(hintTime / kBlinks);
    }
}

// Leaves for the puzzles screen: quitting the whole game from one puzzle would surprise.
void WordSearch::quit() {
    engine().loadScene(scenes::puzzles);
}

}  // namespace pairs
