/*
 * Checks how the word search copes with a category whose word list is missing, spoilt or too short
 * of usable words. A test edits the food list in a ScratchAssets folder before it constructs a
 * HeadlessGame on that folder, then opens the scene and picks categories through the support
 * helpers. The log, the category list and the number of grid cells show the result.
 */
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "game/labels.h"
#include "wordsearch/word_list.h"
#include "wordsearch/wordsearch_names.h"
#include "wordsearch_test_support.h"

namespace pairs::wordsearch_test {
namespace {

namespace fs = std::filesystem;

// The built assets, but with the texts copied aside so a test may spoil one of them.
class ScratchAssets {
public:
    ScratchAssets() {
        char name[] = "/tmp/pairs-wordsearch-XXXXXX";
        if (mkdtemp(name)) dir_ = name;
        const fs::path built = PAIRS_TEST_ASSETS_DIR;
        // Pictures and sounds are only linked, as no test changes them; the texts are real copies,
        // so write and remove leave the built assets alone.
        fs::create_directory_symlink(built / "pictures", dir_ / "pictures");
        fs::create_directory_symlink(built / "sounds", dir_ / "sounds");
        fs::copy(built / "texts", dir_ / "texts");
    }
    ~ScratchAssets() {
        // The overload with an error code keeps a failed delete from throwing out of the
        // destructor. remove_all deletes the links themselves and does not follow them into the
        // built assets.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const fs::path& dir() const { return dir_; }
    void write(const std::string& text, const std::string& contents) {
        // Binary mode writes the bytes unchanged, which the byte position and file size in the
        // expected messages depend on.
        std::ofstream(dir_ / "texts" / (text + ".txt"), std::ios::binary) << contents;
    }
    void remove(const std::string& text) { fs::remove(dir_ / "texts" / (text + ".txt")); }

private:
    fs::path dir_;
};

TEST(WordSearchLists, AnUnusableListLeavesItsCategoryOutWithALogLine) {
    struct Case {
        std::string contents;  // "-": no file at all
        std::string line;
    };
    // In the third case "APPLE PE" fills bytes 0 to 7, and the byte at 8 opens a two-byte letter
    // that the newline cannot complete. In the last, 262144 + 10 gives the 262154 bytes of the
    // message.
    const Case cases[] = {
        {"-", "Word list 'wordsearch_en_food' is missing; its category is left out."},
        {" \n", "Word list 'wordsearch_en_food' is empty; its category is left out."},
        {"APPLE PE\xC3\n",
         "Word list 'wordsearch_en_food' is not UTF-8 text (byte 8); its "
         "category is left out."},
        {std::string(kMaxWordListBytes + 10, 'A'),
         "Word list 'wordsearch_en_food' is too large (262154 bytes, at most 262144); its "
         "category is left out."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ScratchAssets assets;
        if (c.contents == "-") {
            assets.remove("wordsearch_en_food");
        } else {
            assets.write("wordsearch_en_food", c.contents);
        }
        HeadlessGame game(HeadlessOptions{.assets = assets.dir()});
        openWordSearch(game);
        EXPECT_TRUE(game.log().has(c.line));
        // Food (entry 1) is gone; the others keep their index, and with it their progress.
        EXPECT_EQ(children(game, "categoryList"), 8u);
        // Entries are named by category index and not by position, so the gap at "1" must stay
        // open.
        EXPECT_EQ(game.find("categoryList")->findChild("1"), nullptr);
        EXPECT_NE(game.find("categoryList")->findChild("2"), nullptr);
        startCategory(game, 2);
        EXPECT_EQ(controller(game).words.size(), 4u);
    }
}

TEST(WordSearchLists, AStoredCategoryThatIsLeftOutOpensTheList) {
    ScratchAssets assets;
    assets.remove("wordsearch_en_food");
    HeadlessGame game(HeadlessOptions{.assets = assets.dir()});
    // Food is entry 1 and the key holds 2: the stored number is one above the category index.
    game.prefs().setInt(wordsearch::kCategoryKey, 2);
    openWordSearch(game);
    EXPECT_TRUE(game.visible("startLevelUI"));
    EXPECT_TRUE(controller(game).characters.empty());
}

TEST(WordSearchLists, TooFewWordsThatFitKeepThePanelAndMakeNoGrid) {
    ScratchAssets assets;
    // One line per word: a single word, far too long for a 6 × 6 grid.
    assets.write("wordsearch_en_food", "APPLE\nPEAR\nPLUM\nFIG\nKIWI\n");
    HeadlessGame game(HeadlessOptions{.assets = assets.dir()});
    openWordSearch(game);
    startCategory(game, 1);
    EXPECT_TRUE(game.log().has(
        "Not enough words in text file of category 'Food'. Please make sure to add at least 4 "
        "words with a maximum of 6 characters."));
    EXPECT_TRUE(game.visible("startLevelUI"));
    // Neither cells nor word labels may be left behind by the failed start.
    EXPECT_EQ(children(game, "WordSearch"), 0u);
    EXPECT_EQ(children(game, "wordLabelList"), 0u);
    // The panel stays usable: another category still starts.
    startCategory(game, 0);
    // The first level's grid is 6 × 6, hence 36 cells.
    EXPECT_EQ(children(game, "WordSearch"), 36u);
}

}  // namespace
}  // namespace pairs::wordsearch_test
