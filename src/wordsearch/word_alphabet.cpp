#include "wordsearch/word_alphabet.h"

namespace pairs {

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
