/*
 * Keeps one clock for the whole program, which Advance moves once per frame and the getters only
 * read. A new time scale therefore shows in deltaTime from the next Advance on.
 */
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace engine {
namespace {

struct Clock {
    float scale = 1.0f;
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    double gameTime = 0.0;
    double realTime = 0.0;
    long frames = 0;
};

Clock& clock() {
    static Clock c;
    return c;
}

}  // namespace

float Time::timeScale() { return clock().scale; }

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Line("time scale " + std::to_string(scale) + " refused");
        return;
    }
    clock().scale = scale;
}

float Time::deltaTime() { return clock().delta; }
float Time::unscaledDeltaTime() { return clock().unscaledDelta; }
double Time::time() { return clock().gameTime; }
double Time::realtimeSinceStartup() { return clock().realTime; }
long Time::frameCount() { return clock().frames; }

void Time::Advance(float realSeconds) {
    Clock& c = clock();
    // A 0.5 s frame at scale 0.3 counts as 0.333 real and about 0.1 game seconds. Real time adds
    // the cut step too, so it falls behind the wall clock after long frames.
    const float step = std::clamp(realSeconds, 0.0f, kMaxFrameStep);
    c.unscaledDelta = step;
    c.delta = step * c.scale;
    c.gameTime += c.delta;
    c.realTime += step;
    ++c.frames;
}

void Time::Reset() { clock() = Clock{}; }

}  // namespace engine
