// The crash replay: what it plays back is what the world was at every time it
// recorded, a saved file plays the same, the world ends as it was, and a
// damaged file is refused with a clear error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "round/ReplayRecorder.h"
#include "tests/support/GameWorldTest.h"

namespace {

// Every object of the world as it stands: local pose and shown state by path.
struct Seen {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool active = true;
    std::vector<glm::vec3> vertices;  // of a dented mesh
};
using WorldState = std::map<std::string, Seen>;

void Look(engine::Object& o, WorldState& out) {
    Seen& s = out[o.path()];
    s.position = o.transform().localPosition();
    s.rotation = o.transform().localRotation();
    s.active = o.activeSelf();
    if (auto* r = o.GetComponent<engine::MeshRenderer>(); r && r->mesh() && r->mesh() != r->sharedMesh) {
        s.vertices = r->mesh()->positions();
    }
    for (engine::Transform* child : o.transform().children()) Look(child->object(), out);
}

WorldState Now() {
    WorldState state;
    for (engine::Object* root : engine::World::Get().roots()) {
        if (!root->GetComponent<engine::Canvas>()) Look(*root, state);
    }
    return state;
}

// Looks at the world after the physics steps it is told, as the recorder does.
class Probe : public engine::Component {
public:
    std::vector<int> at;
    std::map<double, WorldState> seen;
    int steps = 0;
    void AfterPhysicsStep() override {
        ++steps;
        if (std::find(at.begin(), at.end(), steps) != at.end()) seen[engine::Time::time()] = Now();
    }
};

// How far apart two states are: the largest position and rotation gaps, and the paths that differ otherwise.
struct Gap {
    float position = 0.0f;
    float rotation = 0.0f;
    std::vector<std::string> differ;
};
Gap Compare(const WorldState& expected, const WorldState& actual) {
    Gap gap;
    for (const auto& [path, e] : expected) {
        const auto it = actual.find(path);
        if (it == actual.end()) {
            gap.differ.push_back(path + " missing");
            continue;
        }
        const Seen& a = it->second;
        gap.position = std::max(gap.position, glm::length(a.position - e.position));
        gap.rotation = std::max(gap.rotation, 1.0f - std::abs(glm::dot(a.rotation, e.rotation)));
        if (a.active != e.active) gap.differ.push_back(path + " shown");
        if (a.vertices != e.vertices) gap.differ.push_back(path + " dents");
    }
    return gap;
}

class CrashReplayTest : public GameWorldTest {
protected:
    // The sedan driven into the wall at 100 km/h, watched at a few steps.
    Probe* Crash() {
        EXPECT_TRUE(LoadFile("WallRun", std::string(CRASHTEST_TEST_DATA) + "/WallRun.json"));
        auto* probe = engine::Object::Create("Probe")->AddComponent<Probe>();
        probe->at = {10, 40, 49, 52, 56, 80, 150};
        Simulate(0.2f);
        Find("/sedan")->GetComponent<engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, 100.0f / 3.6f});
        Simulate(3.0f);
        return probe;
    }
    static CrashReplay& Recorded() { return ReplayRecorder::Instance->replay(); }
    static std::string TempFile(const std::string& name) {
        return (std::filesystem::temp_directory_path() / ("crashtest-" + std::to_string(::getpid()) + "-" + name)).string();
    }
};

TEST_F(CrashReplayTest, PlaysBackEveryObjectAsItWasAndLeavesTheWorldAsItIs) {
    Probe* probe = Crash();
    ASSERT_EQ(probe->seen.size(), probe->at.size());
    const WorldState end = Now();
    CrashReplay& replay = Recorded();
    replay.Hold();
    // Backwards and forwards, as a scrub bar goes.
    for (auto it = probe->seen.rbegin(); it != probe->seen.rend(); ++it) {
        replay.Apply(it->first);
        const Gap gap = Compare(it->second, Now());
        EXPECT_LT(gap.position, 1e-5f) << "at " << it->first;
        EXPECT_LT(gap.rotation, 1e-6f) << "at " << it->first;  // 16-bit quaternions
        EXPECT_TRUE(gap.differ.empty()) << "at " << it->first << ": " << gap.differ.front();
    }
    replay.Apply(probe->seen.begin()->first + 0.5 * engine::Time::kFixedStep);  // between two steps
    replay.Restore();
    const Gap back = Compare(end, Now());
    EXPECT_EQ(back.position, 0.0f);
    EXPECT_EQ(back.rotation, 0.0f);
    EXPECT_TRUE(back.differ.empty()) << back.differ.front();
    // The hit dented the car, and the replay saw it happen.
    EXPECT_NE(probe->seen.begin()->second.at("/sedan/Body").vertices, end.at("/sedan/Body").vertices);
}

