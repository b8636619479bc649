/*
 * Checks FontFace against two references: a newly opened face, which has nothing left over from
 * earlier lines, and SDL2_ttf. The fixture's one face is taken through many texts and sizes, and
 * its measures and pixels are compared with the reference's. Other tests cover characters without
 * glyphs, text with nothing to show, and files that cannot be opened as fonts. Surfaces from
 * renderLine() belong to the caller, who must free them.
 */
#include "platform/sdl/font_face.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/sdl_host.h"

namespace {

// GoogleTest builds a new fixture for each test, so glyphs kept by the face in one test cannot
// affect another.
class FontFaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        face = std::make_unique<sdl::FontFace>();
        // A fatal failure here keeps the test body from running, so the tests can use the face
        // without checking it.
        ASSERT_TRUE(face->open(sdl::findSystemFont("DejaVuSans.ttf"), error)) << error;
    }
    void TearDown() override { face.reset(); }
    std::unique_ptr<sdl::FontFace> face;
};

TEST_F(FontFaceTest, MeasuresAtTheSizeAskedAndBackAgain) {
    sdl::FontMetrics m = face->metrics();
    const int small = m.width("Nochmal Spielen", 20);
    EXPECT_GT(small, 0);
    // Twice the size need not give exactly twice the width once advances are rounded to pixels, so
    // the bound is one and a half times.
    EXPECT_GT(m.width("Nochmal Spielen", 40), small * 3 / 2);
    // Asking for 20 again after 40 shows that the size last used does not leak into the next
    // measure.
    EXPECT_EQ(m.width("Nochmal Spielen", 20), small);
    EXPECT_GT(m.lineSkip(40), m.lineSkip(20));
}

TEST_F(FontFaceTest, NamesTheCharactersItHasNoGlyphFor) {
    EXPECT_EQ(face->missingGlyphs("Bienvenue\u202F! d’utilisation «\u202Fé\u202F» Não Über"), U"");
    EXPECT_EQ(face->missingGlyphs("a\uE000b\nc\U000F0001"), U"\uE000\U000F0001");
}

// Whether two renders of a line are the same pixels (both none counts as the same).
::testing::AssertionResult samePixels(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b) {
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
        return a == b ? ::testing::AssertionSuccess()
                      : ::testing::AssertionFailure() << "one render is none";
    }
    bool same = a->w == b->w && a->h == b->h;
    // Rows are compared one at a time because the pitch may include padding, whose bytes mean
    // nothing. Each pixel is taken as 4 bytes. Surfaces of different sizes never enter the loop.
    for (int y = 0; same && y < a->h; ++y)
        same = std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                           static_cast<const char*>(b->pixels) + y * b->pitch, a->w * 4) == 0;
    // The message reads both surfaces' sizes, so it has to be built before they are freed.
    auto result = same ? ::testing::AssertionSuccess()
                       : ::testing::AssertionFailure() << a->w << "x" << a->h << " against " << b->w
                                                       << "x" << b->h << " or pixels";
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return result;
}

// A clock's text changing every frame, between labels of other sizes and a size fitted by
// trying several: every line comes out as a face that never set another would set it.
TEST_F(FontFaceTest, GlyphsKeptFromEarlierLinesAndSizesSetTheSamePixels) {
    const char* texts[] = {"00:01.234", "00:59.999", "Gewonnen! Zeit", "01:00.000", "j_Qy ÉÀ"};
    // 20 and 33 come back after other sizes, so glyphs kept for them are used again after the face
    // has moved on.
    const int sizes[] = {20, 33, 20, 47, 11, 33, 64, 20};
    sdl::FontMetrics kept = face->metrics();
    std::string error;
    for (const char* text : texts)
        for (int px : sizes) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(px));
            // Opened anew for every text and size, since a reference reused across the loop would
            // keep glyphs too.
            sdl::FontFace fresh;
            ASSERT_TRUE(fresh.open(sdl::findSystemFont("DejaVuSans.ttf"), error)) << error;
            EXPECT_EQ(kept.width(text, px), fresh.metrics().width(text, px));
            EXPECT_EQ(kept.height(px), fresh.metrics().height(px));
            EXPECT_TRUE(samePixels(face->renderLine(text, px), fresh.renderLine(text, px)));
        }
}

