/*
 * Drives the mediation agent through scene loads and SDL events. Loading the menu should start the
 * agent with the key from the settings, and window or application events pushed onto SDL's queue
 * should change its paused state one frame later. Results are read from the agent itself and from
 * the captured log. The link from events to agent lasts only as long as the menu scene, which the
 * final test shows by loading another one.
 */
#include "ads/MediationAdsController.h"

#include <SDL2/SDL.h>

#include "platform/services/ads/MediationAgent.h"
#include "tests/ads/AdsTestScene.h"

namespace {

using engine::Log;
using engine::MediationAgent;
using engine::Object;

// SDL's event queue without a window, so that window events can be sent as the system sends them.
class MediationAdsControllerTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test sends events
        // without a queue.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    void TearDown() override {
        AdsTest::TearDown();
        // Events still queued are dropped so that none reaches the next test.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    static void Send(Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event event{};
        event.type = type;
        event.window.event = windowEvent;
        SDL_PushEvent(&event);
    }
};

TEST_F(MediationAdsControllerTest, SceneStartStartsTheAgentWithTheKeyAndValidatesIt) {
    Load("menu");
    EXPECT_TRUE(MediationAgent::Get().initialized());
    EXPECT_TRUE(Log::Contains("[MediationAgent] started with application key \"test-key\""));
    EXPECT_TRUE(Log::Contains("[MediationAgent] integration: started with key \"test-key\""));
}

TEST_F(MediationAdsControllerTest, WithoutAKeyTheAgentStaysOffAndSaysSo) {
    // The key has to change before Load, because the agent is started while the scene starts.
    engine::Settings::Set("/ads/mediationAppKey", "");
    Load("menu");
    EXPECT_FALSE(MediationAgent::Get().initialized());
    EXPECT_TRUE(Log::Contains("[MediationAgent] no application key"));
    EXPECT_TRUE(Log::Contains("[MediationAgent] integration: not started"));
}

TEST_F(MediationAdsControllerTest, TheAgentHearsEveryPauseAndResumeOfTheApplication) {
    struct Step {
        const char* what;
        Uint32 type;
        Uint8 windowEvent;
        bool paused;  // what the agent knows a frame later
    };
    // Each row starts from the state the row above left, so the order matters: the third sends a
    // restore while nothing is paused, and the move must leave the background pause in place.
    const Step steps[] = {
        {"window minimised", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},
        {"window restored", SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, false},
        {"a restore from full size is no resume of a pause", SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, false},
        {"sent to the background on a phone", SDL_APP_WILLENTERBACKGROUND, 0, true},
        {"a window moved is no resume", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED, true},
        {"back in the foreground", SDL_APP_DIDENTERFOREGROUND, 0, false},
    };
    Load("menu");
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        Send(s.type, s.windowEvent);
        // Send only queues the event; the agent learns of it in the frame run here.
        Run(1.0 / 60);
        EXPECT_EQ(MediationAgent::Get().paused(), s.paused);
    }
    // Four of the six steps change the state: minimise, restore, background and foreground. The
    // second restore and the move must log nothing, which paused() alone would not reveal.
    int changes = 0;
    for (const auto& line : Log::Captured()) {
        changes += line.starts_with("[MediationAgent] application ");
    }
    EXPECT_EQ(changes, 4);

    // Once the controller has gone with its scene nothing passes the pause on.
    Load("level");
    Send(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    Run(1.0 / 60);
    // The last step above left the agent resumed, so true could only come from the event just
    // sent.
    EXPECT_FALSE(MediationAgent::Get().paused());
    EXPECT_EQ(Object::Find("/Mediation"), nullptr);
}

}  // namespace
