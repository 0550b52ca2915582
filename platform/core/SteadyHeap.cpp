#include "platform/core/SteadyHeap.h"

#include <malloc.h>

#include "platform/core/Log.h"

namespace engine {

void UseSteadyHeap() {
    // A fixed threshold also turns off the library's moving of it.
    if (mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnPagesBytes)) != 1) {
        Log::Line("[SteadyHeap] the C library refused a fixed threshold for large blocks");
    }
}

}  // namespace engine
