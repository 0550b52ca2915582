// Which dummy model rides along: the choice scene's browsing, the menu's
// display and the model seated in the car.
#include "DummyFixture.h"
#include "camera/CameraSlide.h"
#include "damage/CarManeken.h"
#include "damage/CarManekenLoad.h"
#include "damage/Character.h"
#include "damage/EjectableManeken.h"
#include "damage/ManekenChoose.h"
#include "damage/ManekenLoader.h"
#include "platform/vehicle/CarController.h"

namespace {

using DummyChoiceTest = DummyTest;

// Calls the two browsing methods directly on a hand-made list of four models, so the index runs
// from 0 to 3 and both wraps can be reached in a single step.
TEST_F(DummyChoiceTest, BrowsingWrapsRoundAtBothEnds) {
    struct Case {
        int from;
        bool next;  // NextManeken, else PreviousManeken
        int to;
    };
    const Case cases[] = {
        {0, false, 3},  // before the first is the last
        {3, true, 0},   // after the last is the first
        {1, true, 2},
        {2, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.next ? " next" : " previous"));
        engine::World::Get().Reset();
        auto* camera = engine::Object::Create("Camera")->AddComponent<CameraSlide>();
        auto* choose = engine::Object::Create("Choice")->AddComponent<ManekenChoose>();
        for (int k = 0; k < 4; ++k) {
            engine::Object* model = engine::Object::Create("Model" + std::to_string(k));
            model->transform().SetPosition({0.0f, 0.0f, 10.0f * static_cast<float>(k)});
            choose->Manekens.emplace_back(model);
        }
        choose->CS = camera;
        // Starting from a set index keeps the cases independent of each other: from 3, one
        // NextManeken has to give 0, and from 0, one PreviousManeken has to give 3.
        choose->i = c.from;
        if (c.next) choose->NextManeken();
        else choose->PreviousManeken();
        EXPECT_EQ(choose->i, c.to);
        // The index and the camera target are checked together, since a wrap applied to one of
        // them alone would store a different model from the one on view.
        EXPECT_EQ(camera->endPos.get(), choose->Manekens[static_cast<size_t>(c.to)].get()) << "the camera slides to it";
        EXPECT_TRUE(camera->sliding);
    }
}

// The stored FirstLaunch value picks one of two places. A missing value has to count as a first
// launch, which is why the fresh install has a case of its own.
TEST_F(DummyChoiceTest, MenuDummyStandsAtTheFirstPlaceOnlyOnTheFirstLaunch) {
    struct Case {
        const char* what;
        int firstLaunch;  // -1: never written
        float x;          // where the dummy stands
    };
    const Case cases[] = {{"fresh install", -1, 1.0f}, {"first launch", 1, 1.0f}, {"later launches", 0, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Get().Reset();
        // Preferences outlive a world reset, so without this the fresh install case could find a
        // FirstLaunch left over from another test.
        engine::PlayerPrefs::DeleteAll();
        if (c.firstLaunch >= 0) engine::PlayerPrefs::SetInt("FirstLaunch", c.firstLaunch);
        engine::PlayerPrefs::SetInt("Maneken", 1);
        engine::Object* sp1 = engine::Object::Create("SP1");
        sp1->transform().SetPosition({1.0f, 0.0f, 4.0f});
        engine::Object* sp2 = engine::Object::Create("SP2");
        // The second place differs from the first in x and also by a 40 degree turn, so a loader
        // that copied the position but not the rotation would be caught.
        sp2->transform().SetPositionAndRotation({2.0f, 0.0f, 4.0f}, engine::Transform::EulerToQuat({0.0f, 40.0f, 0.0f}));
        engine::Object* display = engine::Object::Create("Display");
        auto* loader = display->AddComponent<ManekenLoader>();
        for (int k = 0; k < 3; ++k) {
            engine::Object* model = engine::Object::Create("Model" + std::to_string(k), &display->transform());
            // All models start hidden, so the active one at the end was switched on by the loader.
            // The references are wired before Simulate runs the first frame.
            model->SetActive(false);
            loader->Manekens.emplace_back(model);
        }
        loader->SP1 = sp1;
        loader->SP2 = sp2;
        Simulate(0.02f);
        EXPECT_FLOAT_EQ(display->transform().position().x, c.x);
        const glm::quat expected = c.x == 2.0f ? sp2->transform().rotation() : sp1->transform().rotation();
        // The dot product of two unit quaternions is 1 for equal rotations. Mixing up the two
        // places would give cos(20°), about 0.94, far outside the tolerance.
        EXPECT_NEAR(glm::dot(display->transform().rotation(), expected), 1.0f, 1e-5f);
        EXPECT_FALSE(loader->Manekens[0]->activeSelf());
        EXPECT_TRUE(loader->Manekens[1]->activeSelf()) << "the chosen model";
        EXPECT_FALSE(loader->Manekens[2]->activeSelf());
    }
}

TEST_F(DummyChoiceTest, CarSeatsAndThrowsOutTheChosenModel) {
    // The order matters: the position of a name in this list is the number stored as the
    // preference and the index the car uses.
    const char* models[] = {"classic", "hybrid", "child"};
    for (int chosen = 0; chosen < 3; ++chosen) {
        SCOPED_TRACE(models[chosen]);
        engine::World::Get().Reset();
        engine::PlayerPrefs::SetInt("Maneken", chosen);
        ASSERT_TRUE(Load("DummyWall"));
        Simulate(0.02f);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(Find(std::string("/Car/Dummy/") + models[k])->activeSelf(), k == chosen) << models[k];
        }
        engine::Object* car = Find("/Car");
        auto* thrower = car->GetComponent<EjectableManeken>();
        ASSERT_NE(thrower, nullptr);
        // Throws without a collision, so the test depends on the choice of model and not on how
        // the car is driven.
        thrower->EjectDriver();
        // A path with a single name matches a root object, so finding the ragdoll here also shows
        // that it has left the car.
        engine::Object* thrown = engine::Object::Find(std::string("/") + models[chosen]);
        ASSERT_NE(thrown, nullptr) << "the chosen model's ragdoll is loose in the scene";
        EXPECT_TRUE(thrown->activeInHierarchy());
        EXPECT_NE(thrown->GetComponent<Character>(), nullptr);
        EXPECT_FALSE(Find(std::string("/Car/Dummy/") + models[chosen])->activeSelf()) << "its seat is empty";
    }
}

TEST_F(DummyChoiceTest, AStoredModelTheCarDoesNotHaveLeavesItsDummyAsBuilt) {
    // The scene's car has three dummies with the indexes 0 to 2, so 3 is the first number out of
    // range. Such a number is logged and the active dummy is left alone.
    engine::PlayerPrefs::SetInt("Maneken", 3);
    ASSERT_TRUE(Load("DummyWall"));
    Simulate(0.02f);
    EXPECT_TRUE(engine::Log::Contains("[CarManekenLoad] no dummy model 3 of 3"));
    EXPECT_TRUE(Find("/Car/Dummy/classic")->activeSelf());
    EXPECT_NE(CarManeken::Of(*Find("/Car")), nullptr) << "the car still has its dummy";
}

}  // namespace
