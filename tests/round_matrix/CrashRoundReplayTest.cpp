// A whole crash round replays bit for bit: the same scene, car, driving and
// seed played twice end with every body of the scene in the same place,
// turned the same way and moving the same, on the same frame.
#include <cstring>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "CrashRoundPlay.h"
#include "damage/CollisionDestroy.h"
#include "tests/support/TestReset.h"

namespace {

struct BodyState {
    std::string path;
    bool active = false;
    glm::vec3 position{0.0f}, velocity{0.0f}, spin{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    bool operator==(const BodyState& o) const {
        // Bit for bit: a difference in the last bit of a float is a different replay.
        return path == o.path && active == o.active && std::memcmp(&position, &o.position, sizeof position) == 0 &&
               std::memcmp(&velocity, &o.velocity, sizeof velocity) == 0 &&
               std::memcmp(&spin, &o.spin, sizeof spin) == 0 && std::memcmp(&rotation, &o.rotation, sizeof rotation) == 0;
    }
};

std::ostream& operator<<(std::ostream& out, const BodyState& b) {
    return out << b.path << " at " << b.position.x << " " << b.position.y << " " << b.position.z << " moving "
               << b.velocity.x << " " << b.velocity.y << " " << b.velocity.z;
}

class CrashRoundReplayTest : public CrashRoundPlay, public ::testing::WithParamInterface<CrashScene> {
protected:
    struct Ending {
        float seconds = 0.0f;
        std::vector<BodyState> bodies;
        std::string panel;
    };

    // The round with nitro from the start, the state of every body once the end panel is up. Each play
    // starts as the program does: the broken props' sound flag lasts the program's run, and once set it
    // draws a random sound at every entry of a prop's volume, which moves every later draw of the round.
    Ending PlayOnce() {
        TestReset::StartFresh();
        CollisionDestroy::playNow = false;
        const Outcome outcome = Play(GetParam().name, "sedan", 1, DrivingStyle::WithNitro, 11);
        EXPECT_TRUE(outcome.ended);
        Ending ending{outcome.seconds, {}, TextAt("/Canvas/EndPanel/Panel/Result")};
        for (engine::Rigidbody* body : engine::Object::FindObjectsOfType<engine::Rigidbody>(true)) {
            ending.bodies.push_back({body->gameObject().path(), body->gameObject().activeInHierarchy(),
                                     body->transform().position(), body->velocity(), body->angularVelocity(),
                                     body->transform().rotation()});
        }
        return ending;
    }
};

TEST_P(CrashRoundReplayTest, TheSameSeedEndsWithEveryBodyWhereItWas) {
    const Ending first = PlayOnce();
    const Ending second = PlayOnce();
    EXPECT_EQ(first.seconds, second.seconds) << "the end panel on the same frame";
    EXPECT_EQ(first.panel, second.panel);
    ASSERT_EQ(first.bodies.size(), second.bodies.size());
    ASSERT_FALSE(first.bodies.empty());
    for (size_t i = 0; i < first.bodies.size(); ++i) EXPECT_EQ(first.bodies[i], second.bodies[i]);
}

std::string SceneName(const ::testing::TestParamInfo<CrashScene>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Replays, CrashRoundReplayTest, ::testing::ValuesIn(kCrashScenes), SceneName);

}  // namespace
