/*
 * Slides a canvas panel and a plain object along named paths and compares where they stand after a
 * known amount of simulated time. SetUp builds the JSON scene on the fresh world that UiTest
 * prepares. Each test starts a move with Tween::MoveAlongPath and then steps the world with
 * Frames, so an expected position is the path length times elapsed time over duration. The paths
 * hang under an inactive parent and are still found by their pathName.
 */
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Tween.h"
#include "tests/ui/UiTestScene.h"

namespace {

using engine::Object;
using engine::Tween;

// A panel off the left edge and the paths that bring it on and take it off.
const char* const kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchoredPosition": [-2000, 0], "sizeDelta": [600, 400]}]}]},
  {"name": "Paths", "active": false, "children": [
    {"name": "In", "components": [{"type": "TweenPath", "pathName": "Center_Trans", "points": [[-2000, 0, 0], [0, 0, 0]]}]},
    {"name": "Out", "components": [{"type": "TweenPath", "pathName": "Center_Trans_R", "points": [[0, 0, 0], [2000, 0, 0]]}]},
    {"name": "Bend", "components": [{"type": "TweenPath", "pathName": "Bend", "points": [[300, 0, 0], [300, 100, 0]]}]},
    {"name": "Empty", "components": [{"type": "TweenPath", "pathName": "Empty"}]}]},
  {"name": "Crate"}
]})";

class TweenTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Build(kScene);
        panel = Find("/Canvas/Panel");
    }
    glm::vec2 PanelAt() const { return panel->GetComponent<engine::RectTransform>()->anchoredPosition; }
    Object* panel = nullptr;
};

TEST_F(TweenTest, APanelSlidesAlongANamedPathInTheGivenTimeAtAnEvenPace) {
    ASSERT_TRUE(Tween::MoveAlongPath(*panel, "Center_Trans", 0.1f));
    // The path is 2000 units long and takes 0.1 s, so one frame of 0.025 s covers a quarter of it:
    // -2000 + 500 = -1500.
    Frames(1, 0.025f);
    EXPECT_NEAR(PanelAt().x, -1500, 0.01f);
    Frames(1, 0.025f);
    EXPECT_NEAR(PanelAt().x, -1000, 0.01f);
    EXPECT_TRUE(Tween::IsMoving(*panel));
    Frames(2, 0.025f);
    EXPECT_NEAR(PanelAt().x, 0, 0.01f);
    // These frames run past the end of the move: the panel must rest on the last point instead of
    // overshooting, and no longer count as moving.
    Frames(5, 0.025f);
    EXPECT_NEAR(PanelAt().x, 0, 0.01f);
    EXPECT_FALSE(Tween::IsMoving(*panel));
}

TEST_F(TweenTest, AMoveStartsWhereTheObjectIsAndCoversEveryLegAtOneSpeed) {
    // Starting at the origin makes the first leg 300 units; from the scene's -2000 it would be
    // 2300 and the sums below would not hold.
    panel->GetComponent<engine::RectTransform>()->anchoredPosition = {0, 0};
    // 300 units right, then 100 up: 400 units in 0.4 s.
    Tween::MoveAlongPath(*panel, "Bend", 0.4f);
    Frames(1, 0.1f);
    EXPECT_NEAR(PanelAt().x, 100, 0.01f);
    EXPECT_NEAR(PanelAt().y, 0, 0.01f);
    // Now 0.1 + 0.25 = 0.35 s have passed, which is 350 units: the whole first leg and 50 up the
    // second.
    Frames(2, 0.125f);
    EXPECT_NEAR(PanelAt().x, 300, 0.01f);
    EXPECT_NEAR(PanelAt().y, 50, 0.01f);
}

TEST_F(TweenTest, MovesRunOnGameTimeAndANewMoveReplacesTheOldOne) {
    Tween::MoveAlongPath(*panel, "Center_Trans", 0.1f);
    engine::Time::SetTimeScale(0.0f);
    // Ten frames are 0.25 s, more than the whole move lasts, yet at time scale 0 none of it
    // counts.
    Frames(10, 0.025f);
    EXPECT_NEAR(PanelAt().x, -2000, 0.01f);
    engine::Time::SetTimeScale(1.0f);
    Frames(2, 0.025f);
    EXPECT_NEAR(PanelAt().x, -1000, 0.01f);
    // Sent back off half way: it leaves from where it is.
    Tween::MoveAlongPath(*panel, "Center_Trans_R", 0.1f);
    Frames(1, 0.025f);
    // From -1000 through 0 to 2000 is 3000 units; a quarter of the time covers 750.
    EXPECT_NEAR(PanelAt().x, -250, 0.01f);
    Frames(10, 0.025f);
    EXPECT_NEAR(PanelAt().x, 2000, 0.01f);
}

TEST_F(TweenTest, AnObjectWithoutARectMovesItsLocalPosition) {
    Object* crate = Find("/Crate");
    Tween::MoveAlongPath(*crate, "Bend", 0.2f);
    // The crate has no RectTransform, so the move has to write the transform's local position.
    // Half a second is well past the 0.2 s duration, so it stands on the last point.
    Frames(10, 0.05f);
    EXPECT_NEAR(crate->transform().localPosition().x, 300, 1e-4f);
    EXPECT_NEAR(crate->transform().localPosition().y, 100, 1e-4f);
}

TEST_F(TweenTest, AMissingOrEmptyPathIsReportedAndMovesNothing) {
    EXPECT_FALSE(Tween::MoveAlongPath(*panel, "CustomTypes", 0.1f));
    EXPECT_TRUE(engine::Log::Contains("Tween: /Canvas/Panel cannot move: no path named 'CustomTypes'"));
    EXPECT_FALSE(Tween::MoveAlongPath(*panel, "Empty", 0.1f));
    EXPECT_TRUE(engine::Log::Contains("the path 'Empty' has no points"));
    Frames(5);
    EXPECT_NEAR(PanelAt().x, -2000, 0.01f);
}

}  // namespace
