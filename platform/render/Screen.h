#pragma once

#include <optional>
#include <string>

#include "platform/render/PixelRect.h"

namespace engine {

// Which way the device is held; landscape-left is the usual landscape.
enum class ScreenOrientation { LandscapeLeft, LandscapeRight, Portrait };

// The size, safe area and orientation of what the player sees. The window (or,
// headless, the display options) gives the native values; the overrides of
// tests and of --screen / --orientation win over them.
class Screen {
public:
    // Pixels.
    static int width();
    static int height();
    // The part of the screen free of notches and rounded corners; the whole screen on a desktop.
    static PixelRect safeArea();
    static ScreenOrientation orientation();
    // Dots per inch of the display (96 when unknown).
    static float dpi();

    // Fixes the reported size (pixels); Override(0, 0) goes back to the native size.
    static void Override(int width, int height);
    // Fixes the safe area; std::nullopt goes back to the whole screen.
    static void OverrideSafeArea(std::optional<PixelRect> area);
    static void SetOrientation(ScreenOrientation orientation);
    // "landscape", "landscape-left", "landscape-right" or "portrait"; false for anything else.
    static bool ParseOrientation(const std::string& text, ScreenOrientation& out);

    // Set by the display when the window opens or changes size.
    static void SetNativeSize(int width, int height);
    static void SetDpi(float dpi);
};

}  // namespace engine
