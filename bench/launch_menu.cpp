// From the launch to the interactive main menu, as a player starts the game:
// each run is a fresh process (forked) that runs the whole program from its
// command line, through the start scene and its loader, until the menu's
// drive button is on screen, then quits. Prints the median and the slowest
// of the runs in wall-clock milliseconds, quitting included.
//     launch_menu [window|headless [RUNS]]   (default: headless 5; the window runs need a display)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/runner/Runner.h"

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "headless";
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    if (mode != "window" && mode != "headless") {
        std::fprintf(stderr, "usage: launch_menu [window|headless [RUNS]]\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "crashtest-bench-launch-menu";
    fs::create_directories(dir);
    const fs::path script = dir / "script.txt";
    std::ofstream(script) << "until active /Canvas/MainMenu/Drive 10\n";

    std::vector<double> millis;
    for (int run = 0; run < runs; ++run) {
        // A fresh install each time: no saved progress to read.
        const fs::path prefs = dir / "prefs.db";
        fs::remove(prefs);
        std::vector<std::string> args = {"--prefs", prefs.string(), "--script", script.string()};
        if (mode == "headless") args.insert(args.begin(), "--headless");
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            // The child keeps its output quiet and leaves without running the parent's exit handlers.
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            _exit(crashtest::RunGame(args));
        }
        int status = 0;
        waitpid(child, &status, 0);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "run %d did not reach the menu (exit status %d)\n", run, status);
            return 1;
        }
        millis.push_back(ms);
    }
    fs::remove_all(dir);
    std::sort(millis.begin(), millis.end());
    std::printf("launch to the interactive main menu, %s, %d runs: median %.0f ms, slowest %.0f ms\n", mode.c_str(),
                runs, millis[millis.size() / 2], millis.back());
    return 0;
}
