// The main of every test program: GoogleTest with every case starting fresh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/TestReset.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Run by hand, outside CTest, a program keeps its saved progress and logs in
    // a home under the temporary folder, never in the player's.
    const std::string home = (std::filesystem::temp_directory_path() /
                              ("crashtest-" + std::filesystem::path(argv[0]).filename().string()))
                                 .string();
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 0);
    setenv("XDG_STATE_HOME", (home + "/state").c_str(), 0);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestReset);
    return RUN_ALL_TESTS();
}
