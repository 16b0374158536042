#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
std::size_t gAllocations = 0;
}

std::size_t bench::allocations() { return gAllocations; }

void* bench::countedAlloc(std::size_t n) {
    ++gAllocations;
    return std::malloc(n ? n : 1);
}

void bench::countedFree(void* p) { std::free(p); }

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
