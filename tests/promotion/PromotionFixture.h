#pragma once

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Settings.h"
#include "platform/services/Analytics.h"
#include "platform/services/WebLinks.h"
#include "tests/net/FrameUntil.h"
#include "tests/net/LoopbackServer.h"
#include "tests/net/PngBytes.h"
#include "tests/support/GameWorldTest.h"

// The game's world on its own assets and settings, headless (links are only
// noted), with a loopback server that answers each path as a case tells it
// (Serve) and 404 otherwise. A table starts each row with StartWorld.
class PromotionFixture : public GameWorldTest {
protected:
    struct Answer {
        std::string body;
        int status = 200;
        std::string type = "text/plain";
        int delayMs = 0;  // how long the server waits before it answers
    };

    void SetUp() override {
        StartWorld();
        server.routes().Get(R"(/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            Answer answer{"", 404};
            {
                std::lock_guard<std::mutex> lock(mutex_);
                ++hits_[request.path];
                const auto it = answers_.find(request.path);
                if (it != answers_.end()) answer = it->second;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(answer.delayMs));
            response.status = answer.status;
            response.set_content(answer.body, answer.type);
        });
        ASSERT_TRUE(server.Start());
    }
    void TearDown() override {
        GameWorldTest::TearDown();
        engine::Settings::Load(std::string(CRASHTEST_ASSETS_DIR) + "/settings.json");
    }

    // A fresh world, store and log on the game's settings, downloads timing out after a second.
    void StartWorld() {
        GameWorldTest::SetUp();
        engine::Settings::Load(std::string(CRASHTEST_ASSETS_DIR) + "/settings.json");
        engine::Settings::Set("/net/timeoutSeconds", 1.0);
        engine::Application::SetHeadless(true);
    }

    void Serve(const std::string& path, Answer answer) {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_[path] = std::move(answer);
    }
    // How many requests reached path.
    int Hits(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        return hits_[path];
    }

    // A square picture of one colour, as a PNG file.
    static Answer Picture(int size, uint8_t red) {
        std::vector<uint8_t> rgba;
        for (int i = 0; i < size * size; ++i) rgba.insert(rgba.end(), {red, 40, 40, 255});
        return {engine::PngBytes(size, size, rgba), 200, "image/png"};
    }

    // Every address opened (headless: noted) in this world.
    static const std::vector<std::string>& Opened() { return engine::WebLinks::opened(); }
    static long Events(const std::string& name) {
        long n = 0;
        for (const auto& event : engine::Analytics::events()) n += event.name == name;
        return n;
    }
    // How many log lines begin with prefix.
    static long LinesStarting(const std::string& prefix) {
        const auto& lines = engine::Log::Captured();
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(prefix); });
    }

    engine::LoopbackServer server;

private:
    std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::map<std::string, int> hits_;
};
