/*
 * Replaces the program's plain operator new and delete, so that allocations pass through
 * countedAlloc, which raises one count and, while tracing is on, keeps the call stack in a fixed
 * table. Callers read the count before and after a stretch of work and take the difference. The
 * table is never emptied, so printing reports all that was kept since the program started.
 */
#include "AllocationCounter.h"

#include <execinfo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
std::size_t gAllocations = 0;

// Fixed storage: recording an allocation must not allocate.
constexpr int kDepth = 14;
// Once this many stacks are kept, later allocations are still counted but no longer recorded.
constexpr std::size_t kKept = 4096;
struct Stack {
    void* frames[kDepth];
    int depth;
};
Stack gStacks[kKept];
std::size_t gKept = 0;
bool gTracing = false;
// Stops the recursion if taking a backtrace allocates through operator new.
thread_local bool tInside = false;

void record() {
    if (!gTracing || tInside || gKept == kKept) return;
    tInside = true;
    Stack& s = gStacks[gKept++];
    s.depth = backtrace(s.frames, kDepth);
    tInside = false;
}
} // namespace

std::size_t bench::allocations() { return gAllocations; }

void* bench::countedAlloc(std::size_t n) {
    ++gAllocations;
    record();
    // malloc(0) may return null, which operator new would take for a failure.
    return std::malloc(n ? n : 1);
}

void bench::countedFree(void* p) { std::free(p); }

void bench::traceAllocations(bool on) {
    static bool warm = false;
    if (on && !warm) {
        // The first call loads the unwinder, which allocates: do it before counting.
        void* frames[2];
        backtrace(frames, 2);
        warm = true;
    }
    gTracing = on;
}

void bench::printAllocationSites(std::FILE* out) {
    const bool was = gTracing;
    // Off while printing, so gKept and the table stay still under the sort.
    gTracing = false;
    // Group equal stacks; the recorder's own frame is left out when printed.
    std::size_t order[kKept];
    for (std::size_t i = 0; i < gKept; ++i) order[i] = i;
    auto less = [](const Stack& a, const Stack& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        return std::memcmp(a.frames, b.frames, sizeof(void*) * static_cast<std::size_t>(a.depth)) < 0;
    };
    std::sort(order, order + gKept, [&](std::size_t a, std::size_t b) { return less(gStacks[a], gStacks[b]); });
    struct Group { std::size_t first, count; };
    static Group groups[kKept];
    std::size_t n = 0;
    // Equal stacks are now neighbours: A A B gives the groups {A, 2} and {B, 1}.
    for (std::size_t i = 0; i < gKept;) {
        std::size_t j = i + 1;
        while (j < gKept && !less(gStacks[order[i]], gStacks[order[j]])) ++j;
        groups[n++] = {order[i], j - i};
        i = j;
    }
    std::sort(groups, groups + n, [](const Group& a, const Group& b) { return a.count > b.count; });
    std::fprintf(out, "%zu allocations kept, %zu call stacks\n", gKept, n);
    for (std::size_t g = 0; g < std::min<std::size_t>(n, 12); ++g) {
        const Stack& s = gStacks[groups[g].first];
        std::fprintf(out, "-- %zu x\n", groups[g].count);
        // backtrace_symbols_fd writes straight to the descriptor, past the stream's buffer;
        // without the flush the headings would land out of order.
        std::fflush(out);
        backtrace_symbols_fd(s.frames + 1, s.depth - 1, fileno(out));
    }
    gTracing = was;
}

// The replacements pair malloc with free by construction; GCC cannot see that
// through the inlined static initialisers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (void* p = bench::countedAlloc(n)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
