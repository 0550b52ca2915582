/*
 * Checks how the screen's size, orientation and safe area follow the headless display that was
 * opened, and how overrides take their place. Each test opens a display through Display::Open,
 * which answers with a success flag and puts its reason for a refusal in the error string, and
 * then reads the static Screen values. Screen, Display and World are shared by the whole process,
 * so the fixture removes the overrides around each test and ends it with a default headless
 * display and a reset world.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace {

using engine::Screen;
using engine::ScreenOrientation;

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Overrides are static and outlive a test. A size of 0, 0 and an empty safe area take them
        // off, so native values show through again.
        Screen::Override(0, 0);
        Screen::OverrideSafeArea(std::nullopt);
    }
    void TearDown() override {
        Screen::Override(0, 0);
        Screen::OverrideSafeArea(std::nullopt);
        std::string error;
        // Opening with default options replaces the size and orientation the test chose, so a
        // portrait display does not reach the next test.
        engine::Display::Open({.headless = true}, error);
        engine::World::Get().Reset();
    }
};

TEST_F(ScreenTest, HeadlessDisplayReportsTheAskedSizeTurnedByTheOrientation) {
    struct Case {
        const char* orientation;
        int width, height;
        ScreenOrientation expected;
        int reportedWidth, reportedHeight;
    };
    // The asked size is the landscape one. Both landscape turns report it unchanged, while
    // portrait swaps the sides: 1280 x 720 comes back as 720 x 1280.
    const Case cases[] = {
        {"landscape", 1280, 720, ScreenOrientation::LandscapeLeft, 1280, 720},
        {"landscape-right", 2340, 1080, ScreenOrientation::LandscapeRight, 2340, 1080},
        {"portrait", 1280, 720, ScreenOrientation::Portrait, 720, 1280},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        std::string error;
        ASSERT_TRUE(engine::Display::Open({.headless = true, .width = c.width, .height = c.height, .orientation = c.orientation}, error))
            << error;
        EXPECT_EQ(Screen::orientation(), c.expected);
        EXPECT_EQ(Screen::width(), c.reportedWidth);
        EXPECT_EQ(Screen::height(), c.reportedHeight);
        EXPECT_EQ(Screen::safeArea(), (engine::PixelRect{0, 0, c.reportedWidth, c.reportedHeight}));
        EXPECT_FALSE(engine::Display::hasWindow());
        EXPECT_NE(engine::World::Get().GetSystem<engine::Renderer>(), nullptr);
    }
}

TEST_F(ScreenTest, WrongDisplayOptionsAreRefusedWithTheReason) {
    std::string error;
    EXPECT_FALSE(engine::Display::Open({.headless = true, .orientation = "upside-down"}, error));
    EXPECT_NE(error.find("unknown orientation \"upside-down\""), std::string::npos) << error;
    EXPECT_FALSE(engine::Display::Open({.headless = true, .width = 0}, error));
    EXPECT_NE(error.find("is not positive"), std::string::npos) << error;
}

TEST_F(ScreenTest, OverridesWinOverTheNativeValues) {
    std::string error;
    ASSERT_TRUE(engine::Display::Open({.headless = true}, error)) << error;
    Screen::Override(2400, 1080);
    EXPECT_EQ(Screen::width(), 2400);
    EXPECT_EQ(Screen::height(), 1080);
    EXPECT_EQ(Screen::safeArea().width, 2400) << "the safe area follows the overridden screen";
    // The inset is 88 pixels on each side: 88 + 2224 = 2312, which leaves 88 of the 2400.
    Screen::OverrideSafeArea(engine::PixelRect{88, 0, 2224, 1080});
    EXPECT_EQ(Screen::safeArea(), (engine::PixelRect{88, 0, 2224, 1080}));
    // With the size override gone the width is the display's own again, 1280 by default. The safe
    // area override is separate and stays until TearDown.
    Screen::Override(0, 0);
    EXPECT_EQ(Screen::width(), 1280);
}

}  // namespace
