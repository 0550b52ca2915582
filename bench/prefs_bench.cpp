// Cost of the preferences store: one committed write and one read. The file
// lives under the temp folder (set TMPDIR to measure another disk).

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

using engine::PlayerPrefs;

void BM_SetInt(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) PlayerPrefs::SetInt("bench/int", ++i);
}
BENCHMARK(BM_SetInt)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SetString(benchmark::State& state) {
    std::string value = "player-name-0123456789abcdefghij";  // 32 bytes, as a typical name or setting
    int i = 0;
    for (auto _ : state) {
        value[0] = static_cast<char>('a' + ++i % 26);  // a real change on every write
        PlayerPrefs::SetString("bench/string", value);
    }
}
BENCHMARK(BM_SetString)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_GetInt(benchmark::State& state) {
    PlayerPrefs::SetInt("bench/read", 7);
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt("bench/read"));
}
BENCHMARK(BM_GetInt)->Repetitions(5)->ReportAggregatesOnly(true);

// Times each SetInt of the run apart: median, 99th percentile and slowest in microseconds.
void TimeEachSetInt(benchmark::State& state, const char* key) {
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    int i = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        PlayerPrefs::SetInt(key, ++i);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
        state.counters["max_us"] = micros.back();
    }
}

// The spread of single committed writes (a checkpoint now and then makes one
// write slower than the mean shows).
void BM_SetIntEachWrite(benchmark::State& state) { TimeEachSetInt(state, "bench/each"); }
BENCHMARK(BM_SetIntEachWrite)->Iterations(20000);

// A write while another program holds the file's write lock: it must cost the
// frame no wait (it used to wait 200 ms and then be dropped). The writes land
// once the lock goes.
void BM_SetIntWhileLocked(benchmark::State& state) {
    sqlite3* other = nullptr;
    sqlite3_open(PlayerPrefs::path().c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    TimeEachSetInt(state, "bench/locked");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}
BENCHMARK(BM_SetIntWhileLocked)->Iterations(2000);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetEcho(false);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("prefs-bench-" + std::to_string(getpid()));
    PlayerPrefs::Open((dir / "prefs.db").string());
    if (!PlayerPrefs::IsPersistent()) {
        std::fprintf(stderr, "prefs bench: %s cannot be used; figures would be for memory\n", PlayerPrefs::path().c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PlayerPrefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
