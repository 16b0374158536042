#pragma once
// Every heap allocation of a benchmark program is counted, so a benchmark can
// show that its steady state allocates nothing.
#include <cstddef>
#include <cstdio>

namespace bench {
std::size_t allocations();
// Counted malloc and free, for libraries that take their own allocator (Bullet).
void* countedAlloc(std::size_t n);
void countedFree(void* p);
/// While on, each allocation's call stack is kept (the first few thousand), so
/// that what still allocates in a steady state can be named.
void traceAllocations(bool on);
/// The kept call stacks, most frequent first, with their counts.
void printAllocationSites(std::FILE* out);
}
