// --validate on files that would freeze or abort the game: each is an error
// with its file and JSON path, and the program ends with a non-zero exit.
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ProgramRunTest.h"

namespace {

using ValidateRunTest = ProgramRunTest;

TEST_F(ValidateRunTest, ScenesWithValuesPastTheLimitsAreErrorsNotAFreezeOrAnAbort) {
    // The key becomes the scene's name, so the errors below name scenes/glass.json and not
    // glass_pieces.json.
    UseGamePiecesWithScenes({{"glass", "glass_pieces.json"}, {"overflow", "number_overflow.json"}});
    // Both scenes are bad in a single run, which shows that the first error does not keep the
    // other scene from being checked.
    const auto r = RunProgram("--validate");
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("scenes/glass.json: /objects/0/components/0/pieceCount: expected a whole number from 1 to 500"),
              std::string::npos)
        << r.out;
    // 1e309 is past the largest double, about 1.8e308, so reading the number itself fails. The
    // path still leads to it: element 1 of the position is y.
    EXPECT_NE(r.out.find("scenes/overflow.json: /objects/0/position/1: number overflow parsing '1e309'"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("2 error(s) in 2 scene(s)"), std::string::npos) << r.out;
}

TEST_F(ValidateRunTest, ABrokenPrefabAScenePlacesIsReportedOnceFromTheScene) {
    namespace fs = std::filesystem;
    const fs::path assets = dir / "assets";
    fs::create_directories(assets / "scenes");
    fs::create_directories(assets / "prefabs");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the program reads it.
    std::ofstream(assets / "build.json") << R"({"scenes": ["yard"]})";
    std::ofstream(assets / "scenes" / "yard.json") << R"({"objects": [{"prefab": "Crate"}]})";
    std::ofstream(assets / "prefabs" / "Crate.json") << R"({"name": "Crate", "position": [0, 1e309, 0]})";
    assetsDir = assets.string();
    const auto r = RunProgram("--validate");
    EXPECT_EQ(r.exitCode, 1) << r.out;
    // The path is in two parts: where the scene places the prefab, then where the fault lies
    // inside the prefab. The count follows directly on the next line and is 1, so a second report
    // of the same prefab would fail the match.
    EXPECT_NE(r.out.find("yard.json: /objects/0/prefab: prefab Crate: /position/1: number overflow parsing '1e309'\n"
                         "1 error(s) in 1 scene(s)"),
              std::string::npos)
        << r.out;
}

TEST_F(ValidateRunTest, APrefabNoSceneInstancesIsCheckedToo) {
    namespace fs = std::filesystem;
    const fs::path assets = dir / "assets";
    fs::create_directories(assets / "scenes");
    // The subfolder is part of the prefab's name, which is why the error speaks of effects/Burst.
    fs::create_directories(assets / "prefabs" / "effects");
    std::ofstream(assets / "build.json") << R"({"scenes": ["empty"]})";
    std::ofstream(assets / "scenes" / "empty.json") << R"({"objects": [{"name": "Ground"}]})";
    // Made by name at run time (a prop's break effect), never placed in a scene.
    std::ofstream(assets / "prefabs" / "effects" / "Burst.json")
        << R"({"name": "Burst", "components": [{"type": "ParticleSystem", "maxParticles": 1000000000}]})";
    assetsDir = assets.string();
    const auto r = RunProgram("--validate");
    // A billion fits in a 32-bit integer, so it is the range check and not the number parser that
    // must refuse it.
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("prefab effects/Burst: /components/0/maxParticles: expected a whole number from 0 to 10000"),
              std::string::npos)
        << r.out;
}

}  // namespace
