#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/Display.h"
#include "platform/render/Image.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneBuilder.h"

// A fresh world with an off-screen GL context and the renderer installed;
// skipped where no GL context can be made.
class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::QualitySettings::SetQualityLevel(2);
        engine::Screen::Override(0, 0);
        std::string error;
        if (!engine::Display::EnsureContext(error)) GTEST_SKIP() << "no GL context here: " << error;
        renderer = &engine::Renderer::Install();
    }

    void TearDown() override {
        engine::World::Get().Reset();
        engine::QualitySettings::SetQualityLevel(2);
        engine::Screen::Override(0, 0);
    }

    // Builds a scene from a file of tests/render/data and puts it into the world.
    void LoadScene(const std::string& file) {
        std::vector<std::string> errors;
        engine::BuiltObjects built;
        // A failure returns from this helper before Activate, but the calling test carries on.
        ASSERT_TRUE(engine::SceneBuilder::BuildFile(std::string(CRASHTEST_TEST_DATA) + "/" + file, built, errors))
            << (errors.empty() ? "" : errors[0]);
        engine::SceneBuilder::Activate(std::move(built), engine::World::Get().activeSceneId());
    }

    engine::Image Capture(int width = 320, int height = 180) {
        engine::Image image;
        std::string error;
        // A fatal assertion cannot be used in a function that returns a value, so a failed capture
        // is recorded and the image is returned as it is.
        EXPECT_TRUE(renderer->Capture(width, height, image, error)) << error;
        return image;
    }

    // Mean brightness (0..255) of a rectangle of the image.
    static float Brightness(const engine::Image& image, int x0, int y0, int x1, int y1) {
        // The right and bottom edges are excluded, and the rectangle must lie within the image.
        // The weights add up to 1, so pure white gives 255; an empty rectangle gives 0.
        double sum = 0.0;
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const auto p = image.At(x, y);
                sum += 0.299 * p.r + 0.587 * p.g + 0.114 * p.b;
                ++n;
            }
        }
        return n ? float(sum / n) : 0.0f;
    }

    engine::Renderer* renderer = nullptr;
};
