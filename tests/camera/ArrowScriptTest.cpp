// The checkpoint mission of the drive out of the garage and the arrow that
// points at its current checkpoint.
#include <glm/geometric.hpp>

#include "CameraFixture.h"
#include "camera/ArrowScript.h"
#include "driving/CPController.h"
#include "driving/checkPointTrigger.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

namespace {

// Builds a mission of three checkpoints with its caption, caption background and menu camera. The
// tests drive it directly through StartCP and NextCP, or through physics by letting Enter drop a
// body into a checkpoint's trigger.
class ArrowScriptTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        caption = Place("Mission", {0, 0, 0})->AddComponent<engine::Text>();
        back = Place("MissionBack", {0, 0, 0});
        uiCamera = Place("UICam", {0, 0, 0});
        // Starts hidden so that its activation after the last checkpoint can be seen.
        uiCamera->SetActive(false);
        const glm::vec3 where[] = {{0, 0, 20}, {30, 0, 40}, {-10, 0, 80}};
        for (int i = 0; i < 3; ++i) {
            engine::Object* cp = Place("CP" + std::to_string(i), where[i]);
            auto* box = cp->AddComponent<engine::BoxCollider>();
            box->size = glm::vec3(6.0f);
            box->isTrigger = true;
            cp->AddComponent<checkPointTrigger>();
            // Each checkpoint waits inactive until the mission reaches it; StartCP shows the first
            // and NextCP swaps one for the next.
            cp->SetActive(false);
            checkpoints.push_back(cp);
        }
        // As in a scene: the fields are set before the mission wakes.
        engine::Object* holder = Place("CPController", {0, 0, 0});
        // Deactivated before the component is added, so that the mission wakes only at the end of
        // SetUp, with its fields filled in.
        holder->SetActive(false);
        mission = holder->AddComponent<CPController>();
        for (engine::Object* cp : checkpoints) mission->CheckPoints.push_back(cp);
        mission->missionText = caption;
        mission->MissionTextBack = back;
        mission->UICAM = uiCamera;
        holder->SetActive(true);
    }
    // A body of that tag dropped into a checkpoint's volume.
    void Enter(int checkpoint, const std::string& tag) {
        // Starts 10 units above the centre, clear of the trigger box, whose top is 3 above it. The
        // car therefore enters the volume by moving, instead of being created inside it.
        engine::Object* car = Place("Car", checkpoints[checkpoint]->transform().position() + glm::vec3(0, 10, 0));
        car->tag = tag;
        car->AddComponent<engine::BoxCollider>();
        car->AddComponent<engine::Rigidbody>()->SetVelocity({0, -20, 0});
        Frames(40);
        // The car is removed and a frame is run, so that it is gone before another Enter drops the
        // next one.
        engine::Object::Destroy(car);
        Frames(1);
    }
    static float AngleTo(const engine::Object& arrow, const engine::Object& target) {
        // The two positions must differ, since a zero vector has no direction to normalise.
        const glm::vec3 to = glm::normalize(target.transform().position() - arrow.transform().position());
        // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives
        // NaN; the clamp prevents that. The result is in degrees, 0 meaning straight at the
        // target.
        return glm::degrees(std::acos(std::clamp(glm::dot(arrow.transform().forward(), to), -1.0f, 1.0f)));
    }

    // Kept in mission order, so an index here matches the mission's CPCounter.
    std::vector<engine::Object*> checkpoints;
    CPController* mission = nullptr;
    engine::Text* caption = nullptr;
    engine::Object* back = nullptr;
    engine::Object* uiCamera = nullptr;
};

TEST_F(ArrowScriptTest, TheArrowHidesItselfAndThenPointsAtTheCurrentCheckpoint) {
    engine::Object* arrow = Place("Arrow", {0, 2, 0});
    arrow->AddComponent<ArrowScript>();
    EXPECT_FALSE(arrow->activeSelf()) << "hidden until the scene shows it";
    EXPECT_FALSE(back->activeSelf());

    mission->StartCP();
    EXPECT_TRUE(checkpoints[0]->activeSelf());
    EXPECT_TRUE(back->activeSelf());
    EXPECT_EQ(caption->text, "exit the garage");
    EXPECT_TRUE(engine::Log::Contains("CP0"));
    arrow->SetActive(true);
    // The arrow turns while frames run, so one is needed before its direction is measured.
    Frames(1);
    // The arrow stands 2 units above the checkpoint's level and 20 away, so it has to tilt down by
    // about 5.7 degrees; turning level towards it would miss the 0.5 degree limit.
    EXPECT_LT(AngleTo(*arrow, *checkpoints[0]), 0.5f);

    mission->NextCP();
    Frames(1);
    EXPECT_FALSE(checkpoints[0]->activeSelf());
    EXPECT_TRUE(checkpoints[1]->activeSelf());
    EXPECT_EQ(caption->text, "drive to the checkpoint");
    EXPECT_LT(AngleTo(*arrow, *checkpoints[1]), 0.5f);
}

TEST_F(ArrowScriptTest, OnlyThePlayersCarMovesTheMissionOnAndTheLastCheckpointOpensTheMenu) {
    mission->StartCP();
    // The untagged body does set off the trigger, as the log line shows, but the mission's counter
    // has to stay at 0.
    Enter(0, "Untagged");
    EXPECT_TRUE(engine::Log::Contains("TriggerBots")) << "the first checkpoint reacts to any body";
    EXPECT_EQ(mission->CPCounter, 0);
    Enter(0, "Player");
    EXPECT_EQ(mission->CPCounter, 1);
    Enter(1, "Player");
    EXPECT_EQ(mission->CPCounter, 2);
    EXPECT_FALSE(uiCamera->activeSelf());
    Enter(2, "Player");
    // There is no fourth checkpoint to move on to, so the counter stays at the last index and the
    // menu camera comes on instead.
    EXPECT_EQ(mission->CPCounter, 2);
    EXPECT_TRUE(uiCamera->activeSelf());
}

}  // namespace
