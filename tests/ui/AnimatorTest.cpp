/*
 * Plays animation clips in fixed steps and compares the animated scale, alpha and colour with
 * values worked out from the keys. The scene holds one animator driven by a trigger and one driven
 * by a bool, and most cases set one of these, step frames and read the state and the transform.
 * The frame that takes a transition shows the new clip at time 0, so after n frames a clip has run
 * for n - 1 steps. The last two cases use animators of their own to check what is reported for
 * missing names at run time and for malformed clips at load time.
 */
#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/ui/UiTestScene.h"

namespace {

using engine::Animator;
using engine::Object;

// An end panel that pops in (scale 0 to 1.2 to 1, fading in) on "gameEnd",
// and a timer that pulses while "pulse" holds.
const char* const kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "EndPanel", "components": [
      {"type": "RectTransform", "sizeDelta": [800, 600]},
      {"type": "UIImage", "sprite": "panel"},
      {"type": "CanvasGroup"},
      {"type": "Animator", "defaultState": "Hidden",
       "states": [
         {"name": "Hidden", "tracks": [{"property": "Scale", "keys": [[0, 0]]}]},
         {"name": "Pop", "next": "Shown", "tracks": [
           {"property": "Scale", "keys": [[0, 0], [0.3, 1.2], [0.4, 1]]},
           {"property": "Alpha", "keys": [[0, 0], [0.2, 1]]}]},
         {"name": "Shown"}],
       "transitions": [{"from": "Any", "to": "Pop", "trigger": "gameEnd"}]}]},
    {"name": "Timer", "components": [
      {"type": "RectTransform"},
      {"type": "Text", "text": "0:30"},
      {"type": "Animator",
       "states": [
         {"name": "Idle", "tracks": [{"property": "Scale", "keys": [[0, 1]]}]},
         {"name": "Pulse", "loop": true, "tracks": [
           {"property": "Scale", "keys": [[0, 1], [0.25, 1.5], [0.5, 1]]},
           {"property": "Color", "keys": [[0, 1, 1, 1], [0.25, 1, 0, 0], [0.5, 1, 1, 1]]}]}],
       "transitions": [
         {"from": "Idle", "to": "Pulse", "bool": "pulse", "value": true},
         {"from": "Pulse", "to": "Idle", "bool": "pulse", "value": false}]}]}]}
]})";

// Frames of 0.05 s keep the clip times exact.
constexpr float kStep = 0.05f;

// Builds the scene anew for each case and keeps its two animated objects at hand.
class AnimatorTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Build(kScene);
        panel = Find("/Canvas/EndPanel");
        timer = Find("/Canvas/Timer");
    }
    // Reads the x axis of the local scale only, which is enough here because a Scale key holds a
    // single number.
    float PanelScale() const { return panel->transform().localScale().x; }
    float TimerScale() const { return timer->transform().localScale().x; }
    Animator& PanelAnimator() const { return *panel->GetComponent<Animator>(); }
    Animator& TimerAnimator() const { return *timer->GetComponent<Animator>(); }

    Object* panel = nullptr;
    Object* timer = nullptr;
};

TEST_F(AnimatorTest, ATriggerPlaysItsClipOnceAndTheLastFrameHolds) {
    // Hidden has a single key at time 0, so its scale of 0 holds however long the state lasts.
    Frames(3, kStep);
    EXPECT_EQ(PanelAnimator().currentState(), "Hidden");
    EXPECT_EQ(PanelScale(), 0.0f);

    // The trigger is only noted here; the state changes in the next frame.
    PanelAnimator().SetTrigger("gameEnd");
    Frames(1, kStep);  // the transition: the clip starts at its first key
    EXPECT_EQ(PanelAnimator().currentState(), "Pop");
    EXPECT_NEAR(PanelScale(), 0.0f, 1e-5f);
    Frames(1, kStep);
    EXPECT_NEAR(PanelScale(), 0.2f, 1e-4f);  // 0.05 s of 0.3 s toward 1.2
    // Alpha runs on its own keys, so the same 0.05 s is a quarter of its 0.2 s fade.
    EXPECT_NEAR(panel->GetComponent<engine::CanvasGroup>()->alpha, 0.25f, 1e-4f);
    Frames(5, kStep);
    EXPECT_NEAR(PanelScale(), 1.2f, 1e-3f);  // the overshoot at 0.3 s
    // The clip is now at 0.4 s, its last key, and the state passes on to Shown. Shown has no
    // tracks, so the scale stays at the 1 that Pop left.
    Frames(2, kStep);
    EXPECT_EQ(PanelAnimator().currentState(), "Shown");
    EXPECT_NEAR(PanelScale(), 1.0f, 1e-5f);

    // The trigger was used up: the clip does not start again.
    float lowest = 1.0f;
    // Two seconds, five times the length of Pop. A restart would pull the lowest scale down to 0.
    for (int i = 0; i < 40; ++i) {
        Frames(1, kStep);
        lowest = std::min(lowest, PanelScale());
    }
    EXPECT_EQ(PanelAnimator().currentState(), "Shown");
    EXPECT_NEAR(lowest, 1.0f, 1e-5f);

    // Set again, it plays again from the start.
    PanelAnimator().SetTrigger("gameEnd");
    // The transition starts from "Any", so it also leaves Shown, not just Hidden.
    Frames(1, kStep);
    EXPECT_EQ(PanelAnimator().currentState(), "Pop");
    EXPECT_NEAR(PanelScale(), 0.0f, 1e-5f);
}

