#include <string>

#include "tests/support/ProgramRunTest.h"

namespace {

// Runs the real program headless on the menu of tests/ads/data/assets (a
// banner script and a button that asks it for an interstitial) with a script.
class AdsScriptRunTest : public ProgramRunTest {
protected:
    static int Count(const std::string& text, const std::string& part) {
        int count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
        return count;
    }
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
