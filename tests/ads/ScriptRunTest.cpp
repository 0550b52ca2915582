#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the real program headless on the menu of tests/ads/data/assets (a
// banner script and a button that asks it for an interstitial) with a script.
class AdsScriptRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("crashtest-ads-script-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The exit code, and stdout and stderr together.
    std::pair<int, std::string> Run(const std::string& script) {
        const fs::path scriptPath = dir / "script.txt";
        std::ofstream(scriptPath) << script;
        const std::string command = std::string(CRASHTEST_BINARY) + " --headless --assets " + CRASHTEST_TEST_DATA +
                                    "/assets --prefs " + (dir / "prefs.db").string() + " --seed 7 --script " +
                                    scriptPath.string() + " 2>&1";
        std::string out;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return {-1, "popen failed"};
        std::array<char, 4096> buffer{};
        size_t n = 0;
        while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
        const int status = pclose(pipe);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
    }

    static int Count(const std::string& text, const std::string& part) {
        int count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
        return count;
    }

    fs::path dir;
};

TEST_F(AdsScriptRunTest, AScriptSeesTheBannerAndClosesTheInterstitialOverlay) {
    const auto [code, out] = Run(R"(until active /AdBanner/Strip 3
wait 0.2
click /Canvas/Interstitial
until text "Ad ends in" 1
click /AdOverlay/Close
until inactive /AdOverlay 1
)");
    EXPECT_EQ(code, 0) << out;
    EXPECT_EQ(Count(out, "[AdNetwork] showing interstitial \"script-interstitial\""), 1) << out;
}

TEST_F(AdsScriptRunTest, TheAdsCommandHoldsBackAndLetsGoTheInterstitials) {
    // Each click shows the interstitial if it has loaded and requests the next one.
    const auto [code, out] = Run(R"(ads notready
frames 1
click /Canvas/Interstitial
wait 1
click /Canvas/Interstitial
frames 2
expect inactive /AdOverlay
ads ready
click /Canvas/Interstitial
wait 0.7
click /Canvas/Interstitial
until active /AdOverlay/Close 1
)");
    EXPECT_EQ(code, 0) << out;
    EXPECT_EQ(Count(out, "[AdNetwork] showing interstitial"), 1) << out;
}

TEST_F(AdsScriptRunTest, AnUnknownModeStopsTheScriptAtItsLine) {
    const auto [code, out] = Run("frames 1\nads sometimes\n");
    EXPECT_NE(code, 0);
    EXPECT_NE(out.find("script.txt:2: usage: ads ready|notready|offline"), std::string::npos) << out;
}

}  // namespace