// How many particles each particle system of the world has in flight, by path.
std::map<std::string, size_t> Particles() {
    std::map<std::string, size_t> live;
    for (engine::ParticleSystem* p : engine::Object::FindObjectsOfType<engine::ParticleSystem>(true)) {
        live[p->gameObject().path()] = p->particles().size();
    }
    return live;
}

size_t Total(const std::map<std::string, size_t>& live) {
    size_t n = 0;
    for (const auto& [path, count] : live) n += count;
    return n;
}

TEST_F(CrashReplayTest, TheHitsSparksAndDustFlyAgainAndTheLiveOnesComeBack) {
    Probe* probe = Crash();
    const double before = probe->seen.begin()->first;  // well before the hit
    CrashReplay& replay = Recorded();
    const auto live = Particles();
    replay.Hold();
    replay.Apply(before);
    replay.AdvanceParticles(replay.end(), before);
    EXPECT_EQ(Total(Particles()), 0u) << "back before the hit, nothing flies";
    // On to just after the hit in frames, as the player's replay goes.
    bool flew = false;
    for (double t = before; t < before + 1.2; t += 1.0 / 60.0) {
        replay.Apply(t + 1.0 / 60.0);
        replay.AdvanceParticles(t, t + 1.0 / 60.0);
        flew = flew || Total(Particles()) > 0;
    }
    EXPECT_TRUE(flew) << "the hit's bursts are emitted again";
    replay.Restore();
    EXPECT_EQ(Particles(), live) << "the particles in flight when the replay opened";
}

TEST_F(CrashReplayTest, ASavedReplayPlaysTheSameFromItsFileInAFreshScene) {
    Probe* probe = Crash();
    const std::map<double, WorldState> seen = probe->seen;
    const std::string file = TempFile("saved.crashreplay");
    ASSERT_EQ(Recorded().Save(file), "");
    const size_t tracks = Recorded().trackCount();

    // As `crashtest --replay` does: the scene loaded afresh, the file read and bound to it.
    engine::World::Get().Reset();
    SetUp();
    ASSERT_TRUE(LoadFile("WallRun", std::string(CRASHTEST_TEST_DATA) + "/WallRun.json"));
    Frames(1);
    std::string error;
    std::optional<CrashReplay> loaded = CrashReplay::Load(file, error);
    std::filesystem::remove(file);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->scene, "WallRun");
    EXPECT_EQ(loaded->trackCount(), tracks);
    // Only what the crash made on the spot (its dust) is not in a freshly loaded scene.
    const size_t missing = loaded->Bind();
    EXPECT_LT(missing, 10u);
    for (const auto& [time, state] : seen) {
        loaded->Apply(time);
        const Gap gap = Compare(state, Now());
        EXPECT_LT(gap.position, 1e-5f) << "at " << time;
        EXPECT_LT(gap.rotation, 1e-6f) << "at " << time;
        size_t absent = 0;
        for (const std::string& d : gap.differ) {
            if (d.ends_with(" missing")) ++absent;
            else ADD_FAILURE() << "at " << time << ": " << d;
        }
        EXPECT_LE(absent, missing) << "at " << time;
    }
}

TEST_F(CrashReplayTest, ADamagedFileIsRefusedWithItsReason) {
    Crash();
    const std::string file = TempFile("good.crashreplay");
    ASSERT_EQ(Recorded().Save(file), "");
    std::ifstream in(file, std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), {});
    in.close();
    std::filesystem::remove(file);
    ASSERT_GT(good.size(), 1000u);
    // A count made huge with the checksum put right: what a hand-made file may do.
    std::string huge = good;
    const size_t countAt = 4 + 4 + 4 + std::string("WallRun").size() + 8 + 4 + 4;  // the track count
    huge[countAt + 3] = '\x7f';
    uint32_t h = 2166136261u;
    for (size_t i = 0; i + 4 < huge.size(); ++i) h = (h ^ static_cast<unsigned char>(huge[i])) * 16777619u;
    std::memcpy(&huge[huge.size() - 4], &h, 4);
    std::string flipped = good;
    flipped[good.size() / 2] ^= 0x20;
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", "not a crash replay"},
        {"another kind of file", "\x89PNG\r\n\x1a\n" + good.substr(8), "not a crash replay"},
        {"cut in half", good.substr(0, good.size() / 2), "checksum"},
        {"one byte changed", flipped, "checksum"},
        {"a count past its end", huge, "cut short"},
    };
    for (const Case& c : cases) {
        const std::string path = TempFile("bad.crashreplay");
        std::ofstream(path, std::ios::binary) << c.bytes;
        std::string error;
        EXPECT_FALSE(CrashReplay::Load(path, error)) << c.what;
        EXPECT_NE(error.find(path), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        std::filesystem::remove(path);
    }
    std::string error;
    EXPECT_FALSE(CrashReplay::Load(TempFile("none.crashreplay"), error));
    EXPECT_NE(error.find("cannot be opened"), std::string::npos) << error;
}

}  // namespace
