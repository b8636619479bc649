// The word search's scene start and level start: the category list, the words, the word list
// and the grid.
#include "wordsearch/wordsearch.h"

#include <algorithm>
#include <cmath>

#include "game/cell_size.h"
#include "game/click.h"
#include "game/deal.h"
#include "game/going_back.h"
#include "game/labels.h"
#include "game/name_number.h"
#include "game/pref_keys.h"
#include "game/scene_names.h"
#include "game/services.h"
#include "platform/prefs/saturating.h"
#include "wordsearch/line_rules.h"
#include "wordsearch/saved_word_game.h"
#include "wordsearch/unicode_text.h"
#include "wordsearch/word_alphabet.h"
#include "wordsearch/word_grid.h"
#include "wordsearch/word_list.h"
#include "wordsearch/wordsearch_names.h"
#include "wordsearch/wordsearch_texts.h"

namespace pairs {

// Both the scene's switch and a named text are needed. With the switch off a text name is ignored:
// start() reads nothing for that category and its fixed lists are played.
bool WordSearch::usesText(const pairs::category& c) const {
    return textFileWords && !c.words.empty();
}

// Any index outside leftOut_ counts as left out, so callers may pass an unchecked number such as a
// stored category minus one. Until start() has sized the vector, that holds for every index.
bool WordSearch::leftOut(int32_t index) const {
    return index < 0 || index >= static_cast<int32_t>(leftOut_.size()) || leftOut_[index];
}

// The leftOut() test also bounds the index, so it has to come before pools_[index] is read. The
// pointer leads into pools_ and must not be kept past a change to that vector.
const std::vector<std::u32string>* WordSearch::wordPool(int32_t index) const {
    if (leftOut(index) || !pools_[index]) return nullptr;
    return &*pools_[index];
}

void WordSearch::start() {
    engine::Engine& e = engine();
    grid = object().getComponent<engine::GridLayout>();
    rect = &rectTransform();
    setShown(wordEffectLabel ? &wordEffectLabel->object() : nullptr, false);
    idioma_ = currentLanguage(e);
    // A template the scene did not set is only logged and the start goes on; loadGrid(), for one,
    // then returns without making cells.
    const std::pair<const engine::ObjectRef&, const char*> templates[] = {
        {categoryButton, "categoryButton"},
        {categoryList, "categoryList"},
        {wordLabel, "wordLabel"},
        {wordLabelList, "wordLabelList"},
        {characterCell, "characterCell"}};
    for (const auto& [held, name] : templates)
        if (!held) e.log().error(std::string("Word search: the scene set no ") + name);

    // Both vectors run parallel to categories and get their full size before the loop, because
    // leftOut() takes an index past the end as left out.
    pools_.assign(categories.size(), std::nullopt);
    leftOut_.assign(categories.size(), false);
    for (size_t i = 0; i < categories.size(); ++i) {
        // A category with fixed lists keeps an empty pool but is not marked as left out:
        // wordPool() gives null for it, yet it is still listed and played.
        if (!usesText(categories[i])) continue;
        WordList list = readWordList(categories[i].words, e.text(categories[i].words));
        if (!list.problem.empty()) {
            e.log().error(list.problem + "; its category is left out.");
            leftOut_[i] = true;
        } else {
            pools_[i] = std::move(list.words);
        }
    }

    // "Next" asks for the category's next level once; any later visit opens the list.
    platform::PrefStore& store = prefs(e);
    // The key holds the category index plus one, so that 0 can mean "open the list". Category 2 is
    // stored as 3 and comes back here as startLevel(2).
    const int32_t stored = store.getInt(wordsearch::kCategoryKey);
    if (stored != 0) {
        store.setInt(wordsearch::kCategoryKey, 0);
        // The stored number may be anything, and the smallest int32 minus one would overflow,
        // hence the saturating add. Once leftOut() has accepted the index, the plain subtraction
        // below cannot overflow.
        if (!leftOut(platform::saturatingAdd(stored, -1))) {
            startLevel(stored - 1);
            return;
        }
        e.log().warning("Stored category " + std::to_string(stored) +
                        " is not in the list; showing the categories.");
    }
    startRoutine(addCategoryButtons());
}

// The index must lie within categories; it is not checked here. The result runs from 0 up to and
// including the number of levels: with 5 levels a stored 9 gives 5 and a stored -3 gives 0.
// Callers must therefore test for the end before they index wordPuzzles, as startLevel() does.
int32_t WordSearch::storedLevel(int32_t index) const {
    // An edited store may hold any number: below 0 is played, shown and stored on as level 0;
    // anything past the list reads as just past it.
    const auto levels = static_cast<int32_t>(categories[index].wordPuzzles.size());
    return std::clamp(prefs(engine()).getInt(wordsearch::levelKey(index)), 0, levels);
}

engine::Routine WordSearch::addCategoryButtons() {
    listed_.clear();
    // The unfinished level played last comes first.
    const int32_t last = prefs(engine()).getInt(wordsearch::kLastGameKey) - 1;
    // The order of the tests matters: leftOut() turns away an index outside the list before
    // storedLevel() uses it. A stored 0 gives -1 here, which counts as left out.
    const bool resumable = !leftOut(last) && savedGame(last, storedLevel(last));
    if (resumable) listed_.push_back(last);
    for (int32_t i = 0; i < static_cast<int32_t>(categories.size()); ++i)
        if (!leftOut(i) && !(resumable && i == last)) listed_.push_back(i);
    // showCategory() gets the position in the list, not the category, and looks it up in listed_.
    // That is a member because the entries are dealt after this call has returned. With three
    // categories and 2 unfinished, listed_ is 2, 0, 1.
    return dealClones(*this, categoryButton, categoryList, static_cast<int>(listed_.size()),
                      effectTime, &WordSearch::showCategory);
}

void WordSearch::showCategory(engine::Object& entry, int at) {
    namespace t = wordsearch_texts;
    platform::PrefStore& store = prefs(engine());
    const int32_t i = listed_[static_cast<size_t>(at)];
    const int32_t level = storedLevel(i);
    // A level past the list (an edited store) names the last one the list has.
    const int32_t shownLevel =
        std::min(level, std::max(0, static_cast<int32_t>(categories[i].wordPuzzles.size()) - 1));
    const bool finished = store.getInt(wordsearch::finishedKey(i)) == 1;
    const bool unfinished = savedGame(i, level).has_value();
    std::string text =
        categories[i].name + t::nextLevelPart.in(idioma_) + std::to_string(shownLevel + 1) + ")";
    // Both prefixes are put in front, one after the other, so an entry that has both starts with
    // the tick.
    if (unfinished) text = t::continuePart.in(idioma_) + text;
    if (finished) text = "✔ " + text;
    setText(firstChildLabel(&entry), text);
    // The name carries the category index, which differs from the entry's place in the list once
    // an unfinished level is moved to the top. The click reads it back with nameNumber(), so
    // renaming entries would break the choice.
    entry.setName(std::to_string(i));
    if (auto* button = entry.getComponent<engine::Button>()) {
        // The click keeps a reference to the entry and tests it before reading the name; an entry
        // that is gone, or a name that gives no number, starts nothing.
        onClick(*button, *this, [clicked = engine::ObjectRef(entry)](WordSearch& game) {
            if (const std::optional<int> index = clicked ? nameNumber(*clicked) : std::nullopt)
                game.startLevel(*index);
        });
    }
}

// Takes up the saved game if savedGame() finds one, otherwise chooses words and lays a grid, then
// opens the level. levelStarted_ is set only once a grid is there, so after a failed attempt
// another entry can still be clicked.
void WordSearch::startLevel(int32_t categoryIndex) {
    namespace t = wordsearch_texts;
    engine::Engine& e = engine();
    // A second entry clicked while the panel fades would lay a second set of words.
    if (levelStarted_) return;
    if (categoryIndex < 0 || categoryIndex >= static_cast<int32_t>(categories.size())) return;
    category = categoryIndex;
    const pairs::category& c = categories[category];
    const int32_t level = storedLevel(category);
    // A list shortened after progress was stored: back to the list rather than past its end.
    if (level >= static_cast<int32_t>(c.wordPuzzles.size())) {
        newGame(true);
        return;
    }
    const wordPuzzle& puzzle = c.wordPuzzles[level];
    size = puzzle.size;

    if (const std::optional<SavedWordGame> saved = savedGame(category, level)) {
        restore(*saved);
    } else {
        // Words drawn from a text may now and then refuse to share a grid: another draw is
        // tried before the level gives up, so a player never meets a level that cannot start.
        const int draws = usesText(c) ? kWordDraws : 1;
        // A fixed list gets one pass, since choosing again would give the same words. With five
        // draws, failures 1 to 4 end in the warning below, and only the fifth lets generate() log
        // an error.
        for (int draw = 1; draw <= draws; ++draw) {
            std::optional<std::vector<std::u32string>> chosen = chooseWords(puzzle);
            // Another draw would not help here: how many words fit depends on the pool and the
            // grid side, not on luck. chooseWords() has already logged the reason.
            if (!chosen) return;
            words = std::move(*chosen);
            allWordData.clear();
            // Entry i of allWordData belongs to entry i of words; showWord() and generate() rely
            // on the two keeping the same order. Positions stay 0 and found stays false until they
            // are filled in.
            for (const std::u32string& w : words) allWordData.push_back({w});
            // generate() hands resetCount to the generator and takes its final value back, so
            // without this a new draw would begin with the count left by the failed one.
            resetCount = 0;
            if (generate(draw == draws)) break;
            if (draw == draws) return;
            e.log().warning("These words would not fit one grid; drawing others (" +
                            std::to_string(draw) + " of " + std::to_string(draws) + ")");
        }
    }
    // From here on update() counts the time, and letterChosen() and hint() respond.
    levelStarted_ = true;
    saveGame();
    startRoutine(addWordLabels());
    setText(levelLabel.get(), c.name + t::levelPart.in(idioma_) + std::to_string(level + 1));
    showClock();
    fade = true;
}

// Fixed words are returned whole, without a length check. For a text, the longest word is one
// letter short of the grid side unless includeWordsWithSameLength is set: side 10 takes up to 9
// letters, or 10 with it. When the result is none the error is already logged.
std::optional<std::vector<std::u32string>> WordSearch::chooseWords(const wordPuzzle& puzzle) {
    const pairs::category& c = categories[category];
    if (!usesText(c)) return puzzle.words;
    const int32_t maxLength = includeWordsWithSameLength ? size : size - 1;
    const std::vector<std::u32string>* pool = wordPool(category);
    auto chosen =
        pool ? drawWords(*pool, puzzle.numberOfWords, maxLength, engine().random(), alphabet)
             : std::nullopt;
    if (!chosen)
        engine().log().error(notEnoughWordsMessage(c.name, puzzle.numberOfWords, maxLength));
    return chosen;
}

// Runs a new generator on copies of the scene's settings and takes its results back into the
// members. A failure empties characters and returns false, so the caller can draw other words and
// call again.
bool WordSearch::generate(bool lastChance) {
    if (grid && rect) width = fitSquareCells(*grid, rect->rect(), size, size, center);

    WordGridGenerator generator(engine().random());
    generator.size = size;
    generator.alphabet = alphabet;
    generator.enabledDirections = enabledDirections;
    generator.triesBeforeResetting = triesBeforeResetting;
    generator.resetCount = resetCount;
    // The grid holds the folded letters; the list and the log keep the words as spelt.
    generator.words.clear();
    for (const std::u32string& w : words) generator.words.push_back(gridLetters(w, alphabet));
    generator.allWordData = allWordData;
    const bool made = generator.generate();
    possibleDirections = generator.possibleDirections;
    resetCount = generator.resetCount;
    tries = generator.tries;
    // Only the positions are taken back, matched by index, so the words here stay as spelt. This
    // needs the generator to keep the number and order of the records it was given. It happens
    // after a failure too, where the positions mean nothing.
    for (size_t i = 0; i < allWordData.size(); ++i) {
        allWordData[i].startPosition = generator.allWordData[i].startPosition;
        allWordData[i].endPosition = generator.allWordData[i].endPosition;
    }
    if (!made) {
        characters.clear();
        if (lastChance) engine().log().error(WordGridGenerator::kFailureMessage);
        return false;
    }
    characters = std::move(generator.characters);
    // Where each word lies, for scripts and bug reports: "Word TIGER 12-47".
    for (const wordData& w : allWordData)
        engine().log().info("Word " + encodeUtf8(w.word) + " " +
                            lineName(w.startPosition, w.endPosition));
    loadGrid();
    return true;
}

// Makes one clone per cell in index order: with side 10, the cell in column 3 of row 2 is named
// "23". Without a template characters stays filled but has no labels, and markStart() and flash()
// then change nothing.
void WordSearch::loadGrid() {
    if (!characterCell) return;
    engine::Engine& e = engine();
    for (size_t i = 0; i < characters.size(); ++i) {
        engine::Object& cell = e.instantiate(*characterCell, &object());
        characters[i].label = firstChildLabel(&cell);
        // Read while the label still has the template's colour; markStart() and flash() put this
        // colour back after marking a letter.
        if (characters[i].label) letterColor_ = characters[i].label->color;
        cell.setName(std::to_string(i));
        setText(characters[i].label.get(), encodeUtf8(upperCase(characters[i].character)));
    }
}

engine::Routine WordSearch::addWordLabels() {
    return dealClones(*this, wordLabel, wordLabelList, static_cast<int>(words.size()), effectTime,
                      &WordSearch::showWord);
}

void WordSearch::showWord(engine::Object& entry, int i) {
    setText(firstChildLabel(&entry), encodeUtf8(words[i]));
    engine::Object* mark = entry.child(1) ? entry.child(1)->child(0) : nullptr;
    // A word found before its entry came keeps its mark.
    setShown(mark, allWordData[i].found);
    // Handing the checkmark over lets done() switch it later. Words found before this point have
    // only their found flag, which is why the mark is set from it above.
    allWordData[i].labelCheckmark = engine::ObjectRef(mark);
}

void WordSearch::update() {
    engine::Engine& e = engine();
    if (backKeyLeadsTo(e, scenes::puzzles)) return;
    const float dt = e.time().deltaTime();
    if (levelStarted_ && !levelDone) {
        // Comparing whole seconds rewrites the label only when its text changes: going from 4.98
        // to 5.01 updates it, going from 5.01 to 5.04 does not.
        const int32_t before = static_cast<int32_t>(seconds);
        seconds += dt;
        if (static_cast<int32_t>(seconds) != before) showClock();
    }
    if (fade) {
        if (engine::OpacityGroup* panel = startLevelUI.get()) {
            // The frame that takes alpha to 0 or below only stores it; the next one switches the
            // panel off and ends the fade.
            if (panel->alpha > 0) {
                panel->alpha -= dt * fadespeed;
            } else {
                fade = false;
                panel->object().setActive(false);
            }
        } else {
            // Without a panel the fade still has to end, or wakeUpIn() would go on asking for
            // every frame.
            fade = false;
        }
    }
    if (engine::Text* floating = wordEffectLabel.get())
        if (floating->object().activeInHierarchy())
            floating->rectTransform().anchoredPosition.y += dt * wordEffectSpeed;
}

// The first test must cover whatever update() moves by itself, or that movement would stall
// between wake-ups. For the clock the result is the time to the next whole second: 0.75 at 7.25.
// The small addition makes it a full second at exactly 7.0, where plain rounding up would give 0.
double WordSearch::wakeUpIn() const {
    const engine::Text* floating = wordEffectLabel.get();
    if (fade || (floating && floating->object().activeInHierarchy())) return 0;
    // The clock's next second.
    if (levelStarted_ && !levelDone && clockLabel) return std::ceil(seconds + 1e-4) - seconds;
    return engine::kNever;
}

void WordSearch::showClock() {
    setText(clockLabel.get(), wordsearch_texts::clockText(seconds));
}

}  // namespace pairs
