/*
 * Holds the run settings and the stop request in one function-local static shared by the
 * accessors. Quit only records a flag and an exit code. A loop has to poll quitRequested and act
 * on it.
 */
#include "platform/core/Application.h"

namespace engine {
namespace {

struct AppState {
    bool headless = false;
    float headlessStep = 1.0f / 60.0f;
    int targetFps = 60;
    bool maySleep = true;
    bool quit = false;
    int exitCode = 0;
};

AppState& State() {
    static AppState state;
    return state;
}

}  // namespace

bool Application::isHeadless() { return State().headless; }
void Application::SetHeadless(bool headless) { State().headless = headless; }
float Application::headlessFrameStep() { return State().headlessStep; }
void Application::SetHeadlessFrameStep(float seconds) {
    // Zero, negative and NaN steps are ignored and the earlier value stays, so the stored step is
    // always above zero.
    if (seconds > 0.0f) State().headlessStep = seconds;
}
int Application::targetFrameRate() { return State().targetFps; }
void Application::SetTargetFrameRate(int fps) { State().targetFps = fps; }
bool Application::screenMaySleep() { return State().maySleep; }
void Application::SetScreenMaySleep(bool maySleep) { State().maySleep = maySleep; }
void Application::Quit(int exitCode) {
    State().quit = true;
    // A later Quit overwrites the code of an earlier one.
    State().exitCode = exitCode;
}
bool Application::quitRequested() { return State().quit; }
int Application::exitCode() { return State().exitCode; }
void Application::ResetQuit() {
    State().quit = false;
    State().exitCode = 0;
}

}  // namespace engine
