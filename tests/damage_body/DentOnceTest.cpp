// The game's own car dents once per impact of its collision hook, however
// often it was hidden and shown before, and not at all with its body damage
// switched off.
#include <algorithm>
#include <functional>

#include <glm/geometric.hpp>

#include "../damage_dummy/DummyFixture.h"
#include "damage/CarControllerV3.h"
#include "damage/VehicleBodyDamage.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace {

class DentOnceTest : public DummyTest {
protected:
    // How far the body's deepest vertex moves at one 10 m/s hit on the nose
    // (a dent of 0.2 m at the contact, well inside the 0.5 m limit, so a
    // second dent would show), after `before` was done to the parked sedan.
    float DentOfOneHit(const std::function<void(engine::Object& car, VehicleBodyDamage& damage)>& before) {
        engine::World::Get().Reset();
        if (!Load("parked")) {
            ADD_FAILURE() << "the parked sedan did not load";
            return 0.0f;
        }
        Simulate(0.1f);
        engine::Object* car = Find("/sedan");
        auto* damage = car->GetComponent<VehicleBodyDamage>();
        auto* hook = car->GetComponent<CarControllerV3>();
        damage->maxVertexFracture = 0.0f;  // no roughness: equal dents are equal to the bit
        before(*car, *damage);
        Simulate(0.02f);
        engine::Mesh& body = *damage->meshes.front()->instanceMesh();
        const std::vector<glm::vec3> undented = body.positions();
        hook->m_sumImpactPosition = {0.0f, 0.6f, 2.3f};
        hook->m_sumImpactVelocity = {0.0f, 0.0f, -10.0f};
        hook->onImpact.Raise();
        float deepest = 0.0f;
        for (size_t i = 0; i < undented.size(); ++i) deepest = std::max(deepest, glm::distance(body.positions()[i], undented[i]));
        return deepest;
    }
};

TEST_F(DentOnceTest, OneImpactDentsOnceAfterAnyShowingAndHidingAndNeverWithBodyDamageOff) {
    auto hideAndShow = [](engine::Object& car) {
        car.SetActive(false);
        car.SetActive(true);
    };
    const float fresh = DentOfOneHit([](engine::Object&, VehicleBodyDamage&) {});
    ASSERT_GT(fresh, 0.15f);

    struct Case {
        const char* what;
        std::function<void(engine::Object&, VehicleBodyDamage&)> before;
        bool dents;
    };
    const Case cases[] = {
        {"hidden and shown once, as the test drive's car switch does",
         [&](engine::Object& car, VehicleBodyDamage&) { hideAndShow(car); }, true},
        {"hidden and shown three times", [&](engine::Object& car, VehicleBodyDamage&) {
             for (int i = 0; i < 3; ++i) hideAndShow(car);
         }, true},
        {"body damage switched off and on again", [](engine::Object&, VehicleBodyDamage& damage) {
             damage.SetEnabled(false);
             damage.SetEnabled(true);
         }, true},
        {"body damage switched off", [](engine::Object&, VehicleBodyDamage& damage) { damage.SetEnabled(false); },
         false},
        {"body damage switched off, then the car hidden and shown", [&](engine::Object& car, VehicleBodyDamage& damage) {
             damage.SetEnabled(false);
             hideAndShow(car);
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float dent = DentOfOneHit(c.before);
        if (c.dents) {
            EXPECT_FLOAT_EQ(dent, fresh) << "as deep as on a fresh car";
        } else {
            EXPECT_EQ(dent, 0.0f);
        }
    }
}

}  // namespace
