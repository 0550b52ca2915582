#pragma once

namespace engine {

// Game time and real time. Game time is real time scaled by the global time
// scale (0 pauses, 0.3 is slow motion); physics advances in fixed steps of game time.
class Time {
public:
    static constexpr float kFixedStep = 0.02f;    // game seconds per physics step
    static constexpr float kMaxFrameStep = 0.333f;  // real seconds; a longer frame is cut to this

    static float timeScale();
    // Any value >= 0; a negative or non-finite value is refused with a log line.
    static void SetTimeScale(float scale);

    static float deltaTime();          // game seconds of this frame
    static float unscaledDeltaTime();  // real seconds of this frame (capped)
    static double time();              // game seconds since start
    static double realtimeSinceStartup();
    static long frameCount();

    // Called by the frame loop only.
    static void Advance(float realSeconds);
    static void Reset();
};

}  // namespace engine
