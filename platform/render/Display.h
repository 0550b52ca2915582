#pragma once

#include <string>

struct SDL_Window;

namespace engine {

// How the program shows itself.
struct DisplayOptions {
    bool headless = false;  // no window; screenshots draw off screen
    int width = 1280;       // pixels, landscape
    int height = 720;
    bool fullscreen = false;
    std::string orientation = "landscape";  // "landscape", "landscape-left", "landscape-right", "portrait"
};

// The game's window and its OpenGL 3.3 core context, or none when headless.
// Headless runs get an off-screen context on first need (a screenshot): SDL's
// offscreen video driver (EGL, no X server), else a hidden window.
class Display {
public:
    // Once at start: sets the screen size and orientation, opens the window
    // with vsync (not when headless) and adds the renderer to the world.
    // false with error when the options are wrong or no window can be opened.
    static bool Open(const DisplayOptions& options, std::string& error);
    // Closes the window and the context; safe to call when nothing is open.
    static void Close();

    static bool hasWindow();
    // Makes a GL context current (opening the off-screen one when headless);
    // false with error when none can be made.
    static bool EnsureContext(std::string& error);

    static bool isFullscreen();
    // Fills the monitor (desktop resolution) or goes back to a window; F11 toggles it.
    static void SetFullscreen(bool fullscreen);

    // Called once a frame by the renderer: applies window changes (F11, a
    // new size) and the screen-sleep wish of the application.
    static void Update();
    // Shows the frame drawn into the window's back buffer.
    static void Present();
    // The window's drawable size in pixels (0 when there is no window).
    static void DrawableSize(int& width, int& height);
};

}  // namespace engine
