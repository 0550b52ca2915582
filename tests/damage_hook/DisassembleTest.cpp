// The eight loose parts of a real car prefab: which advance on a hit, the
// hinge, the fall, the ten seconds on the ground and the repair.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "../damage_dummy/DummyFixture.h"
#include "damage/CarControllerV3.h"
#include "damage/CarHealth.h"
#include "damage/DisassembleManager.h"
#include "damage/DisassemblePart.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"

namespace {

using engine::Object;
using State = DisassemblePart::State;

// Runs on the sedan of the "wall" scene. A part goes from assembled to sway to disassembled, and
// each test starts with the parts assembled and hinged; car and manager point into the current
// world and have to be fetched again after every reset.
class DisassembleTest : public DummyTest {
protected:
    void SetUp() override {
        DummyTest::SetUp();
        Fresh();
    }

    // The scene loaded afresh; the parts are not hinged until it has run a moment.
    void Load() {
        engine::World::Get().Reset();
        // Cleared before loading, so what the tests count or compare in the log begins with this
        // load.
        engine::Log::Clear();
        ASSERT_TRUE(DummyTest::Load("wall"));
        car = Find("/sedan")->GetComponent<CarControllerV3>();
        manager = car->GetComponent<DisassembleManager>();
        ASSERT_NE(manager, nullptr);
    }
    // Half a second is enough for the parts to get their hinges. A test that must change a part
    // before that calls Load() alone.
    void Fresh() {
        Load();
        Simulate(0.5f);
    }

    // Every part by its role's name in the manager.
    std::vector<std::pair<std::string, DisassemblePart*>> Parts() const {
        // The names match the fields of the manager, and the expected lists in the tests use the
        // same spelling.
        const auto& p = manager->parts;
        return {{"frontBamper", p.frontBamper}, {"backBamper", p.backBamper}, {"frontHood", p.frontHood},
                {"backHood", p.backHood},       {"leftDoor", p.leftDoor},     {"leftBackDoor", p.leftBackDoor},
                {"rightDoor", p.rightDoor},     {"rightBackDoor", p.rightBackDoor}};
    }

    // Counts the captured log lines that contain the fragment, not its occurrences within a line.
    int Lines(const std::string& fragment) const {
        const auto& lines = engine::Log::Captured();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(fragment) != std::string::npos;
        }));
    }

    CarControllerV3* car = nullptr;
    DisassembleManager* manager = nullptr;
};

TEST_F(DisassembleTest, AHitAdvancesThePartsOfTheSideItCameFrom) {
    struct Case {
        glm::vec3 vector;
        std::vector<std::string> loose;
    };
    // Negative z is the front, positive z the back, positive x the left and negative x the right.
    // A stronger hit adds the second part of the side. In the last case the sizes sum to 1.2, yet
    // the hood stays put although 1.0 from the front alone loosens it, so each axis is judged on
    // its own.
    const Case cases[] = {
        {{0, 0, -0.49f}, {}},
        {{0, 0, -0.7f}, {"frontBamper"}},
        {{0, 0, -1.0f}, {"frontBamper", "frontHood"}},
        {{0, 0, 0.4f}, {"backBamper"}},
        {{0, 0, 0.6f}, {"backBamper", "backHood"}},
        {{0.5f, 0, 0}, {"leftDoor"}},
        {{1.0f, 0, 0}, {"leftDoor", "leftBackDoor"}},
        {{-0.5f, 0, 0}, {"rightDoor"}},
        {{-1.0f, 0, 0}, {"rightDoor", "rightBackDoor"}},
        {{0.6f, 0, -0.6f}, {"leftDoor", "frontBamper"}},  // two sides at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.vector.x << " " << c.vector.z);
        // A second hit on a swaying part would break it off, so each case starts from a freshly
        // loaded car.
        Fresh();
        manager->DisassembleCar(c.vector, true);
        for (const auto& [role, part] : Parts()) {
            const bool loose = std::find(c.loose.begin(), c.loose.end(), role) != c.loose.end();
            EXPECT_EQ(part->currState, loose ? State::sway : State::assembled) << role;
        }
    }
    // Refers to the last case, because each load clears the log. The vector is written with one
    // decimal per axis.
    EXPECT_EQ(engine::Log::Captured().front(), "[DisassembleManager] Disassemble((0.6, 0.0, -0.6))");
}

TEST_F(DisassembleTest, ASwayingPartSwingsOnItsHingeWithinItsLimits) {
    DisassemblePart* bumper = manager->parts.frontBamper;
    ASSERT_NE(bumper->hj, nullptr) << "hinged shortly after the start";
    manager->DisassembleCar({0, 0, -0.7f}, true);
    EXPECT_EQ(Lines("[DisassemblePart] FrontBumper.Disassemble() currentState = sway"), 1);
    float widest = 0.0f;
    // Samples the angle over one second, since the part swings back and a single reading could
    // miss the widest point.
    for (int i = 0; i < 50; ++i) {
        Simulate(0.02f);
        widest = std::max(widest, bumper->hj->angle());
    }
    EXPECT_GT(widest, 10.0f) << "its own weight swings it down";
    EXPECT_LE(widest, bumper->MaxLimit + 5.0f) << "the limit gives a little as it bounces";
    EXPECT_EQ(bumper->transform().parent()->object().name, "Parts") << "still on the car";
}

