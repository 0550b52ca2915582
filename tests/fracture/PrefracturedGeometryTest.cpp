/*
 * Breaks walls that are cut into pieces beforehand and checks which blows break them, what speed
 * the ram keeps, where the pieces lie and what is heard. Wall() and Ram() set the scene; a wall
 * then breaks through a collision under Simulate or through a direct call to Break. Wall and
 * pieces trade places: one object goes inactive as the other goes active. Tests driven by a cases
 * table call SetUp again for each row, and sounds are read back from the list of plays in
 * engine::Audio.
 */
#include "FractureFixture.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/audio/SoundLibrary.h"
#include "platform/render/Camera.h"

namespace {

using engine::Object;
using engine::PrefracturedGeometry;

// Matches the whole name and counts every record still in the list, so a second break in one test
// needs ClearPlayed in between or both are counted.
int Played(const std::string& name) {
    return static_cast<int>(std::count_if(engine::Audio::played().begin(), engine::Audio::played().end(),
                                          [&](const engine::PlayRecord& r) { return r.name == name; }));
}

struct HitCase {
    const char* what;
    float speed;  // m/s of the ram
    bool breaks;
};

TEST_F(FractureTest, WallStandsUnderASoftHitAndBreaksIntoItsPiecesUnderAHardOne) {
    const HitCase cases[] = {
        {"a push at walking pace", 3.0f, false},
        {"just under the break speed", 7.0f, false},
        {"a crash at 54 km/h", 15.0f, true},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.what);
        // GoogleTest runs SetUp once per test, not per row, so the loop runs it again before it
        // builds the row's wall and ram.
        SetUp();
        PrefracturedGeometry* wall = Wall(24);
        Object* pieces = wall->generatedPieces();
        ASSERT_NE(pieces, nullptr);
        EXPECT_FALSE(pieces->activeSelf()) << "the pieces wait unseen";
        EXPECT_EQ(pieces->transform().childCount(), 24u);
        engine::Rigidbody* ram = Ram(c.speed);

        Simulate(1.5f);

        // The broken wall's object is switched off, not destroyed, so wall can still be asked
        // after the break.
        EXPECT_EQ(wall->broken(), c.breaks);
        EXPECT_EQ(wall->gameObject().activeSelf(), !c.breaks);
        EXPECT_EQ(pieces->activeSelf(), c.breaks);
        EXPECT_EQ(Played("BrickBreak"), c.breaks ? 1 : 0);
        if (c.breaks) {
            // The wall stands at z = 10: 10.5 is clear of its far side, and a ram that it stops
            // stays below 10.
            EXPECT_GT(ram->transform().position().z, 10.5f) << "the ram drives on through the wall";
            int moved = 0;
            for (engine::Transform* piece : pieces->transform().children()) {
                ASSERT_NE(piece->object().GetComponent<engine::Rigidbody>(), nullptr);
                EXPECT_GT(piece->position().y, -0.5f) << "no piece falls through the ground";
                moved += piece->position().z > 10.5f ? 1 : 0;
            }
            EXPECT_GT(moved, 3) << "pieces near the hit fly on with the ram";
        } else {
            EXPECT_LT(ram->transform().position().z, 10.0f) << "the wall stops the ram";
        }
    }
}

