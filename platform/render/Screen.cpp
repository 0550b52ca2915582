/*
 * Keeps one process-wide record of the screen and answers queries from it. Native size and
 * overrides are stored side by side, so an override never loses the native values, and a resize
 * that arrives meanwhile shows once the override is lifted.
 */
#include "platform/render/Screen.h"

namespace engine {
namespace {

struct ScreenState {
    int nativeWidth = 1280;
    int nativeHeight = 720;
    int overrideWidth = 0;
    int overrideHeight = 0;
    std::optional<PixelRect> safeArea;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
    float dpi = 96.0f;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

// Each dimension falls back on its own: Override(800, 0) reports 800 by the native height.
int Screen::width() { return State().overrideWidth > 0 ? State().overrideWidth : State().nativeWidth; }

int Screen::height() { return State().overrideHeight > 0 ? State().overrideHeight : State().nativeHeight; }

// The fallback is worked out on each call, so it follows overrides and resizes; a fixed area stays
// as given when the size changes.
PixelRect Screen::safeArea() { return State().safeArea.value_or(PixelRect{0, 0, width(), height()}); }

ScreenOrientation Screen::orientation() { return State().orientation; }

float Screen::dpi() { return State().dpi; }

void Screen::Override(int width, int height) {
    State().overrideWidth = width;
    State().overrideHeight = height;
}

void Screen::OverrideSafeArea(std::optional<PixelRect> area) { State().safeArea = area; }

void Screen::SetOrientation(ScreenOrientation orientation) { State().orientation = orientation; }

// On failure out keeps its old value.
bool Screen::ParseOrientation(const std::string& text, ScreenOrientation& out) {
    if (text == "landscape" || text == "landscape-left") out = ScreenOrientation::LandscapeLeft;
    else if (text == "landscape-right") out = ScreenOrientation::LandscapeRight;
    else if (text == "portrait") out = ScreenOrientation::Portrait;
    else return false;
    return true;
}

void Screen::SetNativeSize(int width, int height) {
    State().nativeWidth = width;
    State().nativeHeight = height;
}

void Screen::SetDpi(float dpi) { State().dpi = dpi; }

}  // namespace engine