TEST_F(AnimatorTest, ABoolHoldsItsStateUntilItChanges) {
    TimerAnimator().SetBool("pulse", true);
    EXPECT_TRUE(TimerAnimator().GetBool("pulse"));
    // Both starting values lie outside the clip's range of 1 to 1.5 on the far side, so the first
    // frame replaces them.
    float lowest = 10.0f;
    float highest = 0.0f;
    bool turnedRed = false;
    for (int i = 0; i < 60; ++i) {  // three seconds: six pulses
        Frames(1, kStep);
        // Holds from the first frame on: the animator enters Idle and moves on to Pulse within it.
        // The assertion ends the case at the first wrong frame.
        ASSERT_EQ(TimerAnimator().currentState(), "Pulse") << "frame " << i;
        lowest = std::min(lowest, TimerScale());
        highest = std::max(highest, TimerScale());
        // Remembered across frames because green is near 0 only at the 0.25 s key; one step
        // earlier, at 0.2 s, it is still 0.2.
        turnedRed = turnedRed || timer->GetComponent<engine::Text>()->color.g < 0.01f;
    }
    EXPECT_NEAR(lowest, 1.0f, 1e-4f);
    EXPECT_NEAR(highest, 1.5f, 1e-4f);
    EXPECT_TRUE(turnedRed);

    TimerAnimator().SetBool("pulse", false);
    // The last pulse frame was at 2.95 s, 0.45 s into its loop, with a scale of about 1.1. Idle's
    // single key brings it back to exactly 1; without that track the scale would stay where the
    // pulse stopped.
    Frames(1, kStep);
    EXPECT_EQ(TimerAnimator().currentState(), "Idle");
    EXPECT_FALSE(TimerAnimator().GetBool("pulse"));
    EXPECT_EQ(TimerScale(), 1.0f);
    Frames(20, kStep);
    EXPECT_EQ(TimerAnimator().currentState(), "Idle");
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesGameTimeClipsButNotRealTimeOnes) {
    TimerAnimator().unscaledTime = true;
    TimerAnimator().SetBool("pulse", true);
    PanelAnimator().SetTrigger("gameEnd");
    // One frame for the transitions and one step of 0.05 s, which gives the panel 0.05 / 0.3 * 1.2
    // = 0.2.
    Frames(2, kStep);
    const float frozen = PanelScale();
    EXPECT_NEAR(frozen, 0.2f, 1e-4f);

    engine::Time::SetTimeScale(0.0f);
    float timerLow = 10.0f;
    float timerHigh = 0.0f;
    // One second of real time, two full pulses, so the timer covers its whole range of 0.5 while
    // the panel must not move at all.
    for (int i = 0; i < 20; ++i) {
        Frames(1, kStep);
        EXPECT_EQ(PanelScale(), frozen);
        timerLow = std::min(timerLow, TimerScale());
        timerHigh = std::max(timerHigh, TimerScale());
    }
    EXPECT_EQ(PanelAnimator().currentState(), "Pop");
    EXPECT_GT(timerHigh - timerLow, 0.4f);  // the real-time pulse went on

    engine::Time::SetTimeScale(0.5f);  // slow motion: half the clip time per frame
    // The frame adds 0.025 s to the 0.05 s already played: 0.075 / 0.3 * 1.2 = 0.3. The clip goes
    // on from where it froze.
    Frames(1, kStep);
    EXPECT_NEAR(PanelScale(), 0.3f, 1e-4f);
}

