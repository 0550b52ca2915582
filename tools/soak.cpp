// A long session of the whole game, headless, to show that nothing grows with
// play: every scene of the build in turn, loaded by name, round after round,
// with random input (the driving controls, now and then a press of a button on
// screen), for a number of wall-clock minutes. The game runs as it does for a
// player: its own frame loop, log file, analytics and preferences, all in a
// temporary home. Prints the rounds, frames, minutes and resident memory at
// the start, after a warm-up (every scene once) and at the end, and the slope
// of resident memory after the warm-up; the same for the heap in use, which
// leaves out what the allocator keeps of freed memory (shown beside it). The
// heap in use rises until the game's bounded records (the log's capture, the
// sounds played, the analytics events) are full.
//     soak MINUTES [ROUND_SECONDS [STOP_ROUND]]   (default: 40 s of play a round)
// STOP_ROUND ends the process at once after that round, with everything still
// allocated: under a heap profiler, what is alive then, to compare two rounds.
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/runner/Runner.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What the game's allocations hold now; resident memory also counts freed
// memory the allocator keeps (scattered between live blocks, it cannot give it back).
double HeapInUseMegabytes() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);  // small blocks and mapped large ones
}

// Freed memory the allocator keeps for later allocations instead of giving it
// back; with the heap in use, what resident memory owes to the heap.
double HeapKeptFreeMegabytes() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.fordblks) / (1024.0 * 1024.0);
}

// The least-squares slope of y over x; 0 with fewer than two points.
double Slope(const std::vector<double>& x, const std::vector<double>& y) {
    const double n = static_cast<double>(x.size());
    if (x.size() < 2) return 0.0;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    const double d = n * sxx - sx * sx;
    return d > 0.0 ? (n * sxy - sx * sy) / d : 0.0;
}

// The soak's player, plugged into the game's frame loop where the devices
// are read: random input every frame, the next scene at a round's end, and
// the game told to quit once the minutes are spent.
class SoakPlayer : public engine::EngineSystem {
public:
    SoakPlayer(double minutes, double roundSeconds, int stopRound)
        : minutes_(minutes), roundSeconds_(roundSeconds), stopRound_(stopRound) {}

    engine::SystemOrder order() const override { return engine::SystemOrder::Input; }

    void BeginFrame() override {
        if (rounds_ < 0) Begin();
        RandomInput();
        if (engine::Time::realtimeSinceStartup() - roundStart_ < roundSeconds_) return;
        ++rounds_;
        const double mb = ResidentMegabytes();
        const double heap = HeapInUseMegabytes();
        const double elapsed = Minutes();
        std::printf("round %d (%s): %.1f min, %ld frames, resident %.1f MB, heap %.1f MB, kept free %.1f MB\n",
                    rounds_, engine::SceneManager::Get().activeSceneName().c_str(), elapsed, engine::Time::frameCount(),
                    mb, heap, HeapKeptFreeMegabytes());
        const int scenes = static_cast<int>(engine::SceneManager::Get().buildList().size());
        if (rounds_ == stopRound_) {
            std::fflush(stdout);
            _exit(0);
        }
        if (rounds_ == scenes) Print("after warm-up");
        if (rounds_ >= scenes) {
            hours_.push_back(elapsed / 60.0);
            megabytes_.push_back(mb);
            heapMegabytes_.push_back(heap);
        }
        if (elapsed >= minutes_) {
            Print("end");
            std::printf("slope after warm-up: resident %+.2f MB per hour, heap %+.2f MB per hour, over %zu rounds\n",
                        Slope(hours_, megabytes_), Slope(hours_, heapMegabytes_), hours_.size());
            std::printf("log lines in the capture: %zu, let go: %zu\n", engine::Log::Captured().size(),
                        engine::Log::droppedLines());
            engine::Application::Quit(0);
            return;
        }
        LoadNext();
    }

private:
    void Begin() {
        engine::Log::SetEcho(false);
        rounds_ = 0;
        Print("start");
        LoadNext();
    }

