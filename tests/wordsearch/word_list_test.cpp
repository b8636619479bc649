/*
 * Checks the way from the text of a word list to the words of one level. readWordList splits the
 * text, or returns no words and a problem that names the list; drawWords then picks from such a
 * pool at random, dropping words too long for the grid. ScriptedRandom fixes which word is drawn
 * and shows how the pool shrinks.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "scripted_random.h"
#include "wordsearch/word_alphabet.h"
#include "wordsearch/word_list.h"

namespace pairs {
namespace {

using Words = std::vector<std::u32string>;

// One final line break goes, along with its carriage return; a break inside the text stays part of
// a word.
TEST(ReadWordList, SplitsAtSpacesOnlyAndDropsTheFinalLineBreak) {
    EXPECT_EQ(readWordList("l", "LION TIGER ÑANDU\n").words, (Words{U"LION", U"TIGER", U"ÑANDU"}));
    EXPECT_EQ(readWordList("l", "LION TIGER\r\n").words, (Words{U"LION", U"TIGER"}));
    // A list written one word per line is one long word.
    EXPECT_EQ(readWordList("l", "ONE\nTWO THREE\n").words, (Words{U"ONE\nTWO", U"THREE"}));
}

TEST(ReadWordList, DoubledOrOuterSpacesMakeNoEmptyWord) {
    // An empty word can never be laid: drawn for a level, it would fail every pass.
    const WordList list = readWordList("l", " A  B ");
    EXPECT_EQ(list.words, (Words{U"A", U"B"}));
    EXPECT_EQ(list.problem, "");
}

TEST(ReadWordList, UnusableListsNameTheirProblem) {
    struct Case {
        std::optional<std::string> text;
        std::string problem;
    };
    // One byte over the limit is refused; the last check shows that exactly the limit is still
    // accepted.
    const std::string big(kMaxWordListBytes + 1, 'A');
    // An absent text and an empty one get different messages. The byte named is the first bad one,
    // counted from 0: after C, A, T and the space it is 4.
    const Case cases[] = {
        {std::nullopt, "Word list 'animals' is missing"},
        {"", "Word list 'animals' is empty"},
        {"  \n", "Word list 'animals' is empty"},
        {"CAT \xC3(", "Word list 'animals' is not UTF-8 text (byte 4)"},
        {"\xED\xA0\x80", "Word list 'animals' is not UTF-8 text (byte 0)"},
        {big, "Word list 'animals' is too large (262145 bytes, at most 262144)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        const WordList list = readWordList("animals", c.text);
        EXPECT_EQ(list.problem, c.problem);
        EXPECT_TRUE(list.words.empty());
    }
    EXPECT_EQ(readWordList("animals", std::string(kMaxWordListBytes, 'A')).problem, "");
}

TEST(DrawWords, RejectedWordsUseUpNoSlotAndLeaveThePool) {
    ScriptedRandom random({1, 0, 1});
    const auto chosen = drawWords({U"ANT", U"ELEPHANT", U"BEE", U"COW"}, 2, 3, random);
    ASSERT_TRUE(chosen);
    // ELEPHANT is too long; then ANT from (ANT BEE COW), then COW from (BEE COW).
    EXPECT_EQ(*chosen, (Words{U"ANT", U"COW"}));
    // The range shrinks by one per draw, since a rejected word leaves the pool just as a chosen
    // one does.
    EXPECT_EQ(random.calls, (std::vector<std::pair<int32_t, int32_t>>{{0, 4}, {0, 3}, {0, 2}}));
}

TEST(DrawWords, LengthIsCountedInCharacters) {
    ScriptedRandom random;
    // Seven bytes of UTF-8, five letters.
    EXPECT_TRUE(drawWords({U"ÑANDÚ"}, 1, 5, random));
    // The only word is rejected, so the pool runs dry and nothing is returned.
    EXPECT_FALSE(drawWords({U"ÑANDÚ"}, 1, 4, random));
}

TEST(DrawWords, LengthIsCountedInTheLettersTheGridLays) {
    struct Case {
        const char* language;
        std::u32string word;
        int32_t laid;
    };
    // ẞ lays SS and Œ lays OE, which adds a letter; the hyphen takes one away, so GUARDA-CHUVA
    // goes from 12 characters to 11.
    const Case cases[] = {
        {"de", U"FUẞBALL", 8}, {"fr", U"ŒUF", 4}, {"pt", U"GUARDA-CHUVA", 11}, {"es", U"ÑANDÚ", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ScriptedRandom random;
        EXPECT_TRUE(drawWords({c.word}, 1, c.laid, random, alphabetFor(c.language)));
        EXPECT_FALSE(drawWords({c.word}, 1, c.laid - 1, random, alphabetFor(c.language)));
    }
}

TEST(DrawWords, FailsWhenThePoolRunsDry) {
    ScriptedRandom random;
    EXPECT_FALSE(drawWords({U"HIPPOPOTAMUS", U"OWL"}, 2, 7, random));
    // HIPPOPOTAMUS is drawn and rejected, OWL is kept, and then nothing is left: one word out of
    // two counts as failure.
    EXPECT_EQ(random.calls.size(), 2u);
    EXPECT_EQ(notEnoughWordsMessage("Animals", 8, 7),
              "Not enough words in text file of category 'Animals'. Please make sure to add at "
              "least 8 words with a maximum of 7 characters.");
}

}  // namespace
}  // namespace pairs
