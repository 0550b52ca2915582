#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/render/SurfaceTextures.h"

namespace {

namespace fs = std::filesystem;

// Every material the game's scenes and prefabs use, read from the files.
struct MaterialUse {
    std::string where;  // file and JSON path
    std::string name;   // "" for a material of one renderer alone
    const nlohmann::json* properties;  // nullptr where it is named only
};

void Collect(const nlohmann::json& j, const std::string& where, std::vector<MaterialUse>& out) {
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            const std::string path = where + "/" + key;
            if (key == "material" && value.is_string()) out.push_back({path, value.get<std::string>(), nullptr});
            else if (key == "material" && value.is_object()) out.push_back({path, value.value("name", ""), &value});
            else Collect(value, path, out);
        }
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) Collect(j[i], where + "/" + std::to_string(i), out);
    }
}

// Surfaces have texture: every material of every scene and prefab names one
// of the game's textures, and a material used by name only is given its
// texture where it is defined.
TEST(MaterialTexturesTest, EveryMaterialOfTheGameHasATexture) {
    std::vector<nlohmann::json> files;
    std::vector<MaterialUse> uses;
    files.reserve(1024);
    for (const auto& entry : fs::recursive_directory_iterator(CRASHTEST_ASSETS_DIR)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        files.push_back(nlohmann::json::parse(text.str(), nullptr, false, true));
        ASSERT_FALSE(files.back().is_discarded()) << entry.path();
        Collect(files.back(), fs::relative(entry.path(), CRASHTEST_ASSETS_DIR).string() + ":", uses);
    }
    ASSERT_FALSE(uses.empty()) << "the scan reached the game's scenes";

    std::map<std::string, std::string> textureOf;  // named materials defined with a texture
    for (const MaterialUse& use : uses) {
        if (!use.properties) continue;
        SCOPED_TRACE(use.where);
        ASSERT_TRUE(use.properties->contains("texture")) << "a material without a texture";
        const std::string texture = (*use.properties)["texture"].get<std::string>();
        EXPECT_NE(engine::SurfaceTextures::Find(texture), nullptr) << "no texture \"" << texture << "\"";
        if (use.name.empty()) continue;
        const auto [it, added] = textureOf.emplace(use.name, texture);
        EXPECT_EQ(it->second, texture) << use.name << " is given two textures: the one loaded first would win";
    }
    for (const MaterialUse& use : uses) {
        if (use.properties) continue;
        EXPECT_TRUE(textureOf.count(use.name)) << use.where << ": " << use.name << " is never defined with its texture";
    }
}

}  // namespace
