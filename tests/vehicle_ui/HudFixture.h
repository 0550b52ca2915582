#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

// A fresh world on a 1920x1080 screen with input and the event system, and
// scenes built into it: the driving HUD of data/driving_hud.json or others.
class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::Seed(11);
        engine::Screen::Override(1920, 1080);
        engine::InputSystem::Install();
        events = &engine::EventSystem::Install();
    }

    void TearDown() override {
        engine::World::Get().Reset();
        engine::Screen::Override(0, 0);
    }

    void BuildHud() {
        std::ifstream in(std::string(CRASHTEST_TEST_DATA) + "/driving_hud.json");
        std::stringstream text;
        text << in.rdbuf();
        Build(text.str());
    }

    // Builds and activates a scene of JSON text; fails the test with the loader's errors.
    void Build(const std::string& json) {
        engine::BuiltObjects built;
        std::vector<std::string> errors;
        if (!engine::SceneBuilder::BuildJson(json, "vehicle-ui-test.json", built, errors)) {
            std::string all;
            for (const auto& e : errors) all += e + "\n";
            FAIL() << all;
        }
        engine::SceneBuilder::Activate(std::move(built), engine::World::Get().activeSceneId());
        Frames(1);
    }

    engine::Object* Find(const std::string& path) {
        engine::Object* o = engine::Object::Find(path);
        EXPECT_NE(o, nullptr) << "no object at " << path;
        return o;
    }

    // The screen pixel at the middle of a widget as it is laid out now.
    glm::vec2 Centre(const std::string& path) {
        engine::Object* o = Find(path);
        auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
        return rect ? rect->screenRect().center() : glm::vec2(-1.0f);
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::World::Get().Frame(1.0f / 60.0f);
    }

    engine::EventSystem* events = nullptr;
};
