// The rate-us prompts: the end-of-round panel that lets itself show only on
// every third finished test, the panels that never show again once the
// player has rated, the menu's first-launch checks and the rate button.
#include <gtest/gtest.h>

#include "ads/RateUsLevelEndCheck.h"
#include "ads/menuRateUsCheck.h"
#include "ads/rateUsButton.h"
#include "ads/rateUsCheck.h"
#include "ads/rateUsMenuCheck.h"
#include "platform/core/Application.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/Analytics.h"
#include "platform/services/WebLinks.h"

namespace {

class RateUsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetHeadless(true);  // addresses are only noted, never opened
    }
    void TearDown() override { engine::World::Get().Reset(); }

    // The crash tests' end-of-round panel, hidden until a round ends.
    static engine::Object* EndOfRoundPanel() {
        // The panel is deactivated before its components go on, so the first activation they see
        // is the one in FinishRound.
        engine::Object* panel = engine::Object::Create("RateUsPanel");
        panel->SetActive(false);
        panel->AddComponent<RateUsLevelEndCheck>();
        panel->AddComponent<rateUsCheck>();
        return panel;
    }
    // What a mode does at the end of a round: count it, then show its panel.
    static bool FinishRound(engine::Object* panel) {
        // The count has to rise before the panel is activated, because the decision to stay is
        // made from the count during activation.
        engine::PlayerPrefs::SetInt("SessionLevelsCompleted", engine::PlayerPrefs::GetInt("SessionLevelsCompleted", 0) + 1);
        panel->SetActive(true);
        // No frame runs between activation and this read, so a panel that hides itself must do so
        // within SetActive(true).
        const bool stays = panel->activeSelf();
        // Hidden again whatever the outcome, so that the next round activates it afresh.
        panel->SetActive(false);
        return stays;
    }
};

TEST_F(RateUsTest, TheEndOfRoundPanelStaysOnEveryThirdRound) {
    engine::Object* panel = EndOfRoundPanel();
    const bool expected[] = {false, false, true, false, false, true, false};
    for (size_t round = 0; round < std::size(expected); ++round) {
        EXPECT_EQ(FinishRound(panel), expected[round]) << "round " << round + 1;
    }
    // Seven rounds leave 1 because the count returns to 0 whenever the panel stays: 1, 2, 3 back
    // to 0, then 1, 2, 3 back to 0, then 1. The default of -1 would give away a missing key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SessionLevelsCompleted", -1), 1);
}

TEST_F(RateUsTest, TheMenuResetsTheCountSoThePanelComesThreeRoundsLater) {
    engine::Object* panel = EndOfRoundPanel();
    EXPECT_FALSE(FinishRound(panel));
    EXPECT_FALSE(FinishRound(panel));
    // Two rounds are already counted, so without this reset the next one would be the third and
    // the panel would stay.
    engine::PlayerPrefs::SetInt("SessionLevelsCompleted", 0);  // back in the main menu
    EXPECT_FALSE(FinishRound(panel));
    EXPECT_FALSE(FinishRound(panel));
    EXPECT_TRUE(FinishRound(panel));
}

TEST_F(RateUsTest, OnceRatedNoPanelShowsAgain) {
    engine::Object* panel = EndOfRoundPanel();
    engine::Object* button = engine::Object::Create("Rate");
    button->AddComponent<rateUsButton>()->RateUs();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("rateUsPressed", 0), 1);
    // Six rounds take in the third and the sixth, the two on which an unrated panel would stay.
    for (int round = 0; round < 6; ++round) EXPECT_FALSE(FinishRound(panel)) << round;
}

TEST_F(RateUsTest, TheRateButtonOpensTheGamesStorePage) {
    engine::Object* button = engine::Object::Create("Rate");
    rateUsButton* rate = button->AddComponent<rateUsButton>();
    // Both names become parts of the package identifier in the address below, where a space or an
    // apostrophe would break it.
    EXPECT_EQ(rate->compName.find(' '), std::string::npos);
    EXPECT_EQ(rate->appName.find_first_of(" '"), std::string::npos);
    rate->RateUs();
    // Fatal, because the next check reads element 0.
    ASSERT_EQ(engine::WebLinks::opened().size(), 1u);
    EXPECT_EQ(engine::WebLinks::opened()[0],
              "https://play.google.com/store/apps/details?id=com." + rate->compName + "." + rate->appName);
    ASSERT_FALSE(engine::Analytics::events().empty());
    EXPECT_EQ(engine::Analytics::events().back().name, "RATE US panel pressed");
}

TEST_F(RateUsTest, MenuElementsHideOnTheFirstLaunchOnly) {
    for (int firstLaunch : {1, 0}) {
        SCOPED_TRACE(firstLaunch);
        // The objects of the previous pass must go first, so that each pass looks only at
        // components started under its own FirstLaunch value.
        engine::World::Get().Reset();
        engine::PlayerPrefs::SetInt("FirstLaunch", firstLaunch);
        engine::Object* a = engine::Object::Create("RateUs");
        a->AddComponent<rateUsMenuCheck>();
        engine::Object* b = engine::Object::Create("Stars");
        b->AddComponent<menuRateUsCheck>();
        // These elements are judged after a frame has run, unlike the end-of-round panel, which
        // decides during activation.
        engine::World::Get().Frame(1.0f / 60.0f);
        EXPECT_EQ(a->activeSelf(), firstLaunch == 0);
        EXPECT_EQ(b->activeSelf(), firstLaunch == 0);
    }
}

}  // namespace