    double Minutes() const { return std::chrono::duration<double, std::ratio<60>>(Clock::now() - start_).count(); }

    void Print(const char* when) const {
        std::printf("%s: %d rounds, %ld frames, %.1f min, resident %.1f MB, heap %.1f MB, kept free %.1f MB\n", when,
                    rounds_, engine::Time::frameCount(), Minutes(), ResidentMegabytes(), HeapInUseMegabytes(),
                    HeapKeptFreeMegabytes());
        std::fflush(stdout);
    }

    // The next scene of the build with a random car chosen.
    void LoadNext() {
        static const char* const kCars[] = {"hatchback", "sedan", "sports", "suv", "pickup", "hidden"};
        const std::vector<std::string>& build = engine::SceneManager::Get().buildList();
        engine::PlayerPrefs::SetString("carName", kCars[Pick(std::size(kCars))]);
        const std::string& name = build[static_cast<size_t>(rounds_) % build.size()];
        if (!engine::SceneManager::Get().LoadScene(name)) std::printf("scene %s did not load\n", name.c_str());
        roundStart_ = engine::Time::realtimeSinceStartup();
    }

    // About once a second new driving controls; about every two seconds a
    // press of a button on screen, quitting refused.
    void RandomInput() {
        if (Chance(1.0 / 60.0)) {
            engine::Input::SetControl("throttle", Chance(0.7) ? Uniform(0.0, 1.0) : 0.0f);
            engine::Input::SetControl("brake", Chance(0.15) ? 1.0f : 0.0f);
            engine::Input::SetControl("steer", Uniform(-1.0, 1.0));
            engine::Input::SetControl("handbrake", Chance(0.05) ? 1.0f : 0.0f);
            engine::Input::SetControl("nitro", Chance(0.2) ? 1.0f : 0.0f);
        }
        if (Chance(1.0 / 120.0)) {
            std::vector<engine::Button*> buttons;
            for (engine::Button* b : engine::Object::FindObjectsOfType<engine::Button>()) {
                if (b->IsInteractable()) buttons.push_back(b);
            }
            if (!buttons.empty()) buttons[Pick(buttons.size())]->Press();
            engine::Application::ResetQuit();
        }
    }

    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    float Uniform(double low, double high) { return static_cast<float>(std::uniform_real_distribution(low, high)(random_)); }
    size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random_); }

    const double minutes_;
    const double roundSeconds_;
    const int stopRound_;  // 0 for none
    const Clock::time_point start_ = Clock::now();
    std::mt19937 random_{7};
    int rounds_ = -1;  // -1 until the first frame
    double roundStart_ = 0.0;
    std::vector<double> hours_, megabytes_, heapMegabytes_;  // one sample a round after the warm-up
};

}  // namespace

int main(int argc, char** argv) {
    const double minutes = argc > 1 ? std::atof(argv[1]) : 0.0;
    const double roundSeconds = argc > 2 ? std::atof(argv[2]) : 40.0;
    const int stopRound = argc > 3 ? std::atoi(argv[3]) : 0;
    if (!(minutes > 0.0) || !(roundSeconds > 0.0)) {
        std::fprintf(stderr, "usage: soak MINUTES [ROUND_SECONDS [STOP_ROUND]]\n");
        return 2;
    }
    // A home of its own: the soak never touches the player's progress or log.
    const fs::path home = fs::temp_directory_path() / ("crashtest-soak-" + std::to_string(getpid()));
    fs::create_directories(home);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);

    engine::World::Get().AddSystem(std::make_unique<SoakPlayer>(minutes, roundSeconds, stopRound));
    const int code = crashtest::RunGame({"--headless", "--seed", "7"});

    uintmax_t logBytes = 0;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(home / "state", ec)) {
        if (entry.is_regular_file(ec)) logBytes += entry.file_size(ec);
    }
    std::printf("state folder (log files and analytics): %.2f MB\n", static_cast<double>(logBytes) / (1024.0 * 1024.0));
    fs::remove_all(home, ec);
    return code;
}
