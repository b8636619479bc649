// Files the game reads may be anything a player's disk holds: folders, devices, huge files.
#include "platform/engine/file_text.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/asset_folder.h"

namespace {

namespace fs = std::filesystem;

class FileTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, since mkdtemp() replaces the X's in place with the name it created.
        char name[] = "/tmp/pairs-file-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(FileTextTest, ReadsAFileAndRefusesWhatIsNotOneWithAReason) {
    // The unnamed stream closes at the end of the statement, so the contents are written before
    // anything reads them.
    std::ofstream(dir / "small.txt") << "wait 1\n";
    std::ofstream(dir / "big.txt") << std::string(2000, 'x');
    fs::create_directory(dir / "folder.txt");
    // Opening a pipe that has no writer blocks a plain reader, so the type has to be checked
    // before the open or this test hangs. /dev/zero is the other trap: it never ends, and its size
    // does not tell.
    ASSERT_EQ(::mkfifo((dir / "pipe.txt").c_str(), 0600), 0);
    struct Case {
        fs::path file;
        const char* why;  // empty: read
    };
    for (const Case& c :
         {Case{dir / "small.txt", ""}, Case{dir / "big.txt", "larger than"},
          Case{dir / "folder.txt", "folder"}, Case{dir / "none.txt", "not exist"},
          Case{"/dev/zero", "not a regular file"}, Case{dir / "pipe.txt", "not a regular file"}}) {
        SCOPED_TRACE(c.file.string());
        std::string why;
        // The limit of 1000 lies between the 7 bytes of small.txt and the 2000 of big.txt.
        const auto text = engine::readFileText(c.file, 1000, why);
        if (*c.why == '\0') {
            ASSERT_TRUE(text.has_value()) << why;
            EXPECT_EQ(*text, "wait 1\n");
        } else {
            EXPECT_FALSE(text.has_value());
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }
    // The reason text itself is what isMissingFile() judges, so rewording the message for an
    // absent file can break callers that treat absence as normal. A folder in the file's place has
    // to stay distinct from that.
    std::string why;
    engine::readFileText(dir / "none.txt", 10, why);
    EXPECT_TRUE(engine::isMissingFile(why));
    engine::readFileText(dir / "folder.txt", 10, why);
    EXPECT_FALSE(engine::isMissingFile(why));
}

TEST_F(FileTextTest, AssetsThatAreFoldersReadAsMissing) {
    fs::create_directories(dir / "texts" / "faces.txt");
    fs::create_directories(dir / "pictures" / "boton.png");
    engine::AssetFolder assets(dir);
    EXPECT_FALSE(assets.text("faces").has_value());
    EXPECT_FALSE(assets.pictureSize("boton").has_value());
}

}  // namespace
