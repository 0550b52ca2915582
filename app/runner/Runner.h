#pragma once

namespace crashtest {

// The whole program: parses the command line and runs the game.
int RunGame(int argc, char** argv);

}  // namespace crashtest
