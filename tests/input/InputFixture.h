#pragma once

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

// A fresh world with the input system and no window: only injected input.
class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::InputSystem::Install();
    }
    void TearDown() override { engine::World::Get().Reset(); }

    static void Frame() { engine::World::Get().Frame(1.0f / 60.0f); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};
