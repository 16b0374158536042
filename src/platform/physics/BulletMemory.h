#pragma once
// Bullet's heap memory. Bullet allocates as pairs come and go (an algorithm per
// pair, a cache per compound pair, arrays that grow): small blocks are kept on
// free lists by size and handed out again, so a steady step allocates nothing
// once the lists hold what a run needs. Installed before Bullet's first
// allocation; left out under AddressSanitizer, which should see every block.
#include <cstddef>

namespace host::bulletmemory {

/// True when Bullet's blocks come from the free lists.
bool pooled();
/// Blocks of Bullet's that are waiting on the free lists.
std::size_t waiting();

} // namespace host::bulletmemory
