#pragma once
// Every heap allocation of a benchmark program is counted, so a benchmark can
// show that its steady state allocates nothing.
#include <cstddef>

namespace bench {
std::size_t allocations();
// Counted malloc and free, for libraries that take their own allocator (Bullet).
void* countedAlloc(std::size_t n);
void countedFree(void* p);
}
