// The featured-app panel's own rule, on its prefab: every third start of its
// scene past the first launch, until it is tapped once; and its picture when
// the download is late or never comes.
#include "ads/FeatureAppPanel.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Object.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneBuilder.h"
#include "state/GameData.h"
#include "tests/promotion/PromotionFixture.h"

namespace {

using engine::PlayerPrefs;

class FeatureAppPanelTest : public PromotionFixture {
protected:
    // One start of the panel's scene: the panel is made, starts, and is gone
    // again; whether it showed.
    static bool StartShows(bool tap = false) {
        engine::Object* panel = engine::SceneBuilder::Instantiate("ui/FeatureAppPanel");
        EXPECT_NE(panel, nullptr);
        Frames(1);
        const bool shown = panel->activeSelf() && Find("/FeatureApp/Content")->activeSelf();
        if (shown && tap) Click("/FeatureApp/Content/Card/Play");
        engine::Object::Destroy(panel);
        Frames(1);
        return shown;
    }
    // The starts that showed the panel, of the next count starts (1 for the first).
    static std::string ShowingStarts(int count, int tapAt = 0) {
        std::string shown;
        for (int start = 1; start <= count; ++start) {
            if (StartShows(start == tapAt)) shown += std::to_string(start) + " ";
        }
        return shown;
    }
};

TEST_F(FeatureAppPanelTest, ShowsOnEveryThirdStartPastTheFirstLaunchUntilTappedOnce) {
    struct Case {
        const char* what;
        int firstLaunch;
        int tapAt;  // the start whose panel is tapped; 0: none
        const char* shownAt;
        int counterAfter;
    };
    const Case cases[] = {
        {"on a first launch it never shows and its counter stays", 1, 0, "", -1},
        {"past the first launch: the third, sixth and ninth starts, one counted toward the next", 0, 0, "3 6 9 ", 1},
        {"tapped on the third start: never again", 0, 3, "3 ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartWorld();
        PlayerPrefs::SetInt("FirstLaunch", c.firstLaunch);
        EXPECT_EQ(ShowingStarts(10, c.tapAt), c.shownAt);
        EXPECT_EQ(PlayerPrefs::GetInt("FeatureAppCounter", -1), c.counterAfter);
        EXPECT_EQ(PlayerPrefs::GetInt("FeatureAppClicked", 0), c.tapAt ? 1 : 0);
        EXPECT_EQ(Events("FEATURING APP CLICKED"), c.tapAt ? 1 : 0);
    }
}

TEST_F(FeatureAppPanelTest, ADuePanelShowsAnEmptyFrameUntilItsPictureArrives) {
    Serve("/featured.png", Picture(6, 120));
    GameData* data = engine::Object::Create("GameData")->AddComponent<GameData>();
    PlayerPrefs::SetInt("FirstLaunch", 0);
    PlayerPrefs::SetInt("FeatureAppCounter", 2);
    engine::Object* panel = engine::SceneBuilder::Instantiate("ui/FeatureAppPanel");
    Frames(1);
    engine::UIImage* picture = Find("/FeatureApp/Content/Card/Picture")->GetComponent<engine::UIImage>();
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_EQ(picture->sprite, nullptr) << "nothing downloaded yet";

    data->SetFeatureAppConfig(server.Url("/featured.png"), "https://store.example/featured");
    ASSERT_TRUE(engine::FrameUntil([&] { return picture->sprite != nullptr; }));
    EXPECT_EQ(picture->sprite, data->GetFeatureAppSprite());
    EXPECT_EQ(picture->color, glm::vec4(1.0f)) << "the picture shows in its own colours";
}

}  // namespace
