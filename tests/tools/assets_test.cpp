// Checks the generated asset folder: every picture the scenes load by name, the tile faces
// and the sounds, read back from the files themselves.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = PAIRS_TEST_ASSETS_DIR;

// A file that cannot be opened gives an empty vector and no error. The readers below then fail
// their length check and report the file as not valid.
std::vector<unsigned char> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// PNG stores its numbers with the highest byte first. There is no bounds check here, so the caller
// must make sure that four bytes follow the offset.
uint32_t bigEndian32(const std::vector<unsigned char>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// WAV stores its numbers with the lowest byte first: the bytes 44 AC 00 00 in hex give 0xAC44,
// which is 44100. The caller checks the length, as above.
uint32_t little32(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

uint16_t little16(const std::vector<unsigned char>& b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}

// The numbers stay zero unless valid is true, so check valid first.
struct PngHeader {
    bool valid = false;
    uint32_t width = 0, height = 0;
    int depth = 0, colourType = 0;
};

// Reads the signature and the IHDR chunk, which a PNG must start with.
PngHeader readPng(const fs::path& p) {
    auto b = readFile(p);
    PngHeader h;
    const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 33 bytes are the 8 of the signature and a whole IHDR chunk: 4 for its length, 4 for its
    // name, 13 of data and 4 of checksum. With that many present, the fixed offsets below stay
    // inside the file.
    if (b.size() < 33 || !std::equal(signature, signature + 8, b.begin())) return h;
    if (std::string(b.begin() + 12, b.begin() + 16) != "IHDR") return h;
    h.valid = true;
    // The data of IHDR begins at 16, after the signature, the chunk length and the chunk name.
    // Width and height take four bytes each, then depth and colour type one each.
    h.width = bigEndian32(b, 16);
    h.height = bigEndian32(b, 20);
    h.depth = b[24];
    h.colourType = b[25];
    return h;
}

// The name has no folder and no extension; the test adds both.
struct Expected {
    std::string name;
    uint32_t width, height;
};

// Builds the names from their parts, so a new language or level is one more entry in a list here.
// As it stands that gives 88 pictures: 60 localised, 4 for sound, 5 backgrounds, 4 lines, 6
// puzzles and 9 single ones.
std::vector<Expected> expectedPictures() {
    std::vector<Expected> all;
    const char* languages[] = {"en", "es", "fr", "de", "it", "pt"};
    struct Base {
        const char* name;
        uint32_t w, h;
    };
    const Base localised[] = {
        {"titulo_", 1000, 320},        {"botoneasy_", 800, 180},     {"botonmedium_", 800, 180},
        {"botonhard_", 800, 180},      {"botonveryhard_", 800, 180}, {"botonextra_", 800, 180},
        {"botonscores_", 380, 150},    {"botonsettings_", 380, 150}, {"tituloscores_", 900, 200},
        {"titulosettings_", 900, 200},
    };
    for (const Base& b : localised) {
        for (const char* lang : languages) all.push_back({std::string(b.name) + lang, b.w, b.h});
    }
    for (const char* state : {"on", "off"}) {
        all.push_back({std::string("botonsonido_") + state, 260, 260});
        all.push_back({std::string("iconosonido_") + state, 160, 160});
    }
    // The extra level has a background of its own but no line picture, so the loop after this one
    // stops at level 4.
    for (const char* level : {"1", "2", "3", "4", "extra"}) {
        all.push_back({std::string("fondo_nivel") + level, 256, 256});
    }
    for (int level = 1; level <= 4; ++level) {
        all.push_back({"linea_nivel" + std::to_string(level), 1000, 24});
    }
    for (int n = 1; n <= 6; ++n) all.push_back({"puzzle_" + std::to_string(n), 1000, 1000});
    all.insert(all.end(), {{"card_face", 256, 256},
                           {"white", 8, 8},
                           {"rounded", 128, 128},
                           {"circle", 128, 128},
                           {"panel", 256, 256},
                           {"shadow", 256, 256},
                           {"ttt_x", 256, 256},
                           {"ttt_o", 256, 256},
                           {"sudoku_cell", 128, 128}});
    return all;
}

TEST(Assets, EveryNamedPictureIsAnRgbaPngOfItsSize) {
    for (const Expected& e : expectedPictures()) {
        fs::path p = kAssets / "pictures" / (e.name + ".png");
        PngHeader h = readPng(p);
        // Ends the test at the first unreadable picture, since its zero sizes would only add
        // misleading failures. Wrong sizes do not end it, so one run can list several.
        ASSERT_TRUE(h.valid) << p << " is missing or not a PNG";
        EXPECT_EQ(h.width, e.width) << e.name;
        EXPECT_EQ(h.height, e.height) << e.name;
        EXPECT_EQ(h.depth, 8) << e.name;
        // Colour type 6 in a PNG is red, green and blue with an alpha channel.
        EXPECT_EQ(h.colourType, 6) << e.name << " is not RGBA";
    }
}

// A face that the emoji font could not draw comes out blank, and blanks are all alike:
// distinct file contents catch it as well as a list naming one picture twice.
TEST(Assets, FaceListNamesAtLeast48DistinctDrawnPictures) {
    std::ifstream list(kAssets / "texts" / "faces.txt");
    ASSERT_TRUE(list) << "faces.txt is missing";
    std::vector<std::string> names;
    for (std::string line; std::getline(list, line);) {
        // Blank lines are not names, so an empty line at the end of the list does no harm.
        if (!line.empty()) names.push_back(line);
    }
    ASSERT_GE(names.size(), 48u);
    // The set drops repeats, so the two counts agree only when each name is listed once.
    std::set<std::string> distinctNames(names.begin(), names.end());
    EXPECT_EQ(distinctNames.size(), names.size()) << "a face is listed twice";
    std::set<std::vector<unsigned char>> contents;
    for (const std::string& name : names) {
        fs::path p = kAssets / "pictures" / (name + ".png");
        PngHeader h = readPng(p);
        ASSERT_TRUE(h.valid) << p;
        EXPECT_EQ(h.width, 200u) << name;
        EXPECT_EQ(h.height, 200u) << name;
        // A flat picture compresses to very little, so a small file hints at a blank one. This
        // also catches a single blank, which the comparison of contents cannot.
        EXPECT_GT(fs::file_size(p), 4000u) << name << " looks blank";
        // The whole file is the key, and insert reports false when the same bytes are already
        // there.
        EXPECT_TRUE(contents.insert(readFile(p)).second) << name << " repeats an earlier face";
    }
}

// Fields may be filled even when valid is false, because the reader can stop at a damaged chunk
// after it has read the format.
struct Wav {
    bool valid = false;
    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    std::vector<int16_t> samples;
};

// Walks the RIFF chunks for "fmt " and "data".
Wav readWav(const fs::path& p) {
    auto b = readFile(p);
    Wav w;
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return w;
    bool haveFormat = false, haveData = false;
    // A chunk is a four-letter name, a four-byte size and then its body. The walk starts behind
    // the 12-byte file header and ends when no full chunk header is left.
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id(b.begin() + at, b.begin() + at + 4);
        uint32_t size = little32(b, at + 4);
        size_t body = at + 8;
        // A chunk that claims more bytes than the file has means a cut-off file, so valid stays
        // false.
        if (body + size > b.size()) return w;
        // The fields used here reach up to byte 16 of the body, hence the least size. Unknown
        // chunks are passed over, and the format may come before or after the data.
        if (id == "fmt " && size >= 16) {
            w.format = little16(b, body);
            w.channels = little16(b, body + 2);
            w.rate = little32(b, body + 4);
            w.bits = little16(b, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            // Reads pairs of bytes as 16-bit samples whatever the format says; the test checks the
            // bit depth separately. An odd last byte is left out.
            for (size_t k = 0; k + 1 < size; k += 2)
                w.samples.push_back(static_cast<int16_t>(little16(b, body + k)));
            haveData = true;
        }
        // Chunk bodies are padded to an even length and the size does not count the padding: after
        // a size of 5 the walk moves on by 6.
        at = body + size + (size & 1);
    }
    w.valid = haveFormat && haveData;
    return w;
}

TEST(Assets, SoundsAreShortAudibleMonoPcmAt44100) {
    struct Case {
        const char* name;
        double minSeconds, maxSeconds;
    };
    const Case cases[] = {{"carta", 0.05, 0.4}, {"welldone", 0.2, 1.0}, {"gameover", 0.6, 2.0}};
    for (const Case& c : cases) {
        Wav w = readWav(kAssets / "sounds" / (std::string(c.name) + ".wav"));
        ASSERT_TRUE(w.valid) << c.name << " is missing or not a WAV file";
        EXPECT_EQ(w.format, 1) << c.name << " is not PCM";
        EXPECT_EQ(w.channels, 1) << c.name;
        EXPECT_EQ(w.rate, 44100u) << c.name;
        EXPECT_EQ(w.bits, 16) << c.name;
        // Samples divided by the rate is the duration only for one channel at 44100, which the
        // checks above demand. For example, 22050 samples last half a second.
        double seconds = double(w.samples.size()) / 44100;
        EXPECT_GE(seconds, c.minSeconds) << c.name;
        EXPECT_LE(seconds, c.maxSeconds) << c.name;
        int peak = 0;
        // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
        for (int16_t s : w.samples) peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 8000) << c.name << " is nearly silent";
        // A peak of 32767 or 32768 means that a sample sits at the end of the 16-bit range.
        EXPECT_LT(peak, 32767) << c.name << " clips";
    }
}

}  // namespace
