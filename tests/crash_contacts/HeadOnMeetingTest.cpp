// The head-on car crash on the game's own scene, for every car model, three
// driving styles and several seeds: the two cars close at 80 to 120 m/s, meet
// with their fronts, and each car's part detachment gets the blow, so that
// both lose front parts. Cars that rode over each other instead broke nothing.
#include <string>
#include <vector>

#include "damage/DisassembleManager.h"
#include "modes/HeadOnCarCrash/BotCarContainer.h"
#include "modes/HeadOnCarCrash/HeadOnCarCrashTestGameController.h"
#include "platform/vehicle/CarHandling.h"
#include "round/CarContainer.h"
#include "tests/round/HeadOnWallFixture.h"

namespace {

enum class Style {
    ThrottleFromStart,       // full throttle held from the start button on
    ThrottleAfterCountdown,  // the pedal goes down once the car is released
    Nitro,                   // full throttle and nitro from the start button on
};

struct Run {
    std::string car;
    Style style;
};

std::string NameOf(const ::testing::TestParamInfo<Run>& info) {
    static const char* const styles[] = {"Throttle", "AfterCountdown", "Nitro"};
    return info.param.car + "_" + styles[static_cast<int>(info.param.style)];
}

class HeadOnMeetingTest : public RoundTest, public ::testing::WithParamInterface<Run> {
protected:
    // Plays one round with the seed and returns once its end panel shows.
    void PlayRound(unsigned seed) {
        engine::World::Get().Reset();
        engine::PlayerPrefs::DeleteAll();
        engine::Random::Seed(seed);
        ASSERT_TRUE(LoadGameScene("HeadOnCarCrashTest", GetParam().car));
        Click("/Canvas/Briefing/Panel/StartButton");
        if (GetParam().style == Style::ThrottleAfterCountdown) Seconds(3.4f);
        engine::Input::SetControl("throttle", 1.0f);
        if (GetParam().style == Style::Nitro) engine::Input::SetControl("nitro", 1.0f);
        for (int i = 0; i < 60.0f / kFrame && !Shown("/Canvas/EndPanel"); ++i) Frames(1);
        engine::Input::SetControl("throttle", 0.0f);
        engine::Input::SetControl("nitro", 0.0f);
        ASSERT_TRUE(Shown("/Canvas/EndPanel"));
    }

    static int FrontStage(engine::Object& car) {
        const auto* parts = car.GetComponent<DisassembleManager>();
        return parts ? parts->GetFrontStage() : -1;
    }
};

TEST_P(HeadOnMeetingTest, BothCarsLoseFrontParts) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        PlayRound(seed);
        if (HasFatalFailure()) return;
        EXPECT_GE(HeadOnCarCrashTestGameController::Instance->crashSpeed, 100.0f) << "a crash at full speed";
        EXPECT_GT(FrontStage(*CarContainer::Instance->currCar), 0) << "the player's car";
        EXPECT_GT(FrontStage(*BotCarContainer::Instance->currCar), 0) << "the oncoming car";
    }
}

std::vector<Run> Runs() {
    std::vector<Run> runs;
    for (const engine::CarHandling& h : engine::CarHandling::All()) {
        for (Style style : {Style::ThrottleFromStart, Style::ThrottleAfterCountdown, Style::Nitro}) {
            runs.push_back({h.model, style});
        }
    }
    return runs;
}

INSTANTIATE_TEST_SUITE_P(EveryCar, HeadOnMeetingTest, ::testing::ValuesIn(Runs()), NameOf);

}  // namespace
