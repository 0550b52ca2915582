/*
 * Owns the process's one window and GL context through a single shared state, and keeps Screen's
 * size in step with the window. Open starts SDL video, then makes the window, then the context,
 * and Close undoes this in reverse. A headless Open makes none of them; EnsureContext creates a
 * hidden or off-screen context when one is first needed. The event watch only sets flags or asks
 * the application to quit, and Update applies the flags once a frame, so the window is not changed
 * from inside SDL's event callback.
 */
#include "platform/render/Display.h"

#include <SDL2/SDL.h>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace engine {
namespace {

// Between calls the window and context are either both set or both null. A window alone does not
// mean something is visible: EnsureContext makes one too, and then windowed stays false.
struct DisplayState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool windowed = false;        // a real, visible window (not the off-screen one)
    bool videoStarted = false;
    bool fullscreen = false;
    bool toggleRequested = false;  // F11 seen by the event watch, applied in Update
    bool sizeChanged = false;
    bool screenSaverAllowed = true;
    int width = 1280;  // the window's size when not fullscreen
    int height = 720;
};

DisplayState& State() {
    static DisplayState state;
    return state;
}

// Sees every event as SDL queues it, leaving the queue to the input system.
int WatchEvents(void*, SDL_Event* event) {
    DisplayState& s = State();
    // Key repeats are skipped, so holding F11 down toggles once.
    if (event->type == SDL_KEYDOWN && event->key.keysym.sym == SDLK_F11 && !event->key.repeat) {
        s.toggleRequested = true;
    } else if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        s.sizeChanged = true;
    } else if (event->type == SDL_QUIT) {
        Application::Quit(0);
    }
    // SDL ignores what an event watch returns; only an event filter can drop an event.
    return 1;
}

// Starts SDL video with the named driver, or with SDL's own choice for null. When video already
// runs it succeeds without looking at the driver, so a caller that needs a different one must call
// StopVideo first.
bool StartVideo(const char* driver, std::string& error) {
    DisplayState& s = State();
    if (s.videoStarted) return true;
    // Over any SDL_VIDEODRIVER of the environment for this one start only.
    if (driver) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
    const int failed = SDL_InitSubSystem(SDL_INIT_VIDEO);
    // Done after a failed start too, so that a later start with a null driver can choose freely.
    if (driver) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (failed) {
        error = std::string("SDL video (") + (driver ? driver : "default") + "): " + SDL_GetError();
        return false;
    }
    s.videoStarted = true;
    // SDL keeps the screen awake from here on unless told otherwise.
    s.screenSaverAllowed = SDL_IsScreenSaverEnabled() == SDL_TRUE;
    return true;
}

void StopVideo() {
    DisplayState& s = State();
    if (s.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s.videoStarted = false;
}

// A window with a GL 3.3 core context; false with error (and nothing left open) on failure.
bool CreateWindowAndContext(Uint32 flags, std::string& error) {
    DisplayState& s = State();
    // SDL reads these attributes while creating the window and the context, so they are set after
    // video has started and before either exists.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    s.window = SDL_CreateWindow("Crash Test", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height,
                                flags | SDL_WINDOW_OPENGL);
    if (!s.window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        // A window must not stay behind without a context: EnsureContext looks only at the context
        // and would create a second window over this one.
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(s.window, s.context);
    return true;
}

void DestroyWindowAndContext() {
    DisplayState& s = State();
    // The renderer's buffers live in this context: free them while it is current.
    if (s.context) {
        if (Renderer* renderer = World::Get().GetSystem<Renderer>()) renderer->ReleaseGpu();
    }
    if (s.context) SDL_GL_DeleteContext(s.context);
    if (s.window) SDL_DestroyWindow(s.window);
    s.context = nullptr;
    s.window = nullptr;
    s.windowed = false;
}

// Passes the drawable size on in pixels, which on a high-density display can be larger than the
// window's own size. A zero size, as when no window is visible, leaves Screen's last size in
// place.
void RefreshScreenSize() {
    int w = 0, h = 0;
    Display::DrawableSize(w, h);
    if (w > 0 && h > 0) Screen::SetNativeSize(w, h);
}

}  // namespace

