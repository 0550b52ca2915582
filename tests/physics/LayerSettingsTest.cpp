/*
 * Checks that layer pairs listed in the settings stop colliding in both orders, that malformed
 * entries are logged by index and skipped, and that without settings all 32 layers collide.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "platform/core/Settings.h"
#include "platform/physics/Physics.h"

namespace {

class LayerSettingsTest : public PhysicsTest {
protected:
    // Settings are global, so the pairs are emptied here before the next test, which expects none.
    void TearDown() override {
        engine::Settings::Set("/physics", nlohmann::json::object());
        PhysicsTest::TearDown();
    }
};

TEST_F(LayerSettingsTest, PairsFromTheSettingsAreIgnoredAndBadEntriesLogged) {
    engine::Settings::Set("/physics/ignoreLayerPairs", nlohmann::json::parse(R"([[8, 15], [3], [2, 40], "x", [31, 0]])"));
    struct Case {
        int a, b;
        bool ignored;
    };
    // Entries 0 and 4 are valid, so the bad ones between them must not stop the reading. Layers 2
    // and 3 appear in refused entries and keep colliding.
    const Case cases[] = {{8, 15, true}, {15, 8, true}, {31, 0, true}, {0, 31, true}, {8, 8, false}, {2, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " with " + std::to_string(c.b));
        EXPECT_EQ(engine::Physics::GetIgnoreLayerCollision(c.a, c.b), c.ignored);
    }
    EXPECT_TRUE(engine::Log::Contains("settings /physics/ignoreLayerPairs/1: expected two layer numbers from 0 to 31"));
    EXPECT_TRUE(engine::Log::Contains("settings /physics/ignoreLayerPairs/2: expected two layer numbers from 0 to 31"));
    EXPECT_TRUE(engine::Log::Contains("settings /physics/ignoreLayerPairs/3: expected two layer numbers from 0 to 31"));
}

TEST_F(LayerSettingsTest, AbsentSettingsLetEveryLayerCollide) {
    for (int a = 0; a < 32; ++a) {
        for (int b = 0; b < 32; ++b) ASSERT_FALSE(engine::Physics::GetIgnoreLayerCollision(a, b)) << a << " " << b;
    }
}

}  // namespace