TEST_F(AnimatorTest, AnimatorsThatNameMissingStatesOrChildrenSayItOnceAndGoOn) {
    // This scene joins the one from SetUp, whose animators keep running, so the messages below are
    // told apart by the name /Lamp.
    Build(R"({"objects": [{"name": "Lamp", "components": [
      {"type": "Animator", "states": [
         {"name": "Off", "next": "Gone", "tracks": [{"target": "Bulb", "property": "Scale", "keys": [[0, 1], [0.1, 2]]}]}],
       "transitions": [{"from": "Off", "to": "Nowhere", "trigger": "go"}]}]}]})");
    auto* lamp = Find("/Lamp")->GetComponent<Animator>();
    lamp->SetTrigger("go");
    lamp->SetTrigger("unknown");
    lamp->SetTrigger("unknown");
    // Half a second, well past the 0.1 s of the clip, so the missing next state is reached as well
    // as the missing target.
    Frames(10, kStep);
    EXPECT_TRUE(engine::Log::Contains("Animator /Lamp: no state 'Nowhere' to enter"));
    EXPECT_TRUE(engine::Log::Contains("Animator /Lamp: no state 'Gone' after Off"));
    EXPECT_TRUE(engine::Log::Contains("Animator /Lamp: no child 'Bulb' to animate"));
    const auto& lines = engine::Log::Captured();
    // Contains tells only whether a line is there; counting shows that the second unknown trigger
    // added none.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("trigger 'unknown'") != std::string::npos; }),
              1);
    // Neither the failed transition nor the failed follow-up leaves the animator without a state.
    EXPECT_EQ(lamp->currentState(), "Off");
}

TEST_F(AnimatorTest, BrokenClipsInSceneFilesAreRefusedWithTheirPlace) {
    // The fields are spliced into a one-object scene, and the error is given relative to the
    // component. For keys at 0, 0.5 and 0.2 it names keys/2, the first key earlier than the one
    // before it.
    struct Case {
        const char* what;
        const char* animator;  // the Animator component's fields
        const char* error;     // expected in the loader's message
    };
    const Case cases[] = {
        {"a colour key with two values", R"("states": [{"name": "A", "tracks": [{"property": "Color", "keys": [[0, 1, 1]]}]}])",
         "/states/0/tracks/0/keys/0: expected [time, r, g, b] or [time, r, g, b, a]"},
        {"an unknown property", R"("states": [{"name": "A", "tracks": [{"property": "Size", "keys": [[0, 1]]}]}])",
         "/states/0/tracks/0/property: expected one of Scale, Position, Color, Alpha, Rotation"},
        {"keys out of time order",
         R"("states": [{"name": "A", "tracks": [{"property": "Alpha", "keys": [[0, 1], [0.5, 0], [0.2, 1]]}]}])",
         "/states/0/tracks/0/keys/2: keys must be in time order"},
        {"a track without keys", R"("states": [{"name": "A", "tracks": [{"property": "Alpha"}]}])",
         "/states/0/tracks/0/keys: expected a list of keys"},
        {"a state without a name", R"("states": [{"loop": true}])", "/states/0: a state needs a name"},
        {"a misspelt key of a state", R"("states": [{"name": "A", "lop": true}])",
         "/states/0/lop: unknown key of a state"},
        {"a transition with neither trigger nor bool", R"("transitions": [{"to": "A"}])",
         "/transitions/0: a transition needs either a \"trigger\" or a \"bool\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string json = std::string(R"({"objects": [{"name": "X", "components": [{"type": "Animator", )") +
                                 c.animator + "}]}]}";
        const std::vector<std::string> errors = BuildErrors(json);
        // One mistake must give one message; the assertion also guards the access to errors[0].
        ASSERT_EQ(errors.size(), 1u);
        // Looks for the place and the reason together anywhere in the message, so other text may
        // surround them.
        EXPECT_NE(errors[0].find(std::string("/objects/0/components/0") + c.error), std::string::npos) << errors[0];
    }
}

}  // namespace
