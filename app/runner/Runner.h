#pragma once

#include <string>
#include <vector>

namespace crashtest {

// The whole program: parses the command line, prepares the engine, loads the
// first scene and runs the frame loop until the player quits or the script ends.
// Returns the process exit code.
int RunGame(int argc, char** argv);
int RunGame(const std::vector<std::string>& args);

}  // namespace crashtest
