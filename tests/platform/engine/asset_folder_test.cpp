// Picture sizes: from the folder's size index while it is newer than the folder, else from
// each picture's header.
#include "platform/engine/asset_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The first 24 bytes of a PNG of `width` × `height`: all that a size is read from.
void writePngHeader(const fs::path& file, int width, int height) {
    unsigned char header[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (int i = 0; i < 4; ++i) {
        header[16 + i] = static_cast<unsigned char>(width >> (24 - 8 * i));
        header[20 + i] = static_cast<unsigned char>(height >> (24 - 8 * i));
    }
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(header), 24);
}

class AssetFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/pairs-assets-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
        fs::create_directories(dir / "pictures");
        writePngHeader(dir / "pictures" / "card.png", 40, 30);
    }
    void TearDown() override { fs::remove_all(dir); }
    void writeIndex(const std::string& text) {
        std::ofstream(dir / "pictures" / engine::kPictureSizes) << text;
    }
    fs::path dir;
};

TEST_F(AssetFolderTest, SizesComeFromTheIndexWithoutOpeningThePictures) {
    // "ghost" has no file: only the index can give its size. Lines that are not one are
    // passed over, and a picture the index lacks is read from its header.
    writeIndex("ghost 12 34\nbroken line\n../card 1 1\nzero 0 5\n");
    engine::AssetFolder assets(dir);
    EXPECT_EQ(assets.pictureSize("ghost"), (std::pair{12, 34}));
    EXPECT_EQ(assets.pictureSize("card"), (std::pair{40, 30}));
    EXPECT_FALSE(assets.pictureSize("zero").has_value());
    EXPECT_FALSE(assets.pictureSize("broken").has_value());
}

TEST_F(AssetFolderTest, AnIndexOlderThanTheFolderIsNotTrusted) {
    writeIndex("card 99 99\n");
    const fs::path index = dir / "pictures" / engine::kPictureSizes;
    // A picture added after the index was written.
    fs::last_write_time(index, fs::last_write_time(index) - std::chrono::hours(1));
    writePngHeader(dir / "pictures" / "new.png", 5, 6);
    engine::AssetFolder assets(dir);
    EXPECT_EQ(assets.pictureSize("card"), (std::pair{40, 30}));
    EXPECT_EQ(assets.pictureSize("new"), (std::pair{5, 6}));
}

}  // namespace