TEST_F(DisassembleTest, ASecondHitBreaksTheHingeAndTheFallenPartLiesTenSecondsThenWaitsHiddenOnTheCar) {
    DisassemblePart* bumper = manager->parts.frontBamper;
    // The size 0.7 reaches the bumper but not the hood, so both hits step the same part: first to
    // sway, then off the car.
    manager->DisassembleCar({0, 0, -0.7f}, true);
    Simulate(0.2f);
    manager->DisassembleCar({0, 0, -0.7f}, true);
    EXPECT_EQ(bumper->currState, State::disassembled);
    EXPECT_EQ(Lines("[DisassemblePart] FrontBumper OnJointBreak()"), 1);
    EXPECT_EQ(bumper->transform().parent(), nullptr);
    EXPECT_EQ(bumper->gameObject().layer(), DisassemblePart::kLooseLayer);
    // One fallen part counts 2 and the hood still counts 0. Two swaying parts give the same 2, so
    // the stage alone does not tell these apart.
    EXPECT_EQ(manager->GetFrontStage(), 2);
    Simulate(1.0f);
    EXPECT_LT(bumper->transform().position().y, 0.5f) << "it fell to the ground";
    // Together with the second before it this makes 9.7 seconds since the fall; the next 0.4
    // brings it to 10.1, past the ten seconds.
    Simulate(8.7f);
    EXPECT_TRUE(bumper->gameObject().activeSelf()) << "still lying there";
    Simulate(0.4f);
    EXPECT_FALSE(bumper->gameObject().activeSelf());
    ASSERT_NE(bumper->transform().parent(), nullptr);
    EXPECT_EQ(bumper->transform().parent()->object().name, "Parts");
    EXPECT_EQ(bumper->transform().localPosition(), bumper->origPosition);
    EXPECT_EQ(bumper->currState, State::disassembled) << "until repaired";
}

TEST_F(DisassembleTest, StepsLogTheirStateAndAFallenPartGoesNoFurther) {
    DisassemblePart* hood = manager->parts.frontHood;
    // Asking for the last state directly still goes through sway, so the log shows the sway line,
    // the broken hinge and then the final line.
    hood->Disassemble(State::disassembled);
    const std::vector<std::string> expected = {"[DisassemblePart] FrontHood.Disassemble() currentState = sway",
                                               "[DisassemblePart] FrontHood OnJointBreak()",
                                               "[DisassemblePart] FrontHood.Disassemble() currentState = disassembled"};
    EXPECT_EQ(engine::Log::Captured(), expected);
    const glm::vec3 where = hood->transform().position();
    // Without an argument it asks for the next step; a fallen part has none, so it only logs its
    // state again.
    hood->Disassemble();
    EXPECT_EQ(Lines("currentState = disassembled"), 2) << "logged again";
    EXPECT_EQ(hood->currState, State::disassembled);
    hood->Disassemble(State::disassembled);
    EXPECT_EQ(Lines("currentState = disassembled"), 2) << "going where it is already is silent";
    hood->Disassemble(State::assembled);
    EXPECT_EQ(Lines("currentState = disassembled"), 3) << "no step back: only the line";
    EXPECT_EQ(hood->currState, State::disassembled);
    EXPECT_EQ(hood->transform().position(), where);
}

TEST_F(DisassembleTest, EachSideCountsItsPartsStages) {
    manager->DisassembleCar({0, 0, -1.0f}, true);
    EXPECT_EQ(manager->GetFrontStage(), 2) << "both front parts swaying";
    EXPECT_EQ(manager->GetBackStage(), 0);
    // A fallen door counts 2 and a swaying one 1, which makes 3 for the right side.
    manager->parts.rightDoor->Disassemble(State::disassembled);
    manager->parts.rightBackDoor->Disassemble(State::sway);
    EXPECT_EQ(manager->GetRightStage(), 3);
    manager->DisassembleEverything();
    for (int stage : {manager->GetFrontStage(), manager->GetBackStage(), manager->GetLeftStage(), manager->GetRightStage()}) {
        EXPECT_EQ(stage, 4);
    }
    // An unassigned part counts as 0, so a car with fewer parts can still have its sides added up.
    EXPECT_EQ(DisassembleManager::GetPartStage(nullptr), 0);
}

TEST_F(DisassembleTest, APartWithoutAHingeFallsAtTheFirstStep) {
    // Load() instead of Fresh(), because useJoint has to be cleared before the simulation gets to
    // creating the hinge.
    Load();
    manager->parts.backBamper->useJoint = false;
    Simulate(0.5f);
    DisassemblePart* bumper = manager->parts.backBamper;
    // With no hinge there is nothing to sway on, so a single hit of 0.5 takes the part straight to
    // the ground and gives it a rigid body.
    manager->DisassembleCar({0, 0, 0.5f}, true);
    EXPECT_EQ(bumper->currState, State::disassembled);
    EXPECT_EQ(bumper->transform().parent(), nullptr);
    ASSERT_NE(bumper->rb, nullptr);
    EXPECT_EQ(bumper->rb->mass, DisassemblePart::kMass);
    Simulate(10.1f);
    EXPECT_FALSE(bumper->gameObject().activeSelf());
}

