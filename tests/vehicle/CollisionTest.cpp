// What a car does when it hits something, and how the game takes that over.
#include <vector>

#include "VehicleFixture.h"
#include "platform/physics/Collision.h"
#include "platform/render/ParticleSystem.h"

namespace {

using engine::CarController;
using engine::Object;

// A car controller whose collisions the game's own hook handles: it only counts them.
class HookedCar : public CarController {
public:
    std::vector<float> wallHits;  // relative speed of each collision with the wall, m/s

protected:
    // The base handler is not called, so the default crash handling stays out of every collision
    // of this car. The name check drops contacts with other things before they are counted.
    void OnCarCollision(const engine::Collision& collision) override {
        if (collision.gameObject->name == "Wall") wallHits.push_back(glm::length(collision.relativeVelocity));
    }
};

class CollisionTest : public VehicleTest {
protected:
    // The box is 1 m thick and centred on z, so its near face lies half a metre closer: Wall(8)
    // has its face at 7.5, the value the tests compare with.
    static Object* Wall(float z) {
        Object* wall = Object::Create("Wall");
        wall->isStatic = true;
        wall->transform().SetPosition({0.0f, 1.0f, z});
        wall->AddComponent<engine::BoxCollider>()->size = {10.0f, 2.0f, 1.0f};
        return wall;
    }
};

TEST_F(CollisionTest, HardHitsSoundSparkAndRaiseDustWhileATouchDoesNot) {
    struct Case {
        const char* what;
        float kmh;
        bool crash;
    };
    const Case cases[] = {
        {"into the wall at 40 km/h", 40.0f, true},
        {"nudging it at 10 km/h, under the 5 m/s minimum", 10.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both resets matter to the second case: a crash line left in the log would end its wait
        // at once, and it expects to find no dust or debris object.
        engine::World::Get().Reset();
        engine::Log::Clear();
        Ground();
        Wall(8.0f);
        CarController* car = Car("sedan");
        ASSERT_NE(car, nullptr);
        Simulate(0.5f);
        // The cases are in km/h and the body takes m/s: 40 gives 11.1, well over the 5 m/s
        // minimum, and 10 gives 2.8, under it.
        car->body()->SetVelocity({0.0f, 0.0f, c.kmh / 3.6f});
        // A negative result means the sound never played, so the touch case runs the full 3 s
        // before its effects are checked.
        const float crashed = SimulateUntil(3.0f, [] { return engine::Log::Contains("crashSound.Play()"); });
        EXPECT_EQ(crashed > 0.0f, c.crash);
        const auto* sparks = car->contactSparks->GetComponent<engine::ParticleSystem>();
        if (c.crash) {
            ASSERT_FALSE(sparks->particles().empty());
            EXPECT_NEAR(car->contactSparks->transform().position().z, 7.5f, 0.3f) << "at the wall's face";
        } else {
            EXPECT_TRUE(sparks->particles().empty());
        }
        for (const char* burst : {"/ImpactDust", "/ImpactDebris"}) {
            SCOPED_TRACE(burst);
            const Object* made = Object::Find(burst);
            ASSERT_EQ(made != nullptr, c.crash) << "made at the first blow, never for a touch";
            // The assertion above has already matched made to the case, so a null here is the
            // touch, which has no burst to look at.
            if (!made) continue;
            EXPECT_NEAR(made->transform().position().z, 7.5f, 0.3f) << "at the wall's face";
            EXPECT_FALSE(made->GetComponent<engine::ParticleSystem>()->particles().empty());
        }
    }
}

TEST_F(CollisionTest, TheGamesHookTakesTheCollisionsOver) {
    Ground();
    Wall(8.0f);
    Object* o = Object::Create("HookedCar");
    o->transform().SetPosition({0.0f, 0.6f, 0.0f});
    o->AddComponent<engine::BoxCollider>()->size = {1.8f, 1.2f, 4.2f};
    o->AddComponent<engine::Rigidbody>()->mass = 1400.0f;
    HookedCar* car = o->AddComponent<HookedCar>();
    car->crashSounds.resize(1);  // the default handling would try to play it
    Simulate(0.2f);
    car->body()->SetVelocity({0.0f, 0.0f, 15.0f});
    // The car's front starts at 2.1 and the wall's face is at 7.5, so at 15 m/s the blow comes
    // after about 0.36 s, well within this second.
    Simulate(1.0f);
    // One blow must be reported once: staying in contact with the wall afterwards may not add more
    // entries.
    ASSERT_EQ(car->wallHits.size(), 1u);
    EXPECT_NEAR(car->wallHits[0], 15.0f, 1.5f);
    EXPECT_FALSE(engine::Log::Contains("crashSound.Play()")) << "the package's own handling stood aside";
}

}  // namespace
