#include "platform/core/SteadyHeap.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/core/World.h"

namespace engine {
namespace {

// A program of its own, so that no earlier test has left free space in the
// heap that a large block could be cut from whatever the threshold. Where the
// blocks are kept, so that the compiler cannot leave out a pair of malloc and free.
void* volatile held = nullptr;

size_t OwnPagesInUse() { return mallinfo2().hblkhd; }

TEST(SteadyHeapTest, LargeBlocksKeepPagesOfTheirOwnAfterALargerOneIsFreed) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps its own heap";
#endif
    SteadyHeap::Install();
    // Left to itself the C library raises its threshold to this block's size when it is freed.
    held = std::malloc(8 * 1024 * 1024);
    std::memset(held, 1, 8 * 1024 * 1024);
    std::free(held);

    for (const size_t bytes : {SteadyHeap::kOwnPagesBytes, size_t{512 * 1024}, size_t{4 * 1024 * 1024}}) {
        SCOPED_TRACE(bytes);
        // The C library cuts any block from free space at the heap's top when it has some, whatever its
        // size; with the top given back (as at the end of a scene's frame) the block must get pages of its own.
        malloc_trim(0);
        const size_t before = OwnPagesInUse();
        held = std::malloc(bytes);
        std::memset(held, 1, bytes);
        EXPECT_GE(OwnPagesInUse(), before + bytes);
        std::free(held);
        // Given back at once, not kept in the heap.
        EXPECT_EQ(OwnPagesInUse(), before);
    }
}

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

TEST(SteadyHeapTest, FreePagesOfASceneLeftGoBackAtTheEndOfThatFrame) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps its own heap";
#endif
    SteadyHeap::Install();
    World& world = World::Get();
    world.Frame(1.0f / 60.0f);

    // 40 MB of a scene's small blocks, one in 64 living on past the scene (as log lines do),
    // so that the library cannot give the heap back from its top.
    std::vector<void*> blocks(40000);
    for (void*& b : blocks) {
        b = std::malloc(1000);
        std::memset(b, 1, 1000);
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (i % 64 != 0) std::free(blocks[i]);
    }
    world.Frame(1.0f / 60.0f);
    const double kept = ResidentMegabytes();

    world.SetActiveSceneId(world.NewSceneId());
    world.Frame(1.0f / 60.0f);
    EXPECT_LT(ResidentMegabytes(), kept - 30.0);

    for (size_t i = 0; i < blocks.size(); i += 64) std::free(blocks[i]);
    world.Reset();
}

}  // namespace
}  // namespace engine
