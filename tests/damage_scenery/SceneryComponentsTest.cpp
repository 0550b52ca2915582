// The small scenery components: collision sounds, blinking lamps, debris
// timers, the debris container and the positioning helpers.
#include "SceneryFixture.h"

#include <array>
#include <vector>

#include "damage/CollisionDebug.h"
#include "damage/FracturedPieces.h"
#include "damage/FracturesClear.h"
#include "damage/SelfDestructionByTimer.h"
#include "damage/SetFracturesPosition.h"
#include "damage/SetParentPosition.h"
#include "damage/SetTagToAllChildrens.h"
#include "damage/TriggerDisabler.h"
#include "damage/defaultAudio.h"
#include "damage/lightBlink.h"
#include "damage/lightBox.h"
#include "platform/fracture/PrefracturedGeometry.h"
#include "platform/scene/LoadContext.h"
#include "state/GameConstants.h"

namespace {

using engine::Object;

// A static block that sounds when hit, with sources named Sound0, Sound1...
defaultAudio* SoundingBlock(const std::vector<bool>& sources) {
    Object* block = Object::Create("Block");
    // Kept inactive while it is put together, so that defaultAudio wakes with its list already
    // filled.
    block->SetActive(false);
    block->transform().SetPosition({0.0f, 0.5f, 0.0f});
    block->AddComponent<engine::BoxCollider>()->size = glm::vec3(1.0f);
    auto* audio = block->AddComponent<defaultAudio>();
    for (size_t i = 0; i < sources.size(); ++i) {
        if (!sources[i]) {
            // A missing sound still takes up its place in the list, so the index in the error
            // message matches the one given here.
            audio->audioEffects.emplace_back(nullptr);
            continue;
        }
        Object* o = Object::Create("Sound" + std::to_string(i), &block->transform());
        auto* s = o->AddComponent<engine::AudioSource>();
        // Clip names count from 1 while the sources count from 0: Sound0 plays HitMetal1.
        s->clip = "HitMetal" + std::to_string(i + 1);
        // A source that played on waking would add a record of its own and upset the number of
        // sounds the tests count.
        s->playOnAwake = false;
        audio->audioEffects.emplace_back(s);
    }
    block->SetActive(true);
    return audio;
}

TEST_F(SceneryTest, SoundingPropPlaysOneOfItsSoundsAtHalfVolumeOnEveryCollision) {
    defaultAudio* block = SoundingBlock({true, true});
    // Checked before anything hits the block: the volume is set when the block wakes, not when a
    // sound is played.
    for (const auto& source : block->audioEffects) EXPECT_FLOAT_EQ(source->volume, 0.5f);
    Flyer(4.0f, -3.0f, 0.5f);
    Simulate(1.0f);
    // Moved 0.3 m to the side, as the first flyer is still in the scene.
    Flyer(4.0f, -3.0f, 0.5f)->transform().SetPosition({0.3f, 0.5f, -3.0f});
    Simulate(1.0f);

    // One record for each of the two flyers. Which of the two sounds is picked is random, so the
    // loop accepts either.
    ASSERT_EQ(engine::Audio::played().size(), 2u);
    for (const engine::PlayRecord& r : engine::Audio::played()) {
        EXPECT_TRUE(r.name == "HitMetal1" || r.name == "HitMetal2") << r.name;
        EXPECT_FLOAT_EQ(r.volume, 0.5f);
    }
    // index keeps the last choice, so it must point at the clip that was played last.
    EXPECT_EQ(block->audioEffects[static_cast<size_t>(block->index)]->clip, engine::Audio::played().back().name);
    EXPECT_TRUE(engine::Log::Contains("Block [defaultAudio].playAudio()"));
}

TEST_F(SceneryTest, SoundingPropWithoutItsSoundReportsAnErrorAndTheGameGoesOn) {
    struct Case {
        const char* what;
        std::vector<bool> sources;
        const char* error;
    };
    const Case cases[] = {
        {"no sounds", {}, "Please add Audio Source or refer to manual for ... audioEffects of Block is empty"},
        {"a missing sound", {false}, "Please add Audio Source or refer to manual for ... audioEffects[0] of Block is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        SoundingBlock(c.sources);
        engine::Rigidbody* flyer = Flyer(4.0f);
        Simulate(1.0f);
        EXPECT_TRUE(engine::Log::Contains(c.error));
        // The block's middle is at z = 0, so a flyer that is still on the negative side was held
        // up by it. The error must not stop the collision itself from working.
        EXPECT_LT(flyer->transform().position().z, 0.0f) << "the block still stops what hits it";
        EXPECT_TRUE(engine::Audio::played().empty());
    }
}

TEST_F(SceneryTest, BlinkingLampsTogetherOrTakingTurns) {
    struct Case {
        bool alternate;
        std::array<bool, 3> first, second;  // lamps on in each phase
    };
    const Case cases[] = {
        {false, {true, true, true}, {false, false, false}},
        {true, {true, false, true}, {false, true, false}},  // lamps 0 and 2, then lamp 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alternate ? "alternate" : "together");
        SetUp();
        Object* lamp = Object::Create("Lamp");
        auto* blink = lamp->AddComponent<lightBlink>();
        // The settings and the bulbs are given before the first step is simulated, so the blinking
        // starts with all of them in place.
        blink->blinkTime = 0.5f;
        blink->alternateBlink = c.alternate;
        for (int i = 0; i < 3; ++i) blink->blinkLight.emplace_back(Object::Create("Bulb" + std::to_string(i)));
        auto lit = [&] {
            return std::array<bool, 3>{blink->blinkLight[0]->activeSelf(), blink->blinkLight[1]->activeSelf(),
                                       blink->blinkLight[2]->activeSelf()};
        };
        // Half a phase in. The samples then fall at 0.25, 0.75 and 1.25 s, each in the middle of a
        // phase of 0.5 s, so a step more or less at the switch does not matter.
        Simulate(0.25f);
        EXPECT_EQ(lit(), c.first);
        Simulate(0.5f);
        EXPECT_EQ(lit(), c.second);
        Simulate(0.5f);
        EXPECT_EQ(lit(), c.first) << "and again";
    }
}

TEST_F(SceneryTest, EachClearOfTheDebrisRemovesOneGroupTwoSecondsLater) {
    Object* debris = Object::Create("Debris");
    debris->AddComponent<FracturesClear>();
    // Instance is already set once the component has been added, before any step is simulated.
    ASSERT_EQ(FracturesClear::Instance.get(), debris->GetComponent<FracturesClear>());
    for (const char* name : {"Wall1 pieces", "Wall2 pieces", "Wall3 pieces"}) Object::Create(name, &debris->transform());

    // Both calls come before either removal is due, so the second must take the next group and not
    // the one the first has already claimed.
    FracturesClear::Instance->ClearFractures();
    FracturesClear::Instance->ClearFractures();
    int starts = 0;
    // The start is logged in the call itself; no step has been simulated yet.
    for (const std::string& line : engine::Log::Captured()) starts += line == "Clear start" ? 1 : 0;
    EXPECT_EQ(starts, 2);
    // Both removals are due at 2 s: at 1.9 s the three groups are still there, and at 2.1 s two of
    // them have gone.
    Simulate(1.9f);
    EXPECT_EQ(debris->transform().childCount(), 3u);
    Simulate(0.2f);
    ASSERT_EQ(debris->transform().childCount(), 1u) << "two calls, two groups";
    // Groups go in child order from the first, so the third is the one that stays.
    EXPECT_EQ(debris->transform().GetChild(0)->object().name, "Wall3 pieces");

    // The last group is destroyed by hand, so when this clear comes due there is nothing left for
    // it to take.
    Object::Destroy(&debris->transform().GetChild(0)->object());
    FracturesClear::Instance->ClearFractures();
    Simulate(2.5f);
    EXPECT_EQ(debris->transform().childCount(), 0u) << "an empty container is left as it is";
}

TEST_F(SceneryTest, DebrisRemovesItselfAfterItsTime) {
    struct Case {
        const char* what;
        float lifetime;  // game seconds
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*add)(Object&);
    };
    const Case cases[] = {
        {"fractured pieces", 1.0f, [](Object& o) { o.AddComponent<FracturedPieces>(); }},
        {"a timer at its default", 5.0f, [](Object& o) { o.AddComponent<SelfDestructionByTimer>(); }},
        {"a timer of three seconds",
         3.0f,
         [](Object& o) {
             // The object sleeps while the time is set, so the timer starts with three seconds and
             // not with its default of five.
             o.SetActive(false);
             o.AddComponent<SelfDestructionByTimer>()->AutoDestrTime = 3.0f;
             o.SetActive(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Object* piece = Object::Create("Piece");
        c.add(*piece);
        // Looks 0.1 s before and 0.1 s after the due time: a timer of three seconds must still be
        // there at 2.9 s and gone at 3.1 s.
        Simulate(c.lifetime - 0.1f);
        EXPECT_NE(Object::Find("/Piece"), nullptr);
        Simulate(0.2f);
        EXPECT_EQ(Object::Find("/Piece"), nullptr);
    }
}

TEST_F(SceneryTest, PiecesAndParentsTakeThePlaceOfTheObjectThatPlacesThem) {
    Object* wall = Prop("ConcreteWall", {0.0f, 0.0f, 0.0f});
    Object* whole = Find("/ConcreteWall/Wall");
    // The wall is given an unusual place and turn before the first step, so pieces left at the
    // origin or unturned would be noticed.
    whole->transform().SetLocalPosition({0.5f, 1.25f, 2.0f});
    whole->transform().SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    Simulate(0.02f);
    Object* pieces = whole->GetComponent<engine::PrefracturedGeometry>()->generatedPieces();
    ASSERT_NE(pieces, nullptr);
    // The pieces are a sibling of the whole wall under the same parent, which is why the two local
    // poses can be compared directly.
    EXPECT_EQ(pieces->transform().parent(), &wall->transform());
    EXPECT_NEAR(glm::distance(pieces->transform().localPosition(), glm::vec3(0.5f, 1.25f, 2.0f)), 0.0f, 1e-5f);
    // The dot product of two unit quaternions is 1 when they are the same rotation.
    EXPECT_NEAR(glm::dot(pieces->transform().localRotation(), whole->transform().localRotation()), 1.0f, 1e-5f);

    Object* parent = Object::Create("Parent");
    Object* child = Object::Create("Child", &parent->transform());
    child->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    child->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    // The child hands its local pose to its parent and then clears its own place.
    child->AddComponent<SetParentPosition>();
    Simulate(0.02f);
    EXPECT_NEAR(glm::distance(parent->transform().localPosition(), glm::vec3(1.0f, 2.0f, 3.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(parent->transform().localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(child->transform().localPosition(), glm::vec3(0.0f));
    // The parent now stands at (1, 2, 3), turned by 90 degrees. If the child had kept its own
    // offset as well, its z of 3 would be turned into x and it would stand at 1 + 3 = 4.
    EXPECT_NEAR(child->transform().position().x, 1.0f, 1e-5f) << "the child stands where it stood";
}

TEST_F(SceneryTest, EveryColliderOfTheTreeGetsTheTagInactiveOnesToo) {
    for (const char* tag : {"car", "wall"}) {
        SCOPED_TRACE(tag);
        SetUp();
        Object* car = Object::Create("Car");
        Object* body = Object::Create("Body", &car->transform());
        body->AddComponent<engine::BoxCollider>();
        Object* door = Object::Create("Door", &body->transform());
        // A switched-off door must be tagged too, so the search through the tree has to include
        // inactive objects.
        door->SetActive(false);
        door->AddComponent<engine::BoxCollider>();
        Object* lamp = Object::Create("Lamp", &car->transform());
        auto* tagger = car->AddComponent<SetTagToAllChildrens>();
        // For "car" the field is left alone, so that round checks the default tag and the other
        // one a tag that was set.
        if (std::string(tag) != "car") tagger->TagToSet = tag;
        Simulate(0.02f);
        EXPECT_EQ(body->tag, tag);
        EXPECT_EQ(door->tag, tag);
        EXPECT_EQ(lamp->tag, "Untagged") << "no collider, no tag";
    }
}

TEST_F(SceneryTest, TriggerSwitchesOffTheBodyThatEntersIt) {
    Object* gate = Object::Create("Gate");
    gate->transform().SetPosition({0.0f, 0.5f, 2.0f});
    gate->AddComponent<engine::BoxCollider>()->isTrigger = true;
    gate->AddComponent<TriggerDisabler>();
    engine::Rigidbody* flyer = Flyer(6.0f);
    // A second collider on the same body, half a metre ahead in the direction of flight, so it
    // meets the gate first. The component has to find the body from the collider that entered.
    Object* tail = Object::Create("Tail", &flyer->transform());
    tail->transform().SetLocalPosition({0.0f, 0.0f, 0.5f});
    tail->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.2f);
    Simulate(1.0f);
    EXPECT_FALSE(flyer->gameObject().activeSelf()) << "the body, not its tail";
    // activeSelf() gives the tail's own switch, which stays on although its parent has been
    // switched off.
    EXPECT_TRUE(tail->activeSelf());

}

TEST_F(SceneryTest, DebugLineNamesTheVector) {
    Object* o = Object::Create("Debug");
    o->AddComponent<CollisionDebug>()->PrintDebug("Impact", {0.0f, 1.5f, -12.0f});
    // The label and the vector are joined without a space or colon; a caller who wants one puts it
    // in the label.
    EXPECT_EQ(engine::Log::Captured().back(), "Impactvec3(0.000000, 1.500000, -12.000000)");
}

TEST_F(SceneryTest, TrafficLightLampsReadFromTheScene) {
    Object* red = Object::Create("Red");
    Object* green = Object::Create("Green");
    std::vector<std::string> errors;
    engine::LoadContext ctx(errors);
    std::vector<engine::Object*> roots{red, green};
    // Paths such as /Red are looked up among these roots.
    ctx.roots = &roots;
    lightBox box;
    engine::FieldCodec<lightBox>::Read(nlohmann::json::parse(R"({"redLight": "/Red", "greenLight": "/Green"})"), ctx, box);
    // Reading only notes the references; they are resolved here, so the lamps must not be checked
    // any earlier.
    ctx.RunDeferred();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(box.redLight.get(), red);
    EXPECT_EQ(box.greenLight.get(), green);
    // A lamp that the scene does not mention stays null and is no error.
    EXPECT_EQ(box.yellowLight.get(), nullptr);

    engine::FieldCodec<lightBox>::Read(nlohmann::json::parse(R"({"blueLight": "/Red"})"), ctx, box);
    // An unknown key is reported during the read itself, without waiting for the deferred lookups.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("unknown lamp; expected redLight, yellowLight or greenLight"), std::string::npos);
}

TEST_F(SceneryTest, WallsAndGlassBreakWithTheGamesFractureVolume) {
    // The volume is a static of the engine class, shared by everything that fractures, and must
    // already hold the game's value before a prop is made.
    EXPECT_FLOAT_EQ(engine::PrefracturedGeometry::soundVolume, GameConstants::FractureSoundVolume);
    Prop("GlassPane", {0.0f, 0.0f, 0.0f});
    Flyer(5.0f, -3.0f, 1.5f);
    Simulate(1.0f);
    // There must be a record before the next line takes the last one, since back() on an empty
    // list is undefined.
    ASSERT_EQ(Played("GlassBreak1"), 1);
    EXPECT_FLOAT_EQ(engine::Audio::played().back().volume, GameConstants::FractureSoundVolume);
    // The whole pane is switched off and not destroyed, so it can still be found; its pieces take
    // its place beside it under the same parent.
    EXPECT_FALSE(Find("/GlassPane/Glass")->activeSelf());
    EXPECT_EQ(Find("/GlassPane/Glass pieces")->transform().childCount(), 36u);
}

}  // namespace
