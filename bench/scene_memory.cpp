// Peak resident memory of a headless run of a 2,000-object scene: load it
// through the scene manager and play ten seconds of frames.
#include <sys/resource.h>

#include <cstdio>

#include "BenchScene.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

REGISTER_COMPONENT(IdleProp) { type.Field("weight", &IdleProp::weight).Field("neighbour", &IdleProp::neighbour); }

int main() {
    engine::Log::SetEcho(false);
    const auto dir = WriteBenchScene(2000);
    engine::AppPaths::SetAssetsDir(dir.string());
    auto& scenes = engine::SceneManager::Get();
    scenes.SetBuildList({{"big", (dir / "scenes" / "big.json").string()}});
    if (!scenes.LoadScene("big")) {
        std::fprintf(stderr, "the benchmark scene did not load\n");
        return 1;
    }
    for (int i = 0; i < 600; ++i) engine::World::Get().Frame(1.0f / 60.0f);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("objects: %zu\npeak resident size: %.1f MB\n", engine::World::Get().objectCount(),
                static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
