/*
 * Checks the progress text of the word search card, worked out from stored level numbers and
 * finished flags.
 */
#include <gtest/gtest.h>

#include "platform/prefs/memory_pref_store.h"
#include "wordsearch/wordsearch_module.h"
#include "wordsearch/wordsearch_names.h"

namespace pairs {
namespace {

TEST(WordSearchCard, CountsTheLastLevelOfAFinishedCategoryAndTheCategoriesCompleted) {
    platform::MemoryPrefStore store;
    const auto progress = *wordsearchModule().puzzle;
    EXPECT_EQ(progress.progress(store, "en"), "");
    store.setInt(wordsearch::levelKey(0), 2);
    EXPECT_EQ(progress.progress(store, "en"), "Levels solved: 2");
    store.setInt(wordsearch::levelKey(8), 4);  // Space's last of five levels, finished
    store.setInt(wordsearch::finishedKey(8), 1);
    // Category 0 adds 2. The stored 4 adds 5, because the finished flag also counts the last
    // level: 2 + 5 = 7.
    EXPECT_EQ(progress.progress(store, "en"), "Levels solved: 7 · categories completed: 1");
    EXPECT_EQ(progress.progress(store, "de"), "Gelöste Stufen: 7 · Kategorien geschafft: 1");
}

}  // namespace
}  // namespace pairs
