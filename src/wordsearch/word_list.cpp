/*
 * Turns the text of a word list into separate words and draws a level's words from such a pool.
 * readWordList checks the text in steps and returns either the words or a message saying why the
 * list cannot be used. drawWords takes random entries that fit the grid, and gives no value when
 * the pool cannot supply enough.
 */
#include "wordsearch/word_list.h"

#include "wordsearch/unicode_text.h"
#include "wordsearch/word_alphabet.h"

namespace pairs {
namespace {

WordList unusable(std::string_view name, const std::string& why) {
    return {{}, "Word list '" + std::string(name) + "' " + why};
}

}  // namespace

std::string tooLargeProblem(std::string_view name, std::optional<size_t> bytes) {
    // Without a byte count the message can only say that the limit was passed.
    const std::string size =
        bytes ? std::to_string(*bytes) : "more than " + std::to_string(kMaxWordListBytes);
    return "Word list '" + std::string(name) + "' is too large (" + size + " bytes, at most " +
           std::to_string(kMaxWordListBytes) + ")";
}

WordList readWordList(std::string_view name, const std::optional<std::string>& text) {
    if (!text) return unusable(name, "is missing");
    if (text->size() > kMaxWordListBytes) return {{}, tooLargeProblem(name, text->size())};
    if (const auto bad = firstBadUtf8Byte(*text))
        return unusable(name, "is not UTF-8 text (byte " + std::to_string(*bad) + ")");
    // Malformed text has already returned above, so there is a value to take here.
    std::u32string all = *decodeUtf8(*text);
    // The two-character ending is tested first: it also ends in \n, and removing that alone would
    // leave \r on the last word.
    if (all.ends_with(U"\r\n")) {
        all.resize(all.size() - 2);
    } else if (all.ends_with(U'\n')) {
        all.pop_back();
    }
    WordList list;
    // Two spaces in a row give to == from and add no word. After the last word, from becomes the
    // size plus 1, which ends the loop.
    for (size_t from = 0; from <= all.size();) {
        size_t to = all.find(U' ', from);
        if (to == std::u32string::npos) to = all.size();
        if (to > from) list.words.push_back(all.substr(from, to - from));
        from = to + 1;
    }
    if (list.words.empty()) return unusable(name, "is empty");
    return list;
}

std::optional<std::vector<std::u32string>> drawWords(const std::vector<std::u32string>& pool,
                                                     int32_t count, int32_t maxLength,
                                                     engine::Random& random,
                                                     std::u32string_view alphabet) {
    // What is left of the pool, as indices: drawing copies only the chosen words.
    std::vector<int32_t> left(pool.size());
    for (size_t i = 0; i < left.size(); ++i) left[i] = static_cast<int32_t>(i);
    std::vector<std::u32string> chosen;
    // Each draw removes its entry from left whether or not the word fits, so the loop makes at
    // most pool.size() draws. A word the pool lists twice can be chosen twice.
    while (static_cast<int32_t>(chosen.size()) < count) {
        if (left.empty()) return std::nullopt;
        const auto at = left.begin() + random.range(0, static_cast<int32_t>(left.size()));
        const std::u32string& word = pool[*at];
        // FUẞBALL is seven letters spelt and eight in the grid.
        const size_t laid = alphabet.empty() ? word.size() : gridLetters(word, alphabet).size();
        if (static_cast<int64_t>(laid) <= maxLength) chosen.push_back(word);
        left.erase(at);
    }
    return chosen;
}

std::string notEnoughWordsMessage(std::string_view categoryName, int32_t numberOfWords,
                                  int32_t maxLength) {
    return "Not enough words in text file of category '" + std::string(categoryName) +
           "'. Please make sure to add at least " + std::to_string(numberOfWords) +
           " words with a maximum of " + std::to_string(maxLength) + " characters.";
}

}  // namespace pairs
