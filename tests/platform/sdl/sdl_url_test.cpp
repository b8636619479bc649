/*
 * Checks that opening a web page depends on a launcher found through PATH, and that a failure is
 * both returned and logged. The test points PATH at an empty temporary folder, tries a page, then
 * adds a stub launcher and tries again with the same opener.
 */
#include <fstream>

#include "platform/sdl/sdl_url_opener.h"
#include "sdl_test_support.h"

namespace {

namespace fs = std::filesystem;

// PATH set to a folder of our own for the test's length.
class PathFolder {
public:
    PathFolder() {
        std::string templ = (fs::temp_directory_path() / "pairs_path_XXXXXX").string();
        folder_ = mkdtemp(templ.data());
        const char* old = std::getenv("PATH");
        old_ = old ? old : "";
        setenv("PATH", folder_.c_str(), 1);
    }
    ~PathFolder() {
        setenv("PATH", old_.c_str(), 1);
        fs::remove_all(folder_);
    }
    // A launcher that opens nothing and succeeds.
    void addLauncher() const {
        const fs::path file = folder_ / "xdg-open";
        std::ofstream(file) << "#!/bin/sh\nexit 0\n";
        // The temporary stream has closed by now, so the script is complete; it still needs the
        // execute bit to run.
        fs::permissions(file, fs::perms::owner_all);
    }

private:
    fs::path folder_;
    std::string old_;
};

TEST(SdlUrlOpenerTest, WithoutALauncherThePageIsNotOpenedAndTheCallerIsTold) {
    if (std::string_view(SDL_GetPlatform()) != "Linux") GTEST_SKIP() << "Linux only";
    sdltest::TestLog log;
    sdl::SdlUrlOpener urls(log);
    PathFolder path;
    EXPECT_FALSE(urls.open("https://pairs.example.org/terms.html"));
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.back().second.find("no xdg-open"), std::string::npos);
    path.addLauncher();
    EXPECT_TRUE(urls.open("https://pairs.example.org/terms.html"));
    // The launcher is in place by now, so its absence cannot explain this refusal.
    EXPECT_FALSE(urls.open("file:///etc/passwd")) << "only web addresses";
}

}  // namespace
