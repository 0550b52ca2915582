/*
 * Steps the world by hand and checks when coroutine sequences resume, and what ends them. A test
 * starts a sequence on the host component, calls World::Frame with a chosen step, then looks at
 * flags or step lists that the sequence writes through references. The clock, the time scale and
 * the world are global, so the fixture resets the world after each test, and tests that change the
 * scale on the way set it back to 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace {

using engine::Object;
using engine::Sequence;
using engine::Time;
using engine::World;

class Host : public engine::Component {};

class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = Object::Create("host")->AddComponent<Host>();
    }
    void TearDown() override { World::Get().Reset(); }

    // Runs frames of `step` real seconds until done() or the limit; returns the real time spent.
    static double RunUntil(const bool& done, float step = 0.01f, double limit = 60.0) {
        // The limit is counted in real time, which runs on even at time scale 0, so the loop ends
        // although `done` may never be set. With the defaults that is about 6,000 frames. `done`
        // has to be a reference, since the sequence changes it inside Frame.
        const double start = Time::realtimeSinceStartup();
        while (!done && Time::realtimeSinceStartup() - start < limit) World::Get().Frame(step);
        return Time::realtimeSinceStartup() - start;
    }

    Host* host = nullptr;
};

// The coroutine holds the reference across its wait, so the caller's flag must live until the
// sequence has finished or been stopped.
Sequence WaitGame(double seconds, bool& done) {
    co_await engine::WaitSeconds(seconds);
    done = true;
}

Sequence WaitReal(double seconds, bool& done) {
    co_await engine::WaitRealSeconds(seconds);
    done = true;
}

TEST_F(SequenceTest, GameTimeWaitStretchesWithTheTimeScale) {
    struct Case {
        const char* name;
        float scale;
        // The wait divided by the scale: 3 / 0.3 = 10 s and 3 / 2 = 1.5 s.
        double expectedReal;
    };
    const Case cases[] = {
        {"normal speed", 1.0f, 3.0},
        {"slow motion 0.3 takes ten seconds", 0.3f, 10.0},
        {"double speed", 2.0f, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::SetTimeScale(c.scale);
        bool done = false;
        host->StartSequence(WaitGame(3.0, done));
        const double real = RunUntil(done);
        EXPECT_TRUE(done);
        // The tolerance is two frames of 0.01 s, as a wait can only end on a frame.
        EXPECT_NEAR(real, c.expectedReal, 0.02);
    }
    Time::SetTimeScale(1.0f);
}

TEST_F(SequenceTest, PauseStopsGameWaitsButNotRealWaits) {
    Time::SetTimeScale(0.0f);
    bool gameDone = false;
    bool realDone = false;
    host->StartSequence(WaitGame(0.5, gameDone));
    host->StartSequence(WaitReal(0.5, realDone));
    // 120 frames are 1.2 s of real time, more than twice either wait.
    for (int i = 0; i < 120; ++i) World::Get().Frame(0.01f);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(gameDone);
    Time::SetTimeScale(1.0f);
    // The pause only held the game wait back; it finishes once game time runs again.
    RunUntil(gameDone);
    EXPECT_TRUE(gameDone);
}

TEST_F(SequenceTest, SequenceRunsAtOnceUpToItsFirstWait) {
    std::vector<std::string> steps;
    // The captures live in the lambda object and not in the coroutine's frame, so the lambda is a
    // named local that outlasts the sequence.
    auto seq = [&steps]() -> Sequence {
        steps.push_back("begin");
        co_await engine::NextFrame();
        steps.push_back("after frame");
    };
    host->StartSequence(seq());
    EXPECT_EQ(steps, std::vector<std::string>{"begin"});
    World::Get().Frame(0.01f);
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "after frame"}));
}

TEST_F(SequenceTest, NestedSequenceFinishesBeforeTheCallerGoesOn) {
    std::vector<std::string> steps;
    auto inner = [&steps]() -> Sequence {
        co_await engine::WaitSeconds(0.1);
        steps.push_back("inner");
    };
    auto outer = [&steps, &inner]() -> Sequence {
        co_await inner();
        steps.push_back("outer");
    };
    host->StartSequence(outer());
    // 0.3 s in all, enough for the inner wait of 0.1 s and for the caller to go on after it.
    for (int i = 0; i < 30; ++i) World::Get().Frame(0.01f);
    EXPECT_EQ(steps, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(SequenceTest, SequenceDiesWithItsComponentAndWhenStopped) {
    bool first = false;
    bool second = false;
    const auto h1 = host->StartSequence(WaitGame(0.2, first));
    host->StopSequence(h1);
    Object* other = Object::Create("doomed");
    other->AddComponent<Host>()->StartSequence(WaitGame(0.2, second));
    Object::Destroy(other);
    // `first` should stay false, so this runs the whole second, five times the 0.2 s that both
    // sequences would have needed.
    RunUntil(first, 0.01f, 1.0);
    EXPECT_FALSE(first) << "a stopped sequence never resumes";
    EXPECT_FALSE(second) << "a sequence ends with its component";
    EXPECT_EQ(World::Get().runningSequenceCount(), 0u);
}

TEST_F(SequenceTest, StopAllFromInsideASequenceEndsIt) {
    int resumed = 0;
    auto seq = [this, &resumed]() -> Sequence {
        co_await engine::NextFrame();
        ++resumed;
        // Called from within the sequence it ends: the body still reaches its next co_await, but
        // is not resumed from there, so the second increment never happens.
        host->StopAllSequences();
        co_await engine::NextFrame();
        ++resumed;
    };
    host->StartSequence(seq());
    for (int i = 0; i < 5; ++i) World::Get().Frame(0.01f);
    EXPECT_EQ(resumed, 1);
}

TEST_F(SequenceTest, PhysicsStepWaitsFollowTheFixedStep) {
    int steps = 0;
    bool stop = false;
    auto seq = [&]() -> Sequence {
        while (!stop) {
            co_await engine::NextPhysicsStep();
            ++steps;
        }
    };
    host->StartSequence(seq());
    // 0.2 s of game time is ten physics steps of 0.02 s, however the frames fall.
    for (int i = 0; i < 20; ++i) World::Get().Frame(0.01f);
    EXPECT_EQ(steps, 10);
    Time::SetTimeScale(0.0f);
    // Another 0.2 s of real time, which at scale 0 adds no game time and so no steps.
    for (int i = 0; i < 20; ++i) World::Get().Frame(0.01f);
    EXPECT_EQ(steps, 10) << "no physics steps while paused";
    Time::SetTimeScale(1.0f);
    stop = true;
}

TEST_F(SequenceTest, WaitUntilResumesTheFrameItsConditionHolds) {
    bool open = false;
    bool done = false;
    auto seq = [&]() -> Sequence {
        co_await engine::WaitUntil([&] { return open; });
        done = true;
    };
    host->StartSequence(seq());
    World::Get().Frame(0.01f);
    EXPECT_FALSE(done);
    // Changed between two frames, so the very next Frame must both notice the condition and resume
    // the sequence.
    open = true;
    World::Get().Frame(0.01f);
    EXPECT_TRUE(done);
}

TEST(TimeTest, FrameStepIsCappedAndTimeScaleRejectsNonsense) {
    // There is no fixture here, so the test resets the world itself, before and after.
    World::Get().Reset();
    World::Get().Frame(2.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::kMaxFrameStep);
    Time::SetTimeScale(-1.0f);
    // A negative scale is ignored and the one in force, 1, stays.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    Time::SetTimeScale(0.0f);
    World::Get().Frame(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    // The frame at scale 0 moved the real clock on but left game time where it was.
    EXPECT_GT(Time::realtimeSinceStartup(), Time::time());
    World::Get().Reset();
}

}  // namespace
