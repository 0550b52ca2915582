/*
 * Gives the audio tests a world they advance by hand in steps of 1/60 s. Headless is set before
 * the audio system is installed, because that decides whether a device is opened.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

// A fresh headless world with the audio system: no device, every play recorded.
class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetHeadless(true);
        engine::Random::Seed(11);
        engine::AudioSystem::Install();
    }
    void TearDown() override { engine::World::Get().Reset(); }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::Get().Frame(1.0f / 60.0f);
    }

    static int LogLinesWith(const std::string& fragment) {
        int n = 0;
        // The comparison adds 0 or 1, so a line holding the fragment twice counts once.
        for (const std::string& line : engine::Log::Captured()) n += line.find(fragment) != std::string::npos;
        return n;
    }
};