TEST_F(FontFaceTest, KeepsGlyphsOfABoundedNumberOfSizes) {
    // Each size in the loop is new to the face, and there are three times as many as it may keep:
    // a limit of 8 would mean sizes 10 to 33.
    constexpr int kSizes = static_cast<int>(sdl::FontFace::kMostSizes) * 3;
    for (int px = 10; px < 10 + kSizes; ++px) {
        SDL_FreeSurface(face->renderLine("00:12.345", px));
        EXPECT_LE(face->sizesKept(), sdl::FontFace::kMostSizes);
    }
    // Exactly the limit, not just within it: a face that kept nothing would pass the check in the
    // loop.
    EXPECT_EQ(face->sizesKept(), sdl::FontFace::kMostSizes);
    // A size dropped long ago is set again from the font, as before.
    sdl::FontFace fresh;
    std::string error;
    ASSERT_TRUE(fresh.open(sdl::findSystemFont("DejaVuSans.ttf"), error)) << error;
    EXPECT_TRUE(samePixels(face->renderLine("00:12.345", 10), fresh.renderLine("00:12.345", 10)));
}

TEST_F(FontFaceTest, NothingToShowIsNoSurface) {
    EXPECT_EQ(face->renderLine("", 20), nullptr);
    // A lone U+FEFF is a character with nothing to draw, so text that is not empty can also give
    // null.
    EXPECT_EQ(face->renderLine("\uFEFF", 20), nullptr);
}

// Labels were set by SDL2_ttf before; the game's own setting must not move a single pixel.
TEST(FontFaceLook, SetsLinesPixelForPixelAsSdlTtfDid) {
    ASSERT_EQ(TTF_Init(), 0);
    const char* lines[] = {
        "Accept and play",           "Nochmal Spielen: Größe, Übung",
        "Récompense dans 5\u202Fs",  "«\u202FCasse-têtes\u202F»",
        "¿Jugar otra vez? ¡Sí! Año", "Quebra-cabeça deslizante, ação",
        "Più difficile, perché",     "To AV Wa Ty yj fi ff 0123456789 1:15",
        "a\uE000b (no glyph)",       "j at the start reaches left",
    };
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        const auto file = sdl::findSystemFont(name);
        sdl::FontFace ours;
        std::string error;
        ASSERT_TRUE(ours.open(file, error)) << error;
        // The 16 is only a starting size; the loop below sets each size before anything is
        // measured or rendered.
        TTF_Font* theirs = TTF_OpenFont(file.string().c_str(), 16);
        ASSERT_NE(theirs, nullptr);
        sdl::FontMetrics m = ours.metrics();
        for (int px : {11, 17, 24, 33, 47, 64, 80}) {
            ASSERT_EQ(TTF_SetFontSize(theirs, px), 0);
            EXPECT_EQ(m.height(px), TTF_FontHeight(theirs)) << name << " " << px;
            EXPECT_EQ(m.lineSkip(px), TTF_FontLineSkip(theirs)) << name << " " << px;
            for (const char* line : lines) {
                SCOPED_TRACE(std::string(name) + " " + std::to_string(px) + " " + line);
                SDL_Surface* a = TTF_RenderUTF8_Blended(theirs, line, {255, 255, 255, 255});
                SDL_Surface* b = ours.renderLine(line, px);
                ASSERT_NE(a, nullptr);
                ASSERT_NE(b, nullptr);
                EXPECT_EQ(m.width(line, px), a->w);
                // The pixel loop walks both surfaces with a's width and height, so a mismatch must
                // stop the test here.
                ASSERT_EQ(b->w, a->w);
                ASSERT_EQ(b->h, a->h);
                int differing = 0;
                for (int y = 0; y < a->h; ++y)
                    for (int x = 0; x < a->w; ++x) {
                        auto pixel = [&](SDL_Surface* s) {
                            // The pitch is in bytes, so it is divided by 4 to step through 32-bit
                            // pixels.
                            return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
                        };
                        differing += pixel(a) != pixel(b);
                    }
                EXPECT_EQ(differing, 0);
                SDL_FreeSurface(a);
                SDL_FreeSurface(b);
            }
        }
        // The font has to be closed before TTF_Quit() shuts the library down.
        TTF_CloseFont(theirs);
    }
    TTF_Quit();
}

TEST_F(FontFaceTest, AFileThatIsNoFontIsRefused) {
    sdl::FontFace other;
    std::string error;
    // Two ways to fail are tried on the same face: a path that does not exist, then a file that
    // exists but holds plain text.
    EXPECT_FALSE(other.open("/nonexistent/font.ttf", error));
    EXPECT_FALSE(other);
    EXPECT_FALSE(error.empty());
    std::string text = "not a font";
    const auto path = std::filesystem::temp_directory_path() / "pairs_not_a_font.ttf";
    {
        std::FILE* f = std::fopen(path.string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        // Closing flushes the text to disk, so that open() below reads the content and not an
        // empty file.
        std::fclose(f);
    }
    // Cleared so that the message checked below can only come from the second open().
    error.clear();
    EXPECT_FALSE(other.open(path, error));
    EXPECT_FALSE(other);
    EXPECT_FALSE(error.empty());
    std::filesystem::remove(path);
}

}  // namespace
