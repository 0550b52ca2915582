// The check that the folders include only downward (tools/check-layers), run
// on small source trees: it must name every include against the order with
// its file and line, and pass a tree whose includes all point down.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

struct Case {
    const char* what;
    std::map<std::string, std::string> files;  // path from the root -> text
    const char* part;                          // platform or game
    int exitCode;
    // All of the check's output, compared as a whole, so a report too many fails a case just as a
    // missing one does. Empty for a tree that passes.
    std::string out;
};

struct CheckRun {
    // Stays -1 when the check could not be started, and is set to -1 when it did not exit by
    // itself. No case expects -1, so either one fails the test.
    int exitCode = -1;
    std::string out;
};

// Runs the check through the shell and collects what it prints. The two macros must be string
// literals, as they are joined to the text beside them at compile time. Error output is dropped,
// so a check that breaks down shows up by its exit code and missing reports.
CheckRun CheckTree(const std::filesystem::path& root, const std::string& part) {
    const std::string command = std::string(CRASHTEST_PYTHON " " CRASHTEST_CHECK_LAYERS " --root ") + root.string() + " " + part + " 2>/dev/null";
    CheckRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    // Read to the end before pclose, so that the check can write everything it has. Each read
    // appends just the n bytes it got, since the buffer is not ended by a zero.
    size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
    // pclose gives a wait status, not the exit code itself: on Linux an exit with 1 arrives as
    // 256, and WEXITSTATUS turns it back into 1.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

const Case kCases[] = {
    {"the engine includes a game header, by the game's root and by a relative path",
     {{"platform/core/World.cpp", "#include \"platform/core/World.h\"\n#include \"round/Round.h\"\n"},
      {"platform/core/World.h", "#pragma once\n#include <vector>\n#include \"../../state/GameData.h\"\n"},
      {"round/Round.h", ""},
      {"state/GameData.h", ""}},
     "platform",
     1,
     "platform/core/World.cpp:2: platform/ includes round/Round.h; it may include only platform\n"
     "platform/core/World.h:3: platform/ includes ../../state/GameData.h; it may include only platform\n"},
    {"the engine includes a test's header",
     {{"platform/scene/Loader.cpp", "#include \"tests/support/GameWorldTest.h\"\n"}},
     "platform",
     1,
     "platform/scene/Loader.cpp:1: platform/ includes tests/support/GameWorldTest.h; it may include only platform\n"},
    {"a lower game folder includes a higher one; the higher one's include of it is fine",
     {{"camera/CamSlide.cpp", "#include \"camera/CamSlide.h\"\n\n#include \"modes/Walls/WallsController.h\"\n"},
      {"camera/CamSlide.h", ""},
      {"modes/Walls/WallsController.h", "#include \"camera/CamSlide.h\"\n"}},
     "game",
     1,
     "camera/CamSlide.cpp:3: camera/ includes modes/Walls/WallsController.h; it may include only camera, platform, state, "
     "ads\n"},
    {"folders side by side do not include each other",
     {{"garage/Garage.cpp", "#include \"settings/Quality.h\"\n"}, {"settings/Quality.h", ""}},
     "game",
     1,
     "garage/Garage.cpp:1: garage/ includes settings/Quality.h; it may include only garage, platform, state, ads, camera, "
     "damage, round, driving, modes\n"},
    {"includes of the folder itself, of lower folders and of libraries pass the engine",
     {{"platform/core/World.cpp", "#include \"World.h\"\n#include <nlohmann/json.hpp>\n#include \"platform/core/Log.h\"\n"},
      {"platform/core/World.h", ""},
      {"platform/core/Log.h", "#include \"stb_image.h\"\n"}},
     "platform",
     0,
     ""},
    {"includes of the folder itself, of lower folders and of libraries pass the game",
     {{"modes/Walls.cpp", "#include \"round/Round.h\"\n#include \"platform/core/Log.h\"\n#include <SDL.h>\n"},
      {"round/Round.h", "#include \"damage/Dent.h\"\n#include \"state/GameData.h\"\n"},
      {"menu/Menu.h", "#include \"garage/Garage.h\"\n"},
      {"app/main.cpp", "#include \"menu/Menu.h\"\n#include \"modes/Walls.h\"\n"}},
     "game",
     0,
     ""},
};

TEST(LayerCheck, NamesEveryIncludeAgainstTheOrderOfTheFolders) {
    const std::filesystem::path base = std::filesystem::path(testing::TempDir()) / "crashtest-layer-check";
    int index = 0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path root = base / std::to_string(index++);
        // A run that stopped halfway may have left files here, and the check would read them as
        // part of this case's tree.
        std::filesystem::remove_all(root);
        for (const auto& [path, text] : c.files) {
            // Opening a file for writing does not create its folders, so they are made first. The
            // stream on the next line is a temporary that closes at the end of its statement, so
            // the text is on disk before the check runs.
            std::filesystem::create_directories((root / path).parent_path());
            std::ofstream(root / path) << text;
        }
        const CheckRun run = CheckTree(root, c.part);
        // A mismatch is noted without leaving the test, so the remaining cases still run and the
        // trees are removed at the end.
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, c.out);
    }
    std::filesystem::remove_all(base);
}

}  // namespace
