// The crash data: the deceleration figures read off a trace, a body braked
// to a stop over a known distance, a sedan driven into the crash wall at
// rising speeds, and the history of runs kept in the preferences store.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "round/CrashDataRecorder.h"
#include "round/CrashPulse.h"
#include "round/CrashReportHistory.h"
#include "tests/support/GameWorldTest.h"

namespace {

// Three groups of tests share this file. The first feeds velocity samples straight into a pulse
// and compares its figures with hand arithmetic, with no world running. The second lets a recorder
// watch a simulated body, braked by a component here or driven into a wall in a loaded scene, and
// checks the report measured afterwards. The last writes and reads run histories under per-scene
// preference keys.
constexpr float kG = CrashPulse::kG;

// A trace at `step` seconds a sample of a body at `speed` m/s slowed by
// `g` for `seconds`, with still samples before and after.
CrashPulse Square(float step, float speed, float g, float seconds) {
    CrashPulse pulse(step);
    glm::vec3 v(0.0f, 0.0f, speed);
    for (int i = 0; i < 10; ++i) pulse.Add(v);
    // Rounded, because the float quotient can land just under a whole number: 29.99 would truncate
    // to 29 samples and shorten the pulse.
    const int steps = static_cast<int>(std::lround(seconds / step));
    for (int i = 0; i < steps; ++i) {
        v.z -= g * kG * step;
        pulse.Add(v);
    }
    for (int i = 0; i < 10; ++i) pulse.Add(v);
    return pulse;
}

struct PulseCase {
    const char* what;
    float g;
    float seconds;
    float hic;  // (duration within 15 ms) * g^2.5
};

TEST(CrashPulse, ReadsPeakClipDeltaVAndInjuryOffSquarePulses) {
    // The expected injury figures come to about 177 for the first case (0.010 * 17678), 265 for
    // the second and 27 for the third.
    const PulseCase cases[] = {
        {"50 g for 10 ms: the whole pulse is within the injury window", 50.0f, 0.010f, 0.010f * std::pow(50.0f, 2.5f)},
        {"50 g for 30 ms: the window takes its worst 15 ms", 50.0f, 0.030f, 0.015f * std::pow(50.0f, 2.5f)},
        {"20 g for 100 ms", 20.0f, 0.100f, 0.015f * std::pow(20.0f, 2.5f)},
    };
    for (const PulseCase& c : cases) {
        // 30 m/s outlasts every case: the largest loss, 20 g for 0.1 s, is about 19.6 m/s, so the
        // body never reverses.
        const CrashPulse p = Square(0.001f, 30.0f, c.g, c.seconds);
        EXPECT_NEAR(p.Peak(0, p.size()), c.g, c.g * 0.01f) << c.what;
        EXPECT_NEAR(p.Sustained(0.003f, 0, p.size()), c.g, c.g * 0.01f) << c.what;
        EXPECT_NEAR(p.DeltaV(0, p.size()), c.g * kG * c.seconds, 0.01f * c.g * kG * c.seconds) << c.what;
        // The power of 2.5 magnifies errors: a g reading 0.4% off already moves this figure by 1%.
        EXPECT_NEAR(p.InjuryCriterion(0.015f, 0, p.size()), c.hic, c.hic * 0.02f) << c.what;
    }
}

TEST(CrashPulse, AShortSpikeIsNotHeldForThreeMilliseconds) {
    // 100 g for 1 ms in a 10 g pulse: the peak sees it, the 3 ms clip averages it down.
    CrashPulse p(0.001f);
    glm::vec3 v(0.0f, 0.0f, 20.0f);
    p.Add(v);
    for (int i = 0; i < 40; ++i) {
        // The spike sits mid-pulse with 10 g samples on both sides, so any three-sample window
        // that holds it averages the same 40 g.
        v.z -= (i == 20 ? 100.0f : 10.0f) * kG * 0.001f;
        p.Add(v);
    }
    EXPECT_NEAR(p.Peak(0, p.size()), 100.0f, 1.0f);
    EXPECT_NEAR(p.Sustained(0.003f, 0, p.size()), 40.0f, 1.0f);  // (100 + 10 + 10) / 3
}

TEST(CrashPulse, TheThrowOutOfTheCarIsNoBlow) {
    CrashPulse p(0.02f);
    p.Add({0.0f, 0.0f, 10.0f});
    // Unflagged, this step would be a change of about 50.6 m/s in 0.02 s, some 258 g, and would
    // drown the real figures.
    p.Add({0.0f, 8.0f, 60.0f}, true);  // the game sets the dummy flying
    p.Add({0.0f, 7.8f, 60.0f});
    EXPECT_EQ(p.g(1), 0.0f);
    EXPECT_NEAR(p.g(2), 0.2f / 0.02f / kG, 1e-3f);
    // Only the 8.0 to 7.8 step counts; the flagged jump must stay out of the speed change as well
    // as out of the g reading.
    EXPECT_NEAR(p.DeltaV(0, p.size()), 0.2f, 1e-4f);
}

// Holds a decelerating force on the body's own rigid body until it stops: a
// constant deceleration of `g`.
class Brake : public engine::Component {
public:
    float g = 1.0f;
    void FixedUpdate() override {
        auto* body = GetComponent<engine::Rigidbody>();
        const glm::vec3 v = body->velocity();
        const float speed = glm::length(v);
        // A body at rest has no direction to brake against, and the division by speed below would
        // give NaN.
        if (speed <= 0.0f) return;
        // Capped at what stops the body within one step; a full-strength push on the last one
        // would throw it backwards. At 0.1 m/s and a 0.02 s step, for example, the cap is 5 m/s².
        const float stop = std::min(g * kG, speed / engine::Time::kFixedStep);
        // The unit vector against the motion, times mass, makes the deceleration the same for any
        // weight.
        body->AddForce(-v / speed * stop * body->mass);
    }
};

class CrashDataTest : public GameWorldTest {};

TEST_F(CrashDataTest, ABodyBrakedFrom50KmhOverTwoMetresReadsItsDeltaVAndG) {
    const float speed = 50.0f / 3.6f;
    const float distance = 2.0f;
    // From v² = 2ad: 13.89² / 4 is about 48.2 m/s².
    const float g = speed * speed / (2.0f * distance) / kG;  // 4.9 g
    engine::Object* sled = engine::Object::Create("Sled");
    sled->transform().SetPosition({0.0f, 5.0f, 0.0f});
    auto* body = sled->AddComponent<engine::Rigidbody>();
    body->mass = 1200.0f;
    body->useGravity = false;
    sled->AddComponent<engine::BoxCollider>()->size = {1.8f, 1.4f, 4.5f};
    engine::Object* recording = engine::Object::Create("CrashData");
    auto* recorder = recording->AddComponent<CrashDataRecorder>();
    recorder->car = sled;
    Simulate(0.5f);
    // This jump from rest to 13.9 m/s is not part of the crash: the peak expected below is the
    // brake's 4.9 g, so the recorder must not count the launch.
    body->SetVelocity({0.0f, 0.0f, speed});
    Simulate(0.5f);
    sled->AddComponent<Brake>()->g = g;
    // The stop itself takes 2d / v, about 0.29 s; the sled stands still for the rest.
    Simulate(1.0f);

    EXPECT_NEAR(sled->transform().position().z, speed * 0.5f + distance, distance * 0.1f);
    const CrashReport r = recorder->Measure();
    ASSERT_TRUE(r.measured);
    EXPECT_NEAR(r.impactSpeed, 50.0f, 5.0f);
    EXPECT_NEAR(r.carDeltaV, 50.0f, 5.0f);
    EXPECT_NEAR(r.chestPeak, g, g * 0.1f);
    EXPECT_NEAR(r.chestClip, g, g * 0.1f);
    // About 116 kJ, with a tenth either way.
    EXPECT_NEAR(r.energy, 0.5f * 1200.0f * speed * speed / 1000.0f, 0.1f * 0.5f * 1200.0f * speed * speed / 1000.0f);
}

TEST_F(CrashDataTest, AHarderWallCrashReportsMore) {
    const float speeds[] = {30.0f, 60.0f, 90.0f, 120.0f};  // km/h
    std::vector<CrashReport> reports;
    for (const float kmh : speeds) {
        // gtest calls SetUp once per test, so the loop calls it again for each speed, paired with
        // the Reset at its end, and no dent or recording carries over.
        SetUp();
        ASSERT_TRUE(LoadFile("WallRun", std::string(CRASHTEST_TEST_DATA) + "/WallRun.json"));
        Simulate(0.5f);
        auto* body = Find("/sedan")->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        body->SetVelocity({0.0f, 0.0f, kmh / 3.6f});
        Simulate(3.0f);
        auto* recorder = Find("/CrashData")->GetComponent<CrashDataRecorder>();
        // The report is stored by value before the world is reset, since the recorder belongs to
        // that world.
        reports.push_back(recorder->Measure());
        ASSERT_TRUE(reports.back().measured) << kmh;
        // The bands for 90 and 120 km/h overlap (up to 103.5 and from 102), so the rising order is
        // checked separately below.
        EXPECT_NEAR(reports.back().impactSpeed, kmh, kmh * 0.15f) << kmh;
        engine::World::Get().Reset();
    }
    for (size_t i = 1; i < reports.size(); ++i) {
        const CrashReport& soft = reports[i - 1];
        const CrashReport& hard = reports[i];
        const std::string at = std::to_string(speeds[i - 1]) + " then " + std::to_string(speeds[i]) + " km/h";
        EXPECT_GT(hard.impactSpeed, soft.impactSpeed) << at;
        EXPECT_GT(hard.carDeltaV, soft.carDeltaV) << at;
        EXPECT_GT(hard.chestPeak, soft.chestPeak) << at;
        EXPECT_GT(hard.energy, soft.energy) << at;
        // Equal depth passes here, unlike the strict comparisons above.
        EXPECT_GE(hard.deepestDent(), soft.deepestDent()) << at;
    }
    EXPECT_EQ(reports.back().deepestZone(), CrashReport::kFront);
    EXPECT_GT(reports.back().deepestDent(), 5.0f);
}

TEST_F(CrashDataTest, TheHistoryKeepsTheLastTwentyRunsAndFindsTheFastest) {
    for (int i = 1; i <= 25; ++i) {
        CrashReport r;
        r.measured = true;
        // Run 7 is the fastest and neither first nor last among those kept, so picking an end of
        // the list would not find it.
        r.impactSpeed = static_cast<float>(i == 7 ? 300 : i);
        r.partsOff = {"front bumper"};
        CrashReportHistory::Add("WallCrashTest", r);
    }
    const std::vector<CrashReport> runs = CrashReportHistory::Load("WallCrashTest");
    // Runs 1 to 5 have dropped out, leaving 6 to 25 oldest first, so run 7 is at index 1. An
    // assertion, because the lines below index into the list.
    ASSERT_EQ(runs.size(), CrashReportHistory::kRuns);
    EXPECT_EQ(runs.front().impactSpeed, 6.0f);
    EXPECT_EQ(runs.back().impactSpeed, 25.0f);
    EXPECT_EQ(runs[1].impactSpeed, 300.0f);
    EXPECT_EQ(runs.back().partsOff, std::vector<std::string>{"front bumper"});
    EXPECT_EQ(CrashReportHistory::Best(runs)->impactSpeed, 300.0f);
    EXPECT_TRUE(CrashReportHistory::Load("HeadOnCrashTest").empty());
}

TEST_F(CrashDataTest, ADamagedHistoryKeepsItsGoodRunsAndTakesNewOnes) {
    // In turn: text that does not parse, an object where a list belongs, a list of numbers instead
    // of runs, and a speed too large even for a double.
    const char* damaged[] = {"not json", "{\"measured\": true}", "[1, 2]",
                             "[{\"measured\": true, \"impactSpeed\": 1e999}]"};
    for (const char* value : damaged) {
        // Written under the history's own key, past Add, and replacing what the previous turn
        // stored.
        engine::PlayerPrefs::SetString(CrashReportHistory::Key("RampCrashTest"), value);
        EXPECT_TRUE(CrashReportHistory::Load("RampCrashTest").empty()) << value;
        CrashReport r;
        r.measured = true;
        r.impactSpeed = 99.0f;
        CrashReportHistory::Add("RampCrashTest", r);
        // Exactly one: the new run is stored and nothing of the damaged value comes back with it.
        ASSERT_EQ(CrashReportHistory::Load("RampCrashTest").size(), 1u) << value;
    }
}

}  // namespace
