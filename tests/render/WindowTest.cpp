/*
 * Drives the real SDL window on an X display: its size and picture, the fullscreen key, the close
 * request and the screen saver. Each test opens a 640 x 360 window, puts events into SDL's queue
 * or changes an Application setting, and runs World frames, in which the engine takes them up.
 * Results are then read back from Screen, Display, Application or SDL itself. Where there is no
 * display, or the window cannot be opened, the tests are skipped and do not fail.
 */
#include <cstdlib>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Image.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace {

// The real window: needs an X display (run the tests under xvfb-run).
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, but TearDown still runs, so its calls
        // are also made when this test opened no window.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display; run under xvfb-run to test the window";
        std::string error;
        if (!engine::Display::Open({.width = 640, .height = 360}, error)) GTEST_SKIP() << error;
    }
    void TearDown() override {
        // The world is emptied while the window still exists, and the window is closed after it.
        // The quit request is static, so it is cleared too, or the closing test would leave it set
        // for the next one.
        engine::World::Get().Reset();
        engine::Display::Close();
        engine::Application::ResetQuit();
    }

    // The X server answers a window change a few events later: run frames until it has.
    template <typename Condition>
    static bool FramesUntil(Condition done) {
        // The condition is tried before each frame, so nothing runs if it already holds. Otherwise
        // it gets at most 120 frames with 5 ms between them, about 0.6 s of delay, and the last
        // call below decides the result.
        for (int i = 0; i < 120 && !done(); ++i) {
            engine::World::Get().Frame(1.0f / 60);
            SDL_Delay(5);
        }
        return done();
    }

    // Puts the key press straight into SDL's queue, so no keyboard or window focus is needed. SDL
    // copies the event, so the local one may go out of scope; the press takes effect in the next
    // frame.
    static void PressF11() {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = SDLK_F11;
        SDL_PushEvent(&event);
    }
};

TEST_F(WindowTest, OpensAWindowOfTheAskedSizeAndDrawsIntoIt) {
    EXPECT_TRUE(engine::Display::hasWindow());
    EXPECT_STRNE(SDL_GetCurrentVideoDriver(), "offscreen") << "a real window, even after off-screen screenshots";
    EXPECT_EQ(engine::Screen::width(), 640);
    EXPECT_EQ(engine::Screen::height(), 360);
    auto* camera = engine::Object::Create("Camera")->AddComponent<engine::Camera>();
    camera->transform().SetPosition({0, 2, -5});
    for (int i = 0; i < 3; ++i) engine::World::Get().Frame(1.0f / 60);
    EXPECT_GT(engine::World::Get().GetSystem<engine::Renderer>()->lastFrame().drawCalls, 0);

    const std::string path = testing::TempDir() + "/window_shot.png";
    // An empty string means the screenshot was written. It is read back from the PNG file, so the
    // pixel check below covers the saved picture as well as the drawing.
    ASSERT_EQ(engine::Renderer::Screenshot(path), "");
    engine::Image shot;
    std::string error;
    ASSERT_TRUE(engine::Image::ReadPng(path, shot, error)) << error;
    EXPECT_EQ(shot.width, 640);
    const auto sky = shot.At(320, 20);
    EXPECT_GT(int(sky.b), int(sky.r)) << "the sky at the top of the picture";
}

TEST_F(WindowTest, F11TogglesFullscreenAndTheScreenSizeFollows) {
    SDL_Rect monitor;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &monitor), 0) << SDL_GetError();
    PressF11();
    // One frame is enough for the fullscreen flag to change, but the new size comes from the X
    // server later. That is why the flag is checked at once and the width is waited for.
    engine::World::Get().Frame(1.0f / 60);
    EXPECT_TRUE(engine::Display::isFullscreen());
    EXPECT_TRUE(FramesUntil([&] { return engine::Screen::width() == monitor.w; })) << engine::Screen::width();
    EXPECT_EQ(engine::Screen::height(), monitor.h);
    PressF11();
    engine::World::Get().Frame(1.0f / 60);
    EXPECT_FALSE(engine::Display::isFullscreen());
    EXPECT_TRUE(FramesUntil([] { return engine::Screen::width() == 640; })) << engine::Screen::width();
}

TEST_F(WindowTest, ClosingTheWindowAsksTheGameToQuit) {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    engine::World::Get().Frame(1.0f / 60);
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(WindowTest, TheScreenStaysAwakeUnlessTheGameAllowsSleep) {
    // The setting is followed by a frame before SDL is asked, both times. The last call puts back
    // the staying-awake choice, as the setting is static and would outlast this test.
    engine::Application::SetScreenMaySleep(false);
    engine::World::Get().Frame(1.0f / 60);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    engine::Application::SetScreenMaySleep(true);
    engine::World::Get().Frame(1.0f / 60);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    engine::Application::SetScreenMaySleep(false);
}

}  // namespace
