/*
 * Checks how settings text becomes a Config and how web addresses are built from the result.
 * Values enter one at a time through setConfigValue, as whole texts through applyConfigText, or
 * from disk through readConfigFile and applyConfigFile. The tests then compare the fields and the
 * warnings collected by a RecordingLog. The rule throughout is that bad input leaves the earlier
 * value in place and is reported once. The urlFor tests write the address straight into the field,
 * so they show that urlFor does its own checking.
 */
#include "app/config.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>
#include <string>
#include <vector>

namespace app {
namespace {

// Keeps warnings only and drops other levels, so a test can count them exactly. Each text is
// copied, as the view handed to write may not outlive the call.
struct RecordingLog final : engine::Log {
    std::vector<std::string> warnings;
    void write(engine::LogLevel level, std::string_view text) override {
        if (level == engine::LogLevel::warning) warnings.emplace_back(text);
    }
};

TEST(Config, FileLinesSetValuesAndSkipCommentsAndBlanks) {
    Config config;
    RecordingLog log;
    // The text mixes the forms a line may take: a carriage return before the newline, spaces
    // around key and value or none, a comment after spaces, and a last line without a newline. A
    // line is split at its first equals sign, so dataDir keeps the second one in saves/a=b.
    applyConfigText(config,
                    "# deployment\n"
                    "\n"
                    "rewardedGameId = 7654321\r\n"
                    "  bannerAdUnitId=ca-app-pub-1234567890123456/1111111111  \n"
                    "interstitialAdUnitId = pub-1234567890123456/2222222222\n"
                    "webSiteAddress = https://games.example.net/pairs\n"
                    "adFill = 0.25\n"
                    "videoSeconds = 2.5\n"
                    "windowWidth = 720\n"
                    "windowHeight = 1280\n"
                    "renderer = accelerated\n"
                    "dataDir = saves/a=b\n"
                    "   # an indented comment\n"
                    "windowWidth = 360",
                    "pairs.conf", log);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.warnings.empty()) << log.warnings.front();
    EXPECT_EQ(config.rewardedGameId, "7654321");
    EXPECT_EQ(config.bannerAdUnitId, "ca-app-pub-1234567890123456/1111111111");
    EXPECT_EQ(config.interstitialAdUnitId, "pub-1234567890123456/2222222222");
    EXPECT_EQ(config.webSiteAddress, "https://games.example.net/pairs");
    EXPECT_EQ(config.adFill, "0.25");
    EXPECT_FLOAT_EQ(config.videoSeconds, 2.5f);
    EXPECT_EQ(config.windowWidth, 360);  // the last line for a key wins
    EXPECT_EQ(config.windowHeight, 1280);
    EXPECT_EQ(config.renderer, "accelerated");
    EXPECT_EQ(config.dataDir, "saves/a=b");
}

TEST(Config, BadLinesWarnWithTheirPlaceAndKeepTheDefaults) {
    Config config;
    RecordingLog log;
    applyConfigText(config,
                    "colour = blue\n"
                    "windowWidth 720\n"
                    "windowHeight = big\n",
                    "pairs.conf", log);
    // Three bad lines give three warnings, so reading goes on after each of them. This one must be
    // fatal, because the checks below index the list.
    ASSERT_EQ(log.warnings.size(), 3u);
    EXPECT_EQ(log.warnings[0], "config: pairs.conf:1: unknown key 'colour'");
    EXPECT_EQ(log.warnings[1], "config: pairs.conf:2: expected 'key = value'");
    EXPECT_EQ(log.warnings[2],
              "config: pairs.conf:3: bad value 'big' for windowHeight, keeping 960");
    EXPECT_EQ(config.windowWidth, 540);
    EXPECT_EQ(config.windowHeight, 960);
}

TEST(Config, RefusesBadValuesForEveryKey) {
    struct Case {
        std::string_view key, value;
    };
    // Many entries sit just past a limit: six and eight digits where 7654321 passes, a publisher
    // number one digit short, a width of 99. Others look like numbers but must not count as such:
    // 1e3 for a whole number, and nan, which no plain comparison with a bound would catch.
    const Case cases[] = {
        {"rewardedGameId", "123456"},
        {"rewardedGameId", "12345678"},
        {"rewardedGameId", "12a4567"},
        {"bannerAdUnitId", "pub-000000000000000/0000000000"},
        {"bannerAdUnitId", "pub-0000000000000000-0000000000"},
        {"interstitialAdUnitId", "x:pub-0000000000000000/0000000000"},
        {"interstitialAdUnitId", ""},
        {"webSiteAddress", "http://pairs.example.org"},
        {"adFill", "sometimes"},
        {"adFill", "2"},
        {"videoSeconds", "0"},
        {"videoSeconds", "-1"},
        {"videoSeconds", "nan"},
        {"windowWidth", "99"},
        {"windowHeight", "1e3"},
        {"renderer", "opengl"},
        {"dataDir", "a\tb"},
        {"dataDir", ""},
    };
    for (const auto& c : cases) {
        // A new Config and log for each case keep one refusal from hiding in the next. The fields
        // are all compared, not just the one named by the key, so a bad value cannot end up in
        // another field either.
        Config config;
        RecordingLog log;
        EXPECT_FALSE(setConfigValue(config, c.key, c.value, "test", log)) << c.key << c.value;
        EXPECT_EQ(log.warnings.size(), 1u) << c.key << " " << c.value;
        const Config defaults;
        EXPECT_EQ(config.rewardedGameId, defaults.rewardedGameId);
        EXPECT_EQ(config.bannerAdUnitId, defaults.bannerAdUnitId);
        EXPECT_EQ(config.interstitialAdUnitId, defaults.interstitialAdUnitId);
        EXPECT_EQ(config.webSiteAddress, defaults.webSiteAddress);
        EXPECT_EQ(config.adFill, defaults.adFill);
        EXPECT_EQ(config.videoSeconds, defaults.videoSeconds);
        EXPECT_EQ(config.windowWidth, defaults.windowWidth);
        EXPECT_EQ(config.windowHeight, defaults.windowHeight);
        EXPECT_EQ(config.renderer, defaults.renderer);
        EXPECT_EQ(config.dataDir, defaults.dataDir);
    }
}

TEST(Config, ReadsAFileAndReportsOneThatIsMissing) {
    // The process number in the name keeps test runs going on at the same time from sharing the
    // file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("pairs_config_" + std::to_string(::getpid()) + ".conf");
    std::ofstream(file) << "adFill = never\n";
    Config config;
    RecordingLog log;
    EXPECT_TRUE(readConfigFile(config, file, log));
    EXPECT_EQ(config.adFill, "never");
    std::filesystem::remove(file);
    // A file that is not there returns false without a warning and leaves the value read before.
    // Whether its absence deserves a warning is settled in applyConfigFile.
    EXPECT_FALSE(readConfigFile(config, file, log));
    EXPECT_EQ(config.adFill, "never");
    EXPECT_TRUE(log.warnings.empty());
}

TEST(Config, AByteOrderMarkBeforeTheFirstKeyIsNotPartOfIt) {
    Config config;
    RecordingLog log;
    // The mark stands in a literal of its own because a hex escape takes in every hex digit that
    // follows: joined to adFill, the last one would swallow the a.
    applyConfigText(config,
                    "\xEF\xBB\xBF"
                    "adFill = never\nrenderer = accelerated\n",
                    "pairs.conf", log);
    EXPECT_TRUE(log.warnings.empty()) << log.warnings.front();
    EXPECT_EQ(config.adFill, "never");
    EXPECT_EQ(config.renderer, "accelerated");
}

TEST(Config, AnAddressInCapitalsIsKeptWithTheSchemeTheOpenerKnows) {
    Config config;
    RecordingLog log;
    EXPECT_TRUE(
        setConfigValue(config, "webSiteAddress", "HTTPS://Games.Example.net/Pairs", "t", log));
    // Only the scheme is put in small letters; host and path keep their capitals, as a server may
    // tell paths apart by case. The change is made when the value is set: urlFor leaves a scheme
    // in capitals as it finds it.
    EXPECT_EQ(config.webSiteAddress, "https://Games.Example.net/Pairs");
    EXPECT_EQ(urlFor(config, "/terms.html"), "https://Games.Example.net/Pairs/terms.html");
}

TEST(Config, AFileThatIsAFolderOrTooLargeIsOneWarningAndNoCrash) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("pairs_config_dir_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "pairs.conf");
    // A megabyte of # is one long comment without a newline. Its content would give no warning, so
    // the one expected below can only come from its size.
    std::ofstream(dir / "huge.conf") << std::string(1 << 20, '#');
    for (const auto& file : {dir / "pairs.conf", dir / "huge.conf", dir / "none.conf"}) {
        Config config;
        RecordingLog log;
        // With true the file was asked for, so even the missing none.conf earns a warning. With
        // false, further down, a missing file is silent.
        applyConfigFile(config, file, true, log);
        ASSERT_EQ(log.warnings.size(), 1u) << file;
        EXPECT_NE(log.warnings[0].find(file.string()), std::string::npos) << log.warnings[0];
        EXPECT_EQ(config.adFill, Config().adFill);
    }
    RecordingLog quiet;
    Config config;
    applyConfigFile(config, dir / "none.conf", false, quiet);
    EXPECT_TRUE(quiet.warnings.empty()) << "a data folder need not hold a configuration";
    // The same log as in the call above, which left it empty, so the one warning comes from this
    // call.
    applyConfigFile(config, dir / "pairs.conf", false, quiet);
    EXPECT_EQ(quiet.warnings.size(), 1u) << "but a folder in its place is worth a line";
    std::filesystem::remove_all(dir);
}

TEST(UrlFor, JoinsAnHttpsAddressWithAPath) {
    struct Case {
        std::string_view address, path, url;
    };
    // An address with a closing slash and a path with an opening one must give a single slash
    // between them. A port and a path of the address's own are kept, so /pairs plus /terms.html
    // becomes /pairs/terms.html.
    const Case cases[] = {
        {"https://pairs.example.org", "/terms.html", "https://pairs.example.org/terms.html"},
        {"https://pairs.example.org/", "/privacy_policy.html",
         "https://pairs.example.org/privacy_policy.html"},
        {"HTTPS://games.example.net:8443/pairs", "/terms.html",
         "HTTPS://games.example.net:8443/pairs/terms.html"},
    };
    for (const auto& c : cases) {
        Config config;
        config.webSiteAddress = c.address;
        EXPECT_EQ(urlFor(config, c.path), std::optional<std::string>(c.url)) << c.address;
    }
}

TEST(UrlFor, RefusesAnythingButAPlainHttpsAddress) {
    // Beyond other schemes and missing hosts, the list refuses parts that would change what an
    // added path means: after ?q=1 or #top, /terms.html would no longer be a path. A port must be
    // present after its colon and at most 65535.
    const std::string_view addresses[] = {
        "http://pairs.example.org",
        "javascript:alert(1)",
        "file:///etc/passwd",
        "https://",
        "https:///terms",
        "https://pairs example.org",
        "https://pairs.example.org/a b",
        "https://pairs.example.org\n",
        "https://pairs.example.org\r/x",
        "https://pairs.example.org/\"onload",
        "https://pairs.example.org/'x'",
        "https://user@pairs.example.org",
        "https://pairs.example.org?q=1",
        "https://pairs.example.org/#top",
        "https://pairs..org",
        "https://-pairs.org",
        "https://pairs.example.org:",
        "https://pairs.example.org:99999",
        "",
    };
    for (const auto address : addresses) {
        Config config;
        config.webSiteAddress = address;
        EXPECT_EQ(urlFor(config, "/terms.html"), std::nullopt) << address;
    }
    // Now the address is the default one and the path varies. It must start with a slash and, like
    // the address, hold no space, quote, newline or query.
    const Config config;
    for (const auto path : {"terms.html", "", "/a b", "/x\"", "/x\n", "/x?y"}) {
        EXPECT_EQ(urlFor(config, path), std::nullopt) << path;
    }
}

}  // namespace
}  // namespace app
