#include "wordsearch/word_alphabet.h"

#include "wordsearch/unicode_text.h"

namespace pairs {
namespace {

// The plain letters of the accented capitals of the six languages.
std::u32string_view plainLetters(char32_t c) {
    struct Fold {
        std::u32string_view accented;
        std::u32string_view plain;
    };
    static constexpr Fold kFolds[] = {{U"ÀÁÂÃÄÅ", U"A"}, {U"Ç", U"C"},  {U"ÈÉÊË", U"E"},
                                      {U"ÌÍÎÏ", U"I"},   {U"Ñ", U"N"},  {U"ÒÓÔÕÖ", U"O"},
                                      {U"ÙÚÛÜ", U"U"},   {U"Ý", U"Y"},  {U"Œ", U"OE"},
                                      {U"Æ", U"AE"},     {U"ßẞ", U"SS"}};
    for (const Fold& f : kFolds)
        if (f.accented.find(c) != std::u32string_view::npos) return f.plain;
    return {};
}

bool joins(char32_t c) {
    return c == U'-' || c == U' ' || c == U'\'' || c == U'’';
}

}  // namespace

std::u32string gridLetters(std::u32string_view word, std::u32string_view alphabet) {
    std::u32string letters;
    for (char32_t c : word) {
        const char32_t upper = upperCase(c);
        if (joins(upper)) continue;
        const std::u32string_view plain = plainLetters(upper);
        if (alphabet.find(upper) != std::u32string_view::npos || plain.empty()) {
            letters.push_back(upper);
        } else {
            letters.append(plain);
        }
    }
    return letters;
}

std::u32string alphabetFor(std::string_view language) {
    // Spanish puzzles drop accents but Ñ is a letter of its own.
    if (language == "es") return U"ABCDEFGHIJKLMNÑOPQRSTUVWXYZ";
    // German keeps the umlauts; ß is written SS, as capitals write it.
    if (language == "de") return U"ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ";
    // The Italian alphabet has 21 letters; J, K, W, X and Y only come in loanwords.
    if (language == "it") return U"ABCDEFGHILMNOPQRSTUVZ";
    // English, and French and Portuguese with their accents and cedillas dropped.
    return U"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
}

}  // namespace pairs
