// Found words, the end of a level and the way to the next one.
#include "game/labels.h"
#include "game/scene_names.h"
#include "game/services.h"
#include "wordsearch/line_rules.h"
#include "wordsearch/unicode_text.h"
#include "wordsearch/wordsearch.h"
#include "wordsearch/wordsearch_names.h"

namespace pairs {

void WordSearch::drewNewLine(int32_t startPosition, int32_t endPosition, bool removeLine,
                             engine::Vec2 position) {
    if (levelDone) return;
    for (wordData& data : allWordData) {
        if (!lineMatches(data, startPosition, endPosition)) continue;
        if (removeLine) {
            data.found = false;
            continue;
        }
        data.found = true;
        if (!wordEffects) continue;
        if (wordEffect) {
            stopRoutine(wordEffect);
            setShown(wordEffectLabel ? &wordEffectLabel->object() : nullptr, false);
        }
        wordEffect = startRoutine(newWordEffect(data, position));
    }
    if (done()) endLevel();
}

engine::Routine WordSearch::newWordEffect(wordData data, engine::Vec2 position) {
    engine::Text* label = wordEffectLabel.get();
    if (!label) co_return;
    if (!(lastColor == engine::Color{0, 0, 0, 0})) label->color = lastColor;
    label->rectTransform().anchoredPosition = position;
    label->text = encodeUtf8(data.word);
    label->object().setActive(true);
    co_await engine::wait(newWordEffectTime);
    if (engine::Text* still = wordEffectLabel.get()) still->object().setActive(false);
}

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
    platform::PrefStore& store = prefs(engine());
    const std::string key = wordsearch::levelKey(category);
    const int32_t level = store.getInt(key);
    if (static_cast<int32_t>(categories[category].wordPuzzles.size()) == level + 1) {
        backToMenu = true;
    } else {
        store.setInt(key, level + 1);
    }
    if (endPanelAnimator) endPanelAnimator->setBool("done", true);
    levelDone = true;
}

void WordSearch::newGame(bool useCategories) {
    prefs(engine()).setInt(wordsearch::kCategoryKey,
                           useCategories || backToMenu ? 0 : category + 1);
    engine().loadScene(engine().activeSceneName());
}

// Leaves for the puzzles screen: quitting the whole game from one puzzle would surprise.
void WordSearch::quit() {
    engine().loadScene(scenes::puzzles);
}

}  // namespace pairs
