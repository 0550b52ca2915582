// The pause panel of a real crash round as a player reads it: its title clear
// of the buttons below, and every steering choice's label readable on its
// button, chosen (green) or not (white).
#include <cmath>

#include <glm/vec4.hpp>

#include "tests/round/HeadOnWallFixture.h"
#include "platform/render/Screen.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "round/ControlButtons.h"

namespace {

class PausePanelLookTest : public RoundTest {
protected:
    // The rectangle as laid out on the screen. The path must name an object with a RectTransform,
    // as the result is used unchecked.
    static engine::UIRect RectOf(const std::string& path) {
        return Find(path)->GetComponent<engine::RectTransform>()->screenRect();
    }
    // Brightness as the eye weighs it: the weights add up to 1, so white gives 1 and black 0, and
    // alpha plays no part. Pure green gives 0.7152, so on a green button a black label differs by
    // 0.72 and passes the 0.4 below, while a white one differs by only 0.28 and fails.
    static float Luminance(const glm::vec4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
};

TEST_F(PausePanelLookTest, TheTitleStandsClearOfResumeAndTheSteeringLabelsReadOnTheirButtons) {
    ASSERT_TRUE(LoadHeadOnWall());
    Seconds(1.5f);  // the briefing comes a second after the load
    Click("/Canvas/Briefing/Panel/StartButton");
    // The pause button has to be showing before it can be clicked, so the round runs for 3.5 s
    // after its start.
    Seconds(3.5f);
    Click("/Canvas/PauseButton");
    Frames(1);
    ASSERT_TRUE(Find("/Canvas/PausePanel")->activeInHierarchy());

    const engine::UIRect title = RectOf("/Canvas/PausePanel/Panel/Title");
    const engine::UIRect resume = RectOf("/Canvas/PausePanel/Panel/Resume");
    // Pixels: y grows downward, so the gap is from the title's bottom to the button's top.
    EXPECT_GE(resume.y - (title.y + title.height), 0.01f * engine::Screen::height()) << "PAUSED touches RESUME";

    auto* steering = Find("/Canvas/PausePanel/Panel/Steering")->GetComponent<ControlButtons>();
    // Each button is seen once as the chosen one and twice as another, which covers its label on
    // both colours.
    for (int chosen = 0; chosen < 3; ++chosen) {
        steering->ChangeControl(chosen);
        // The colours are read a frame after the change, as the player would see them.
        Frames(1);
        for (const char* button : {"Arrows", "Tilt", "Wheel"}) {
            SCOPED_TRACE(std::string(button) + " with choice " + std::to_string(chosen));
            const std::string path = std::string("/Canvas/PausePanel/Panel/Steering/") + button;
            const glm::vec4 back = Find(path)->GetComponent<engine::UIImage>()->color;
            const glm::vec4 label = Find(path + "/Label")->GetComponent<engine::Text>()->color;
            EXPECT_GT(std::abs(Luminance(back) - Luminance(label)), 0.4f);
        }
    }
    // The choice goes into the shared vehicle settings, so the wheel, left by the last turn of the
    // loop, is replaced by arrows.
    steering->ChangeControl(0);
}

TEST_F(PausePanelLookTest, EveryCrashTestsMissionLineStandsClearOfTheRoundButtons) {
    for (const char* scene : {"WallCrashTest", "ManyWallsCrashTest", "GlassWallCrashTest", "HeadOnCarCrashTest",
                              "RampCrashTest", "SideImpactCrashTest", "HeadOnCrashTest", "SideImpact2CarsCrashTest"}) {
        SCOPED_TRACE(scene);
        // The scenes use the same object paths, so the last scene is cleared away before the next
        // is loaded and searched.
        engine::World::Get().Reset();
        ASSERT_TRUE(LoadGameScene(scene));
        Seconds(1.5f);
        Click("/Canvas/Briefing/Panel/StartButton");
        Seconds(3.5f);
        ASSERT_TRUE(Find("/Canvas/MissionBack")->activeInHierarchy());
        const engine::UIRect mission = RectOf("/Canvas/MissionBack");
        for (const auto* button : Find("/Canvas/Controls/RoundButtons")->transform().children()) {
            // A hidden button covers nothing, so its place does not matter.
            if (!button->object().activeInHierarchy()) continue;
            const engine::UIRect overlap = mission.Intersect(RectOf("/Canvas/Controls/RoundButtons/" + button->object().name));
            // The test is on the area of the overlap: a button that only touches the edge of the
            // mission line shares no area and passes.
            EXPECT_EQ(overlap.width * overlap.height, 0.0f) << button->object().name << " lies under the mission line";
        }
    }
}

}  // namespace
