#include "platform/core/SteadyHeap.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>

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
        const size_t before = OwnPagesInUse();
        held = std::malloc(bytes);
        std::memset(held, 1, bytes);
        EXPECT_GE(OwnPagesInUse(), before + bytes);
        std::free(held);
        // Given back at once, not kept in the heap.
        EXPECT_EQ(OwnPagesInUse(), before);
    }
}

}  // namespace
}  // namespace engine
