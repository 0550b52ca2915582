#include "app/runner/Runner.h"

namespace crashtest {

int RunGame(int, char**) { return 0; }

}  // namespace crashtest
