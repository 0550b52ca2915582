#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Settings.h"
#include "platform/scene/TypeRegistry.h"

// A component that does nothing, as the frame loop sees most scenery; it
// holds a reference so that loading resolves paths.
class IdleProp : public engine::Component {
public:
    float weight = 1.0f;
    engine::Ref<engine::Object> neighbour;
};

// Writes a scene of `count` objects into a temporary assets folder: half are
// instances of a three-object prefab, each with a reference to another root.
inline std::filesystem::path WriteBenchScene(int count) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "crashtest-bench-assets";
    fs::create_directories(dir / "prefabs");
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "prefabs" / "crate.json") << R"({"name": "crate", "components": [{"type": "IdleProp", "neighbour": "Lid"}],
        "children": [{"name": "Lid", "position": [0, 1, 0]}, {"name": "Base", "components": [{"type": "IdleProp"}]}]})";
    std::ofstream scene(dir / "scenes" / "big.json");
    scene << "{\"objects\": [\n";
    const int roots = count / 3;
    for (int i = 0; i < roots; ++i) {
        if (i) scene << ",\n";
        const std::string name = "prop" + std::to_string(i);
        const std::string other = "/prop" + std::to_string((i + 1) % roots);
        if (i % 2 == 0) {
            scene << "{\"prefab\": \"crate\", \"name\": \"" << name << "\", \"position\": [" << i << ", 0, 0]}";
        } else {
            scene << "{\"name\": \"" << name << "\", \"position\": [" << i << ", 0, 1], \"components\": [{\"type\": "
                  << "\"IdleProp\", \"weight\": 2, \"neighbour\": \"" << other << "\"}], \"children\": [{\"name\": \"a\"}, {\"name\": \"b\"}]}";
        }
    }
    scene << "\n]}\n";
    return dir;
}
