#pragma once

namespace engine {

// How the program runs: headless or in a window, the frame pacing it asks
// for, and whether it should stop.
class Application {
public:
    // Headless runs have no window and no audio device and advance a fixed
    // frame step (default 1/60 s), so that a run replays exactly.
    static bool isHeadless();
    static void SetHeadless(bool headless);
    static float headlessFrameStep();
    static void SetHeadlessFrameStep(float seconds);

    // Frames per second the loop aims for in a window; 0 or less: as fast as vsync allows.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Whether the screen may dim and sleep while the game runs.
    static bool screenMaySleep();
    static void SetScreenMaySleep(bool maySleep);

    // Asks the frame loop to stop after the current frame.
    static void Quit(int exitCode = 0);
    static bool quitRequested();
    static int exitCode();
    static void ResetQuit();
};

}  // namespace engine