TEST_F(FractureTest, TheBlowBreaksItOnTheFirstTouchAndTheRamKeepsItsShareOfTheSpeed) {
    struct Case {
        const char* what;
        float speed;      // m/s of the ram
        bool continuous;  // swept, as cars are
        float y;          // m of the ram's centre above the ground; the wall is 2.5 m high
        float speedKept;
    };
    const Case cases[] = {
        {"a pane at 200 km/h takes a little", 55.6f, true, 0.8f, 0.95f},
        {"a brick wall at 54 km/h takes more", 15.0f, false, 0.8f, 0.7f},
        {"its top edge under the ram's middle turns nothing", 55.6f, true, 2.6f, 0.95f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        PrefracturedGeometry* wall = Wall(24);
        wall->speedKept = c.speedKept;
        engine::Rigidbody* ram = Ram(c.speed);
        ram->continuous = c.continuous;
        // Starts the ram two and a half steps of 0.02 s short of z = 9.2, so it gets there partway
        // through a step. At 15 m/s that is 0.75 m, from z = 8.45; at 55.6 m/s it is 2.78 m, from
        // z = 6.42.
        ram->transform().SetPosition({0.0f, c.y, 9.2f - 2.5f * c.speed * 0.02f});
        // Stops at the break, so the speed is read before later contacts can change it. A wall
        // that does not give way ends the loop after ten steps, 0.2 s.
        for (int i = 0; i < 10 && !wall->broken(); ++i) Simulate(0.02f);
        ASSERT_TRUE(wall->broken());
        // For the pane 0.95 * 55.6 = 52.8 m/s, give or take 1.1; for the bricks 0.7 * 15 = 10.5
        // m/s, give or take 0.3.
        EXPECT_NEAR(ram->velocity().z, c.speedKept * c.speed, 0.02f * c.speed);
        EXPECT_LT(glm::length(ram->angularVelocity()), 0.05f) << "the wall gave way without turning it";
    }
}

TEST_F(FractureTest, PiecesKeepTheWallsPlaceAndCountUnderTheirParent) {
    Object* debris = Object::Create("Debris");
    for (const auto& [pattern, count] : {std::pair{engine::FracturePattern::Bricks, 60},
                                        std::pair{engine::FracturePattern::Shards, 30}}) {
        SCOPED_TRACE(count);
        PrefracturedGeometry* wall = Wall(count, pattern, debris);
        Object* pieces = wall->generatedPieces();
        ASSERT_EQ(pieces->transform().childCount(), static_cast<size_t>(count));
        // No time is simulated after this, so the pieces are checked where they were cut, before
        // gravity moves them.
        wall->Break(wall->transform().position(), glm::vec3(0.0f));
        EXPECT_EQ(pieces->transform().parent(), &debris->transform());
        EXPECT_TRUE(pieces->activeInHierarchy());
        for (engine::Transform* piece : pieces->transform().children()) {
            const glm::vec3 p = piece->position();
            // The bounds are the wall's own box around (0, 1.25, 10): x from -2 to 2, y from 0 to
            // 2.5, z from 9.85 to 10.15.
            EXPECT_NEAR(p.x, 0.0f, 2.0f);
            EXPECT_NEAR(p.y, 1.25f, 1.25f);
            EXPECT_NEAR(p.z, 10.0f, 0.15f);
        }
        wall->Break(wall->transform().position(), glm::vec3(0.0f));
        EXPECT_EQ(Played("BrickBreak"), 1) << "a wall breaks once";
        // The next pattern expects a count of 1 again.
        engine::Audio::ClearPlayed();
    }
    EXPECT_EQ(debris->transform().childCount(), 2u) << "one child per broken wall";
}

TEST_F(FractureTest, FractureSoundPlaysAtTheSetVolumeFromAnObjectThatGoesWhenItEnds) {
    // soundVolume is static and outlives the test, so it is saved here and put back right after
    // Break, ahead of the ASSERT that could leave the test early.
    const float gameVolume = PrefracturedGeometry::soundVolume;
    PrefracturedGeometry::soundVolume = 0.25f;
    PrefracturedGeometry* wall = Wall(10);
    wall->GetComponent<engine::AudioSource>()->volume = 0.9f;
    wall->Break(wall->transform().position(), glm::vec3(0.0f));
    PrefracturedGeometry::soundVolume = gameVolume;

    ASSERT_EQ(Played("BrickBreak"), 1);
    EXPECT_FLOAT_EQ(engine::Audio::played().back().volume, 0.25f) << "the setting, not the wall's own volume";
    EXPECT_NE(Object::Find("/Wall fracture sound"), nullptr);
    Simulate(engine::SoundLibrary::Get("BrickBreak")->length() + 0.3f);
    EXPECT_EQ(Object::Find("/Wall fracture sound"), nullptr);
}

TEST_F(FractureTest, WallWithoutASoundBreaksQuietlyAndOneWithoutABoxHasNothingToBreak) {
    PrefracturedGeometry* quiet = Wall(8);
    Object::Destroy(quiet->GetComponent<engine::AudioSource>());
    Simulate(0.02f);
    quiet->Break(quiet->transform().position(), glm::vec3(0.0f));
    EXPECT_TRUE(quiet->broken());
    EXPECT_TRUE(engine::Audio::played().empty());

    Object* bare = Object::Create("Bare");
    auto* fracture = bare->AddComponent<PrefracturedGeometry>();
    // With no box to cut, the component logs it and holds no pieces; Break then leaves it unbroken
    // and its object active.
    EXPECT_EQ(fracture->generatedPieces(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("[PrefracturedGeometry] Bare: no BoxCollider to cut into pieces"));
    fracture->Break(glm::vec3(0.0f), glm::vec3(0.0f));
    EXPECT_FALSE(fracture->broken());
    EXPECT_TRUE(bare->activeSelf());
}

TEST_F(FractureTest, PieceThatFallsOffTheGroundIsDoneWithOutOfSightAndTheRestStayWhereTheyLie) {
    struct Case {
        const char* what;
        bool cameraBelow;  // a camera waits where the piece falls past
        bool doneWith;
    };
    const Case cases[] = {
        {"no one watches it fall", false, true},
        {"the camera sees it fall", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        PrefracturedGeometry* wall = Wall(12);
        wall->Break({0.0f, 1.0f, 10.0f}, {0.0f, 0.0f, 1.0f});
        Object* pieces = wall->generatedPieces();
        Object* flung = &pieces->transform().children().front()->object();
        // Far past the edge of the ground, where nothing stops its fall.
        flung->transform().SetPosition({100.0f, 1.0f, 10.0f});
        if (c.cameraBelow) {
            Object* eye = Object::Create("Eye");
            eye->transform().SetPosition({100.0f, -60.0f, 10.0f});
            eye->AddComponent<engine::Camera>();
        }

        Simulate(4.0f);  // about 78 m of free fall

        EXPECT_EQ(flung->activeSelf(), !c.doneWith);
        if (!c.doneWith) {
            // Free fall from y = 1 would end near -77 after 4 s; -48 leaves slack, yet a piece
            // that was frozen or caught on the way fails.
            EXPECT_LT(flung->transform().position().y, -48.0f) << "it falls on under physics";
        }
        for (engine::Transform* piece : pieces->transform().children()) {
            if (&piece->object() == flung) continue;
            EXPECT_TRUE(piece->object().activeSelf());
            EXPECT_GT(piece->position().y, 0.0f) << "pieces on the ground neither sink nor vanish";
        }
    }
}

}  // namespace
