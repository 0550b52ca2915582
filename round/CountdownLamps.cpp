/*
 * Runs start lights by changing the range of three groups of lamps, which start dim; each step of
 * the countdown sequence dims them all and then lights one group.
 */
#include "round/CountdownLamps.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/TypeRegistry.h"

REGISTER_COMPONENT(CountdownLamps) {
    type.Field("green", &CountdownLamps::green)
        .Field("yellow", &CountdownLamps::yellow)
        .Field("red", &CountdownLamps::red)
        .Method("StartCountdown", &CountdownLamps::StartCountdown);
}

void CountdownLamps::Start() { AllOff(); }

void CountdownLamps::StartCountdown() { StartSequence(Lamps()); }

engine::Sequence CountdownLamps::Lamps() {
    // Steps 3 and 2 are red, 1 yellow and 0 green, so green comes three seconds after the start.
    // Nothing dims the lamps after the loop, so green stays lit until another countdown begins.
    for (int t = 3; t >= 0; --t) {
        // Every step starts from dark, so of two running sequences the later step wins.
        AllOff();
        if (t >= 2) Light(red);
        else if (t == 1) Light(yellow);
        else Light(green);
        engine::Log::Line("Time: " + std::to_string(t));
        co_await engine::WaitSeconds(1.0);
    }
}

void CountdownLamps::AllOff() {
    for (const auto* lamps : {&green, &yellow, &red}) {
        for (engine::Light* lamp : *lamps) {
            if (lamp) lamp->range = kOffRange;
        }
    }
}

void CountdownLamps::Light(const std::vector<engine::Ref<engine::Light>>& lamps) {
    for (engine::Light* lamp : lamps) {
        if (lamp) lamp->range = kLitRange;
    }
}
