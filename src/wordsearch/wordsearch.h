#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/layout.h"
#include "platform/engine/ui.h"
#include "wordsearch/saved_word_game.h"
#include "wordsearch/word_records.h"

namespace pairs {

// The word search's scene controller, on the grid element: the category list, the level start
// (words, word list, grid), found words, the end of a level and the way to the next one.
class WordSearch : public engine::ComponentOf<WordSearch> {
public:
    // --- set up by the scene
    std::vector<pairs::category> categories;
    engine::ObjectRef categoryButton;  // template: a button whose first child is its label
    engine::ObjectRef categoryList;
    // Template: first child the word's label, first child of the second child the checkmark.
    engine::ObjectRef wordLabel;
    engine::ObjectRef wordLabelList;
    engine::Ref<engine::OpacityGroup> startLevelUI;
    float effectTime = 0;
    float fadespeed = 0;
    engine::Ref<engine::Text> levelLabel;
    bool wordEffects = false;
    engine::Ref<engine::Text> wordEffectLabel;
    float newWordEffectTime = 0;
    // A word found, and the last of the level.
    engine::Sound foundSound, winSound;
    float wordEffectSpeed = 0;
    engine::Ref<engine::Animator> endPanelAnimator;
    // Words come from the category's text; a category without a text plays its fixed lists.
    bool textFileWords = false;
    bool includeWordsWithSameLength = false;
    engine::Color lastColor{0, 0, 0, 0};
    // Generator settings.
    std::u32string alphabet = U"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::array<bool, 8> enabledDirections{};
    int32_t triesBeforeResetting = 1;
    bool center = false;
    engine::ObjectRef characterCell;  // template: first child is the letter's label
    engine::Ref<engine::Text> clockLabel;
    engine::Ref<engine::Text> endTimeLabel;               // the end panel's time and best time
    engine::Color startMarkColor{0.96f, 0.45f, 0.1f, 1};  // a line's start chosen by key
    engine::Color hintColor{0.9f, 0.1f, 0.45f, 1};
    float hintTime = 1.5f;

    // --- state
    engine::Ref<engine::GridLayout> grid;
    engine::Ref<engine::RectTransform> rect;
    int32_t category = 0;
    int32_t size = 0;
    std::vector<pairs::characterCell> characters;
    std::array<int32_t, 8> possibleDirections{};
    int32_t tries = 0;
    int32_t resetCount = 0;
    std::vector<std::u32string> words;
    std::vector<wordData> allWordData;
    float width = 0;
    bool fade = false;
    engine::RoutineId wordEffect;
    bool levelDone = false;
    bool backToMenu = false;
    float seconds = 0;  // time played in this level
    int32_t hintsTaken = 0;
    std::optional<int32_t> keyStart;  // a line's first letter, chosen by key or tap

    // Reads the word lists (an unusable one leaves its category out), then opens the category
    // list or goes straight on with the category stored in "category".
    void start() override;
    // The panel's fade, the floating word's rise and the back key.
    void update() override;
    // The level's clock runs: its grid is out and not every word found yet.
    bool clockRunning() const { return levelStarted_ && !levelDone; }
    // Every frame while it moves something by itself; never otherwise.
    double wakeUpIn() const override;

    // Starts the next stored level of a category; only the first call of a scene counts.
    void startLevel(int32_t categoryIndex);
    // Deals out the category list over effectTime.
    engine::Routine addCategoryButtons();
    // Deals out the word list over effectTime.
    engine::Routine addWordLabels();
    // A category's entry just dealt: its name with the next level, its click.
    void showCategory(engine::Object& entry, int listed);
    // A word-list entry just dealt: the word, and its mark if the word is found already.
    void showWord(engine::Object& entry, int word);
    // Shows the found word at `position` (in the cells' frame) for newWordEffectTime.
    engine::Routine newWordEffect(wordData data, engine::Vec2 position);
    // A bar from cell startPosition to cell endPosition was drawn (or, with removeLine, taken
    // back): marks (or unmarks) every word it covers end to end; the last word ends the level.
    bool drewNewLine(int32_t startPosition, int32_t endPosition, bool removeLine,
                     engine::Vec2 position);
    // Shows each word's checkmark as found or not; true when every word is found.
    bool done();
    // Records the finished level and shows the end panel.
    void endLevel();
    // Stores what the reloaded scene does (the next level, or the list) and reloads it.
    void newGame(bool useCategories);
    // Quits the application.
    void quit();
    // Creates the visible cells, named after their index, with their letters in capitals.
    void loadGrid();
    // A letter chosen by key (or a tap): the first marks a line's start, the second its end.
    void letterChosen(int32_t cell);
    // Stores the level as it stands, bars included, in one change.
    void saveGame();
    // Flashes the first letter of one word not found yet.
    void hint();

    // The word list of category `index` as read at the start; none when it is left out or
    // plays fixed lists.
    const std::vector<std::u32string>* wordPool(int32_t index) const;

private:
    bool usesText(const pairs::category& c) const;
    bool leftOut(int32_t index) const;
    std::optional<std::vector<std::u32string>> chooseWords(const wordPuzzle& puzzle);
    // Lays the words in a grid; only a failure on the last chance is an error line.
    bool generate(bool lastChance = true);
    // How many word sets a text-mode level draws before it gives up.
    static constexpr int kWordDraws = 5;
    // The category's saved level, when it is the level stored as next and fits its puzzle.
    std::optional<SavedWordGame> savedGame(int32_t index, int32_t level) const;
    void restore(const SavedWordGame& saved);
    engine::Routine restoreBars(std::vector<SavedBar> bars);
    engine::Routine flash(int32_t cell);
    void showClock();
    void markStart(int32_t cell, bool marked);
    int32_t storedLevel(int32_t index) const;

    std::string idioma_;
    std::vector<std::optional<std::vector<std::u32string>>> pools_;
    std::vector<bool> leftOut_;
    // The categories the list shows, in order.
    std::vector<int32_t> listed_;
    bool levelStarted_ = false;
    engine::Color letterColor_{0, 0, 0, 1};  // the letters' own colour, as the template has it
};

}  // namespace pairs
