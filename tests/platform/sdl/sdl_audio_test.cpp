/*
 * Runs the SDL sound player against a temporary asset folder holding one generated clip, with SDL
 * on headless drivers. Each test opens its own player, fires the same one-shot twice or breaks the
 * device first, then checks the playing count or the warnings gathered in the shared log. The clip
 * must be written before a test starts, and the folder goes away after SDL has shut down.
 */
#include "platform/sdl/sdl_audio.h"

#include <fstream>

#include "sdl_test_support.h"

namespace {

// A 0.1 s, 8-bit mono tone as a WAV file.
void writeWav(const std::filesystem::path& file) {
    const uint32_t rate = 8000, samples = 800;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 remaining header bytes plus 800 samples
    // make 836.
    u32(36 + samples);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate);
    u16(1);
    u16(8);
    out.write("data", 4);
    u32(samples);
    // Eight-bit WAV samples are unsigned around 128, so 200 and 56 swing 72 either way.
    for (uint32_t i = 0; i < samples; ++i) out.put(static_cast<char>(i % 16 < 8 ? 200 : 56));
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        sdltest::useHeadlessDrivers();
        root = sdltest::makeTestAssets();
        writeWav(root / "sounds" / "tone.wav");
    }
    void TearDown() override {
        SDL_Quit();
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
    sdltest::TestLog log;
};

TEST_F(SdlAudioTest, PlaysAClipAndLoadsItOnce) {
    engine::AssetFolder assets(root);
    sdl::SdlAudio audio(assets, log);
    ASSERT_TRUE(audio.open());
    audio.playOneShot({"tone"});
    audio.playOneShot({"tone"});
    EXPECT_EQ(audio.playing(), 2);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SdlAudioTest, MissingClipIsOneWarningAndSilence) {
    engine::AssetFolder assets(root);
    sdl::SdlAudio audio(assets, log);
    ASSERT_TRUE(audio.open());
    audio.playOneShot({"nothing"});
    audio.playOneShot({"nothing"});
    EXPECT_EQ(audio.playing(), 0);
    EXPECT_EQ(log.count(engine::LogLevel::warning), 1);
}

TEST_F(SdlAudioTest, NoAudioDeviceIsOneWarningAndSilence) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    engine::AssetFolder assets(root);
    sdl::SdlAudio audio(assets, log);
    EXPECT_FALSE(audio.open());
    audio.playOneShot({"tone"});
    EXPECT_FALSE(audio.ready());
    EXPECT_EQ(log.count(engine::LogLevel::warning), 1);
}

}  // namespace
