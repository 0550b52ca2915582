// The glint on the loading bar runs in real time, also while the game's clock stands.
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "scenery/LoadingSweep.h"
#include "tests/support/GameWorldTest.h"

namespace {

using LoadingSweepTest = GameWorldTest;

TEST_F(LoadingSweepTest, TheGlintSweepsTheBarOverAndOverInRealTime) {
    engine::Object* glint = engine::Object::Create("Glint");
    glint->SetActive(false);
    auto* rect = glint->AddComponent<engine::RectTransform>();
    LoadingSweep* sweep = glint->AddComponent<LoadingSweep>();
    sweep->from = -500.0f;
    sweep->to = 500.0f;
    sweep->period = 1.0f;
    glint->SetActive(true);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, -500.0f) << "it starts at the bar's left end";
    engine::Time::SetTimeScale(0.0f);  // a load holds the game's clock
    Seconds(0.25f);
    EXPECT_NEAR(rect->anchoredPosition.x, -250.0f, 20.0f);
    Seconds(0.5f);
    EXPECT_NEAR(rect->anchoredPosition.x, 250.0f, 20.0f);
    Seconds(0.5f);
    EXPECT_NEAR(rect->anchoredPosition.x, -250.0f, 20.0f) << "round again from the left";
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace
