#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// What the physics measured in one crash, for the CRASH DATA page and the
// test's history of runs. Speeds in km/h, decelerations in g, energy in kJ,
// dents in cm. The injury figure is the game's own estimate from the head's
// deceleration, not a medical one.
struct CrashReport {
    enum Zone { kFront = 0, kBack = 1, kLeft = 2, kRight = 3 };
    static constexpr const char* kZoneNames[4] = {"front", "back", "left", "right"};

    bool measured = false;  // a hit was found in the trace
    float impactSpeed = 0.0f;
    float carDeltaV = 0.0f;
    float dummyDeltaV = 0.0f;
    float chestPeak = 0.0f;
    float chestClip = 0.0f;  // the highest level held for 3 ms
    float headPeak = 0.0f;
    float headClip = 0.0f;
    float injury = 0.0f;     // the head injury criterion over 15 ms
    float energy = 0.0f;     // kinetic energy the crash took from the car
    std::array<float, 4> zoneDents{};  // deepest dent of each zone
    std::vector<std::string> partsOff;
    // The chest's and the head's g from half a second before the hit to 2.5 s
    // after it, one a physics step, for the chart; not kept in the history.
    std::vector<float> chestTrace;
    std::vector<float> headTrace;
    float traceStep = 0.02f;
    double impactTime = -1.0;  // game seconds of the last step before the hit; not kept in the history

    float deepestDent() const;
    // The zone of the deepest dent; none when the body is not dented.
    std::optional<Zone> deepestZone() const;

    // The page's lines, "Impact speed: 187 km/h" and so on.
    std::string Figures() const;

    nlohmann::json ToJson() const;
    // A report saved by ToJson; none when the value is not one.
    static std::optional<CrashReport> FromJson(const nlohmann::json& j);
};
