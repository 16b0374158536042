#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstring>

#include "platform/physics/BulletMemory.h"

namespace {

bool aligned(const void* p, int to) { return reinterpret_cast<std::uintptr_t>(p) % static_cast<std::uintptr_t>(to) == 0; }

// Freed blocks wait by size and come back for the next block of their size,
// aligned as asked; blocks too large or too aligned for the lists still work.
TEST(BulletMemory, FreedBlocksComeBackForTheirSizeAlignedAsAsked) {
    if (!host::bulletmemory::pooled()) GTEST_SKIP() << "under AddressSanitizer every block is the heap's";
    struct Case { std::size_t size; int align; bool kept; };
    const Case cases[] = {
        {1, 16, true}, {64, 16, true}, {65, 16, true}, {4000, 16, true}, {5000, 16, false}, {64, 64, false}, {300, 128, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        void* a = btAlignedAlloc(c.size, c.align);
        ASSERT_TRUE(aligned(a, c.align));
        std::memset(a, 0xab, c.size);
        const std::size_t before = host::bulletmemory::waiting();
        btAlignedFree(a);
        EXPECT_EQ(host::bulletmemory::waiting(), before + (c.kept ? 1 : 0));
        void* b = btAlignedAlloc(c.size, c.align);
        ASSERT_TRUE(aligned(b, c.align));
        if (c.kept) { EXPECT_EQ(b, a) << "the waiting block is handed out again"; }
        std::memset(b, 0xcd, c.size);
        btAlignedFree(b);
    }
    // A waiting block of one size is not handed out for another.
    void* small = btAlignedAlloc(32, 16);
    void* large = btAlignedAlloc(1000, 16);
    btAlignedFree(small);
    btAlignedFree(large);
    void* again = btAlignedAlloc(1000, 16);
    EXPECT_EQ(again, large);
    void* againSmall = btAlignedAlloc(40, 16);
    EXPECT_EQ(againSmall, small) << "32 and 40 bytes are one size class";
    std::memset(again, 0, 1000);
    btAlignedFree(again);
    btAlignedFree(againSmall);
}

}  // namespace
