// How long the game takes to synthesise its whole sound library: every
// effect, interface sound and music loop. Prints each sound's median time of
// several runs and the total a start-up pays.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/audio/SoundRecipe.h"

namespace {

constexpr int kRuns = 5;

double MedianMs(const engine::SoundRecipe& recipe, double& seconds) {
    std::vector<double> ms;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const engine::AudioClip clip = recipe.make();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        seconds = clip.length();
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

}  // namespace

int main() {
    double total = 0.0;
    double audio = 0.0;
    std::printf("%-16s %10s %10s\n", "sound", "seconds", "ms");
    for (const engine::SoundRecipe& recipe : engine::GameSoundRecipes()) {
        double seconds = 0.0;
        const double ms = MedianMs(recipe, seconds);
        total += ms;
        audio += seconds;
        std::printf("%-16.*s %10.2f %10.2f\n", static_cast<int>(recipe.name.size()), recipe.name.data(), seconds, ms);
    }
    std::printf("all %zu sounds: %.1f s of audio synthesised in %.1f ms (median of %d runs each)\n",
                engine::GameSoundRecipes().size(), audio, total, kRuns);
    return 0;
}
