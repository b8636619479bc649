#include "platform/sdl/font_face.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/sdl/sdl_host.h"

namespace {

class FontFaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        face = std::make_unique<sdl::FontFace>();
        ASSERT_TRUE(face->open(sdl::findSystemFont("DejaVuSans.ttf"), error)) << error;
    }
    void TearDown() override { face.reset(); }
    std::unique_ptr<sdl::FontFace> face;
};

TEST_F(FontFaceTest, MeasuresAtTheSizeAskedAndBackAgain) {
    sdl::FontMetrics m = face->metrics();
    const int small = m.width("Nochmal Spielen", 20);
    EXPECT_GT(small, 0);
    EXPECT_GT(m.width("Nochmal Spielen", 40), small * 3 / 2);
    EXPECT_EQ(m.width("Nochmal Spielen", 20), small);
    EXPECT_GT(m.lineSkip(40), m.lineSkip(20));
}

TEST_F(FontFaceTest, NamesTheCharactersItHasNoGlyphFor) {
    EXPECT_EQ(face->missingGlyphs("Bienvenue\u202F! d’utilisation «\u202Fé\u202F» Não Über"), U"");
    EXPECT_EQ(face->missingGlyphs("a\uE000b\nc\U000F0001"), U"\uE000\U000F0001");
}

TEST_F(FontFaceTest, AFileThatIsNoFontIsRefused) {
    sdl::FontFace other;
    std::string error;
    EXPECT_FALSE(other.open("/nonexistent/font.ttf", error));
    EXPECT_FALSE(other);
    EXPECT_FALSE(error.empty());
}

}  // namespace
