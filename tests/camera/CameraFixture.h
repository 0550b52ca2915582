/*
 * Lets the camera tests place named objects, run the world and count exact log lines. There is no
 * SetUp: a case starts on an empty world because the TearDown before it reset it. A test that
 * builds several scenes in one loop has to reset the world between them itself.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

// A fresh world per case, run in frames of 1/60 s.
class CameraTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void TearDown() override {
        engine::World::Get().Reset();
    }

    static void Frames(int n, float seconds = kFrame) {
        for (int i = 0; i < n; ++i) engine::World::Get().Frame(seconds);
    }

    static engine::Object* Place(const std::string& name, const glm::vec3& position) {
        engine::Object* o = engine::Object::Create(name);
        o->transform().SetPosition(position);
        return o;
    }

    // How many log lines read exactly line.
    static long Lines(std::string_view line) {
        const auto& lines = engine::Log::Captured();
        return std::count(lines.begin(), lines.end(), line);
    }
};
