/*
 * Passes the program arguments to RunGame and returns its result as the exit code.
 */
#include "app/runner/Runner.h"

int main(int argc, char** argv) { return crashtest::RunGame(argc, argv); }
