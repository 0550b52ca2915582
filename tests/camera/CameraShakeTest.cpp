// The cameras' shake on a hard hit of the followed car: a wall that stops it
// shakes the view for a moment, braking does not, and the camera always ends
// where it stood, its z untouched and the game's random source unused.
#include <algorithm>
#include <cmath>

#include "CameraFixture.h"
#include "camera/CameraShake.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/camera/DrivingCamera.h"

namespace {

using engine::Object;

class CameraShakeTest : public CameraTest {};

TEST_F(CameraShakeTest, AHardHitShakesTheCameraForAMomentAndLeavesItWhereItStood) {
    struct Case {
        const char* what;
        float speedAfter;  // m/s the car keeps of its 40 in one physics step
        bool shakes;
    };
    const Case cases[] = {
        {"a wall stops the car dead", 0.0f, true},
        {"a heavy blow takes 15 m/s off", 25.0f, true},
        {"the hardest braking takes 0.3 m/s a step", 39.7f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        engine::Random::Seed(11);
        Object* car = Place("Car", {0.0f, 0.5f, 0.0f});
        car->AddComponent<engine::BoxCollider>();
        auto* body = car->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        Place("DriveCamera", {0.0f, 3.0f, -8.0f})->AddComponent<engine::DrivingCamera>()->playerCar = car;
        const glm::vec3 stand{14.0f, 5.0f, 30.0f};
        Object* eye = Place("CrashCamera", stand);
        eye->AddComponent<CameraShake>();
        body->SetVelocity({0.0f, 0.0f, 40.0f});
        Frames(30);

        body->SetVelocity({0.0f, 0.0f, c.speedAfter});
        float widest = 0.0f;
        for (int frame = 0; frame < 20; ++frame) {
            Frames(1);
            const glm::vec3 at = eye->transform().position();
            EXPECT_EQ(at.z, stand.z) << "never along z, where the slide cameras arrive";
            widest = std::max(widest, std::hypot(at.x - stand.x, at.y - stand.y));
        }
        if (c.shakes) {
            EXPECT_GT(widest, 0.05f);
            EXPECT_LE(widest, 1.23f * CameraShake().amplitude) << "its two wobbles together";
        } else {
            EXPECT_EQ(widest, 0.0f);
        }
        Frames(60);
        EXPECT_EQ(eye->transform().position(), stand) << "back where it stood once the shake is over";

        const float drawn = engine::Random::Value();
        engine::Random::Seed(11);
        EXPECT_EQ(drawn, engine::Random::Value()) << "the shake draws nothing from the game's random source";
    }
}

TEST_F(CameraShakeTest, TheWobbleFadesOutWithinItsDuration) {
    const CameraShake shake;
    struct Case {
        const char* what;
        float since, strength;
        bool still;
        float reach;  // share of the amplitude it may reach at most, both wobbles together
    };
    const Case cases[] = {
        {"at once, full strength", 0.05f, 1.0f, true, 1.23f},
        {"near the end it is small, so it ends without a jump", shake.duration * 0.95f, 1.0f, true, 0.01f},
        {"over", shake.duration, 1.0f, false, 0.0f},
        {"before any hit", -1.0f, 1.0f, false, 0.0f},
        {"no strength", 0.05f, 0.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const glm::vec3 w = shake.WobbleAt(c.since, c.strength);
        EXPECT_EQ(w.z, 0.0f);
        EXPECT_LE(std::hypot(w.x, w.y), c.reach * shake.amplitude);
        EXPECT_EQ(w != glm::vec3(0.0f), c.still);
    }
}

}  // namespace
