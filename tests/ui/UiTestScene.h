#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneBuilder.h"
#include "platform/ui/EventSystem.h"

// A fresh world with a 1920x1080 screen and the event system, and a way to
// build interface scenes from JSON text.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::Override(1920, 1080);
        events_ = &engine::EventSystem::Install();
    }

    void TearDown() override {
        engine::World::Get().Reset();
        engine::Screen::Override(0, 0);
    }

    // Builds and activates a scene; fails the test with the loader's errors.
    void Build(const std::string& json) {
        engine::BuiltObjects built;
        std::vector<std::string> errors;
        if (!engine::SceneBuilder::BuildJson(json, "ui-test.json", built, errors)) {
            std::string all;
            for (const auto& e : errors) all += e + "\n";
            FAIL() << all;
        }
        engine::SceneBuilder::Activate(std::move(built), engine::World::Get().activeSceneId());
    }

    // The loader's errors for a scene that should be refused.
    std::vector<std::string> BuildErrors(const std::string& json) {
        engine::BuiltObjects built;
        std::vector<std::string> errors;
        engine::SceneBuilder::BuildJson(json, "ui-test.json", built, errors);
        return errors;
    }

    engine::Object* Find(const std::string& path) {
        engine::Object* o = engine::Object::Find(path);
        EXPECT_NE(o, nullptr) << "no object at " << path;
        return o;
    }

    static void Frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) engine::World::Get().Frame(seconds);
    }

    // A press and release at one screen point (pixels).
    void Tap(glm::vec2 at, int pointer = 0) {
        events_->PointerDown(at, pointer);
        events_->PointerUp(at, pointer);
    }

    engine::EventSystem* events_ = nullptr;
};
