#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/audio/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ads/AdNetwork.h"
#include "tests/support/TestReset.h"

// A fresh world on a 1920x1080 screen with the ad settings below and the
// scenes of tests/ads/data in the build list: "menu" (every ad component),
// "freeride" (the timed video ad) and "level" (no ads).
class AdsTest : public ::testing::Test {
protected:
    static constexpr float kLoad = 1.0f;          // real seconds an ad takes to load
    static constexpr float kInterstitial = 2.0f;  // real seconds an interstitial stays up
    static constexpr float kVideo = 3.0f;         // real seconds a video runs

    // Tables re-run SetUp for each row, so it starts the row afresh.
    void SetUp() override {
        TestReset::StartFresh();
        engine::Random::Seed(11);
        engine::Screen::Override(1920, 1080);
        engine::SoundManager::Reset();
        engine::Settings::Set("/ads", {{"mode", "ready"},
                                       {"bannerUnitId", "test-banner"},
                                       {"interstitialUnitId", "test-interstitial"},
                                       {"videoGameId", "test-game"},
                                       {"defaultVideoPlacement", "video"},
                                       {"mediationAppKey", "test-key"},
                                       {"loadSeconds", kLoad},
                                       {"interstitialSeconds", kInterstitial},
                                       {"videoSeconds", kVideo}});
        engine::Settings::Set("/remoteSettings", nlohmann::json::object());
        engine::SceneManager::Get().SetBuildList({{"menu", Data("menu.json")},
                                                  {"freeride", Data("freeride.json")},
                                                  {"level", Data("level.json")}});
    }

    void TearDown() override {
        engine::World::Get().Reset();
        engine::Screen::Override(0, 0);
        engine::SoundManager::Reset();
    }

    static std::string Data(const std::string& file) { return std::string(CRASHTEST_TEST_DATA) + "/" + file; }

    // Loads a scene of the build list and runs its first frame of step real
    // seconds (the components start).
    static void Load(const std::string& scene, float step = 1.0f / 60.0f) {
        ASSERT_TRUE(engine::SceneManager::Get().LoadScene(scene)) << scene;
        engine::World::Get().Frame(step);
    }

    // Runs frames of step real seconds for about that long.
    static void Run(double seconds, float step = 1.0f / 60.0f) {
        const long frames = std::lround(seconds / step);
        for (long i = 0; i < frames; ++i) engine::World::Get().Frame(step);
    }

    // Ads of that kind ("interstitial", "video") put on screen in this world.
    static int Shown(const std::string& kind) {
        int count = 0;
        for (const auto& ad : engine::AdNetwork::Get().shown()) count += ad.kind == kind;
        return count;
    }

    // Root objects of that name that are not being destroyed.
    static int Roots(const std::string& name) {
        int count = 0;
        for (const engine::Object* root : engine::World::Get().roots()) count += root->name == name && !root->destroyPending();
        return count;
    }
};
