// A car driven down a run through a cone, a fence and a concrete wall.
#include "SceneryFixture.h"

#include "damage/FracturesClear.h"
#include "platform/fracture/PrefracturedGeometry.h"
#include "platform/vehicle/CarController.h"

namespace {

TEST_F(SceneryTest, CarDrivesThroughAConeAFenceAndACrashWall) {
    ASSERT_TRUE(Load("PropRun"));
    Simulate(0.1f);
    engine::Object* car = Find("/Car");
    auto* wall = Find("/CrashWall/Wall")->GetComponent<engine::PrefracturedGeometry>();
    ASSERT_NE(wall, nullptr);
    engine::Input::SetControl("throttle", 1.0f);

    float speedAtWall = 0.0f;
    // Gives up after 1500 steps of 0.02 s, which is 30 seconds, in case the car gets stuck before
    // 75 m.
    for (int i = 0; i < 30 * 50 && car->transform().position().z < 75.0f; ++i) {
        Simulate(0.02f);
        // Updated only while the wall stands, so it ends up holding the speed from the last step
        // before the break, for the failure message below.
        if (!wall->broken()) speedAtWall = car->GetComponent<engine::CarController>()->speed;
    }
    engine::Input::ReleaseControl("throttle");

    EXPECT_GT(car->transform().position().z, 65.0f) << "the car ends up past the wall";
    EXPECT_FALSE(Find("/Cone")->GetComponent<engine::Rigidbody>()->isKinematic) << "the cone was knocked over";
    EXPECT_FALSE(Find("/Fence/PostLeft")->GetComponent<engine::Rigidbody>()->isKinematic) << "the fence came apart";
    EXPECT_TRUE(wall->broken()) << "at " << speedAtWall << " km/h";
    EXPECT_FALSE(wall->gameObject().activeSelf());
    engine::Object* debris = Find("/Debris");
    // Must hold before the first child is used on the next line. The pieces come as one group, so
    // clearing the container once is enough to remove them.
    ASSERT_EQ(debris->transform().childCount(), 1u);
    EXPECT_EQ(debris->transform().GetChild(0)->childCount(), 40u);
    EXPECT_EQ(Played("BrickBreak"), 1);
    EXPECT_TRUE(engine::Log::Contains("Fence [CollisionDestroy].playAudio()")) << "the cone broke before the fence";
    EXPECT_EQ(Played("WoodBreak"), 2) << "the fence knocks as the car enters it, then breaks with its own sound";

    FracturesClear::Instance->ClearFractures();
    // The group goes two seconds after the call, so 2.1 s is just past it.
    Simulate(2.1f);
    EXPECT_EQ(debris->transform().childCount(), 0u) << "the round clears the wall's pieces";
    // Together with the 2.1 s this is more than five seconds after the drive, so the cone's time
    // is up however late it was hit.
    Simulate(3.0f);
    EXPECT_FALSE(Find("/Cone")->activeSelf());
}

}  // namespace
