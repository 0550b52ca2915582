// A crash round whose car misses the volume that should end it (the glass
// jump, the ramp's and the side impacts' impact volumes) still ends, the way
// an entry ends it: the car at rest, past the volume or fallen off the
// course for three game seconds counts as an entry.
#include <functional>
#include <string>

#include "JumpsFixture.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "round/CarContainer.h"
#include "round/MissedTrigger.h"

namespace {

class MissedTriggerTest : public JumpsTest {
protected:
    static engine::Object& Car() { return *CarContainer::Instance->currCar; }
    static void Place(const glm::vec3& at, const glm::vec3& velocity) {
        Car().transform().SetPosition(at);
        Car().GetComponent<engine::Rigidbody>()->SetVelocity(velocity);
    }
    // Start and the countdown: the car is free.
    static void StartRound() {
        Click("/Canvas/Briefing/Panel/StartButton");
        Seconds(3.5f);
    }
};

TEST_F(MissedTriggerTest, ACarThatCannotReachTheVolumeEndsTheRoundAsAnEntryWould) {
    struct Miss {
        const char* what;
        // Puts the car somewhere it cannot enter from, given the volume's middle.
        std::function<void(const glm::vec3&)> miss;
    };
    const Miss misses[] = {
        {"stopped short of it on the run-up",
         [](const glm::vec3&) {
             // Off at 29 km/h, then held by the handbrake.
             Place(Car().transform().position() + glm::vec3(0.0f, 0.0f, 30.0f), {0.0f, 0.0f, 8.0f});
             Frames(30);
             engine::Input::SetControl("handbrake", 1.0f);
             Car().GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, 0.0f});
         }},
        {"past it, beside the course",
         [](const glm::vec3& v) { Place({v.x + 25.0f, 0.3f, v.z + 10.0f}, {0.0f, 0.0f, 15.0f}); }},
        {"fallen off the course", [](const glm::vec3& v) { Place({v.x, -20.0f, v.z - 30.0f}, {0.0f, 0.0f, 0.0f}); }},
    };
    struct Round {
        const char* scene;
        const char* volume;
        float resultsAfter;  // real seconds from the entry to the results
    };
    const Round rounds[] = {
        {"GlassWallCrashTest", "/TrampolineTrigger", 12.5f},  // 5 game seconds at 0.4
        {"RampCrashTest", "/ImpactTrigger", 7.0f},
        {"SideImpactCrashTest", "/ImpactTrigger", 7.0f},
    };
    for (const Round& round : rounds) {
        for (const Miss& miss : misses) {
            SCOPED_TRACE(std::string(round.scene) + ", the car " + miss.what);
            TestReset::StartFresh();
            ASSERT_TRUE(Load(round.scene));
            StartRound();
            miss.miss(Find(round.volume)->transform().position());
            Seconds(MissedTrigger::kGiveUpSeconds - 0.5f);
            EXPECT_TRUE(Shown("/Canvas/Dashboard")) << "still driving before the car has given up";
            Seconds(1.0f);
            EXPECT_FALSE(Shown("/Canvas/Dashboard")) << "the round ends as the volume would end it";
            EXPECT_FALSE(Shown("/Canvas/EndPanel"));
            Seconds(round.resultsAfter + 0.5f);
            EXPECT_TRUE(Shown("/Canvas/EndPanel")) << "and brings its results";
        }
    }
}

TEST_F(MissedTriggerTest, ACarThatHasNotSetOffIsNotAtRest) {
    for (const char* scene : {"GlassWallCrashTest", "SideImpactCrashTest"}) {
        SCOPED_TRACE(scene);
        TestReset::StartFresh();
        ASSERT_TRUE(Load(scene));
        StartRound();
        Seconds(10.0f);  // the player looks round before setting off
        EXPECT_TRUE(Shown("/Canvas/Dashboard"));
        EXPECT_FALSE(Shown("/Canvas/EndPanel"));
    }
}

}  // namespace