bool Display::Open(const DisplayOptions& options, std::string& error) {
    // Orientation and size are checked before any state changes, so a refused value leaves the
    // screen and an open window as they were.
    ScreenOrientation orientation;
    if (!Screen::ParseOrientation(options.orientation, orientation)) {
        error = "unknown orientation \"" + options.orientation +
                "\" (expected landscape, landscape-left, landscape-right or portrait)";
        return false;
    }
    if (options.width <= 0 || options.height <= 0) {
        error = "the screen size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                " is not positive";
        return false;
    }
    DisplayState& s = State();
    const bool portrait = orientation == ScreenOrientation::Portrait;
    // Options give the landscape size, so portrait swaps the sides: 1280x720 becomes a 720x1280
    // window.
    s.width = portrait ? options.height : options.width;
    s.height = portrait ? options.width : options.height;
    s.fullscreen = options.fullscreen;
    Screen::SetOrientation(orientation);
    Screen::SetNativeSize(s.width, s.height);

    if (!options.headless) {
        if (s.windowed) {
            error = "the window is already open";
            return false;
        }
        // An off-screen context made for an earlier screenshot gives way to the window.
        DestroyWindowAndContext();
        // Video may still run on the off-screen driver, and StartVideo would keep it. Stopping it
        // first lets SDL pick a driver that can show a window.
        StopVideo();
        if (!StartVideo(nullptr, error)) return false;
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        if (!CreateWindowAndContext(flags, error)) {
            StopVideo();
            return false;
        }
        s.windowed = true;
        // Adaptive vsync where the driver has it, else plain vsync.
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
        SDL_AddEventWatch(WatchEvents, nullptr);
        float dpi = 0.0f;
        // The value asked for is the diagonal DPI. When the display does not report one, Screen
        // keeps the value it had.
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(s.window), &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) {
            Screen::SetDpi(dpi);
        }
        // Replaces the requested size set above with the real one, which differs in fullscreen or
        // on a high-density display.
        RefreshScreenSize();
    }
    // Reached when headless as well, because screenshots need the renderer without a window.
    Renderer::Install();
    return true;
}

void Display::Close() {
    DisplayState& s = State();
    // The watch is added only for a visible window, so it is removed under the same condition,
    // before the window goes away.
    if (s.windowed) SDL_DelEventWatch(WatchEvents, nullptr);
    DestroyWindowAndContext();
    StopVideo();
}

bool Display::hasWindow() { return State().windowed; }

bool Display::EnsureContext(std::string& error) {
    DisplayState& s = State();
    if (s.context) return SDL_GL_MakeCurrent(s.window, s.context) == 0;
    std::string offscreenError;
    if (StartVideo("offscreen", offscreenError) &&
        CreateWindowAndContext(SDL_WINDOW_HIDDEN, offscreenError)) {
        return true;
    }
    // The off-screen driver may have started even though its window or context failed. Without
    // this stop the next StartVideo would return at once and the hidden window would be tried on
    // the same driver.
    StopVideo();
    std::string hiddenError;
    if (StartVideo(nullptr, hiddenError) && CreateWindowAndContext(SDL_WINDOW_HIDDEN, hiddenError)) {
        Log::Line("display: no off-screen context (" + offscreenError + "); drawing in a hidden window");
        return true;
    }
    StopVideo();
    error = "no OpenGL context for drawing off screen: " + offscreenError + "; hidden window: " + hiddenError;
    return false;
}

bool Display::isFullscreen() { return State().fullscreen; }

void Display::SetFullscreen(bool fullscreen) {
    DisplayState& s = State();
    // With no visible window only the flag changes, which isFullscreen then reports; a later Open
    // sets it again from its options.
    if (!s.windowed) {
        s.fullscreen = fullscreen;
        return;
    }
    // The window's size is saved only on the way into fullscreen. Saving it on a repeated call
    // would record the monitor's size and lose the one to go back to.
    if (fullscreen && !s.fullscreen) SDL_GetWindowSize(s.window, &s.width, &s.height);
    s.fullscreen = fullscreen;
    if (SDL_SetWindowFullscreen(s.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Line(std::string("display: cannot change fullscreen: ") + SDL_GetError());
    }
    // Without a window manager nothing gives the window its old size back.
    if (!fullscreen) SDL_SetWindowSize(s.window, s.width, s.height);
    RefreshScreenSize();
}

void Display::Update() {
    DisplayState& s = State();
    if (!s.windowed) return;
    // Keeps the window answering the system when no input system drains the queue.
    SDL_PumpEvents();
    if (s.toggleRequested) {
        s.toggleRequested = false;
        SetFullscreen(!s.fullscreen);
    }
    if (s.sizeChanged) {
        s.sizeChanged = false;
        RefreshScreenSize();
    }
    const bool allowSleep = Application::screenMaySleep();
    // Compared with the last applied wish, so SDL is called only when the wish changes, not each
    // frame.
    if (allowSleep != s.screenSaverAllowed) {
        if (allowSleep) SDL_EnableScreenSaver();
        else SDL_DisableScreenSaver();
        s.screenSaverAllowed = allowSleep;
    }
}

void Display::Present() {
    // A hidden or off-screen context has no visible frame to show, so it is not swapped.
    if (State().windowed) SDL_GL_SwapWindow(State().window);
}

void Display::DrawableSize(int& width, int& height) {
    // Zeroed first, so that without a visible window the caller gets 0x0, which RefreshScreenSize
    // ignores.
    width = height = 0;
    if (State().windowed) SDL_GL_GetDrawableSize(State().window, &width, &height);
}

}  // namespace engine