TEST_F(DisassembleTest, ARepairPutsEveryPartBackOnTheCarWhereverItWas) {
    DisassemblePart* bumper = manager->parts.frontBamper;
    DisassemblePart* hood = manager->parts.frontHood;
    DisassemblePart* door = manager->parts.leftDoor;
    // Recorded before any damage, as the place the bumper has to return to.
    const glm::vec3 bumperPlace = bumper->transform().localPosition();
    bumper->Disassemble(State::disassembled);  // lying on the ground
    door->Disassemble(State::sway);             // swinging
    hood->Disassemble(State::disassembled);
    // Longer than the ten seconds on the ground, so the repair has to bring back hidden parts as
    // well as the door that is still hanging.
    Simulate(10.5f);                            // the hood is hidden by now
    car->repaired = false;
    // The request is a flag that the car picks up in its next step and clears, which is why one
    // step of 0.02 is run before checking.
    car->repairNow = true;                      // the car's repair request
    Simulate(0.02f);
    EXPECT_FALSE(car->repairNow);
    for (const auto& [role, part] : Parts()) {
        SCOPED_TRACE(role);
        EXPECT_EQ(part->currState, State::assembled);
        EXPECT_TRUE(part->gameObject().activeSelf());
        EXPECT_EQ(part->gameObject().layer(), DisassemblePart::kAttachedLayer);
        EXPECT_EQ(part->transform().parent()->object().name, "Parts");
        EXPECT_NE(part->hj, nullptr) << "hinged again";
    }
    // Driving off would leave the bumper behind or set it swinging if the new hinge were not held
    // firm; its place relative to the car may shift by less than 0.02.
    car->body()->SetVelocity({0.0f, 0.0f, -8.0f});
    Simulate(1.0f);
    EXPECT_LT(glm::distance(bumper->transform().localPosition(), bumperPlace), 0.02f) << "held rigid as the car drives off";
}

TEST_F(DisassembleTest, APartRepairedBeforeItsTenSecondsIsNotHiddenLater) {
    DisassemblePart* bumper = manager->parts.frontBamper;
    bumper->Disassemble(State::disassembled);
    Simulate(5.0f);
    manager->Repair();
    // 5 + 6 = 11 seconds after the fall, so the countdown begun before the repair would have
    // hidden the part by now had it not been dropped.
    Simulate(6.0f);
    EXPECT_TRUE(bumper->gameObject().activeSelf());
    EXPECT_EQ(bumper->currState, State::assembled);
}

TEST_F(DisassembleTest, SwayLetsEveryPartHangLooseThreeRealSecondsLater) {
    manager->Sway();
    // At 2.9 seconds nothing has moved yet; 0.2 more passes the three seconds.
    Simulate(2.9f);
    EXPECT_EQ(manager->GetFrontStage(), 0);
    Simulate(0.2f);
    for (const auto& [role, part] : Parts()) EXPECT_EQ(part->currState, State::sway) << role;
}

TEST_F(DisassembleTest, AfterThePartsTheHitCostsHitPointsAsScenerySaysOrAsTheFreeRideSays) {
    struct Case {
        const char* scene;
        bool withStatic;
        int hp;
    };
    // Scenery costs (0.5 + 1.0) x 10 = 15 and leaves 85. The flag makes a difference only in
    // "wall"; the other two scene names charge the full price without it.
    const Case cases[] = {
        {"wall", true, 85},       // (|-0.5| + |-1.0|) x 10
        {"wall", false, 98},      // anything that is not static scenery costs 2
        {"FREEMODE", false, 85},  // the free rides count every hit as scenery
        {"city", false, 85},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.withStatic ? " static" : " body"));
        engine::World::Get().Reset();
        // All the names load the same scene file, so the name is the only thing that can change
        // the cost.
        engine::SceneManager::Get().SetBuildList({{c.scene, std::string(CRASHTEST_TEST_DATA) + "/scenes/wall.json"}});
        ASSERT_TRUE(engine::SceneManager::Get().LoadScene(c.scene));
        Simulate(0.5f);
        // Only manager is fetched again here; car still refers to the one loaded in SetUp and is
        // not to be used in this loop.
        manager = Find("/sedan")->GetComponent<DisassembleManager>();
        manager->DisassembleCar({-0.5f, 0.0f, -1.0f}, c.withStatic);
        EXPECT_EQ(manager->GetComponent<CarHealth>()->CarHp(), c.hp);
        // The parts move the same way in every case, whatever the hit costs: 1.0 from the front
        // loosens both front parts and 0.5 from the right only the first door.
        EXPECT_EQ(manager->GetFrontStage(), 2);
        EXPECT_EQ(manager->GetRightStage(), 1);
    }
}

}  // namespace
