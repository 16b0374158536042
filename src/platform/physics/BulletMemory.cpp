#include "platform/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define SPRINTLINE_BULLET_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SPRINTLINE_BULLET_POOL 0
#endif
#endif
#ifndef SPRINTLINE_BULLET_POOL
#define SPRINTLINE_BULLET_POOL 1
#endif

namespace host::bulletmemory {

namespace {

constexpr std::size_t kClass = 64;
constexpr std::uint32_t kClasses = 64;  // blocks up to 4 KiB are kept
constexpr std::uint32_t kLoose = kClasses;  // larger or more aligned: straight from the heap
constexpr std::size_t kAlign = 16;

// Just before each block: its size class, and where its memory starts.
struct alignas(kAlign) Header {
    std::uint32_t sizeClass;
    void* base;
};
static_assert(sizeof(Header) == kAlign);

struct FreeNode { FreeNode* next; };

std::mutex lock;  // Bullet is stepped on one thread, but nothing here relies on it
std::array<FreeNode*, kClasses> freeLists{};
std::size_t waitingCount = 0;

void* allocate(std::size_t size, int alignment) {
    const auto align = static_cast<std::size_t>(alignment > 0 ? alignment : 1);
    if (align <= kAlign) {
        const auto c = static_cast<std::uint32_t>(std::max<std::size_t>(1, (size + kClass - 1) / kClass));
        if (c < kClasses) {
            {
                std::lock_guard<std::mutex> hold(lock);
                if (FreeNode* n = freeLists[c]) {
                    freeLists[c] = n->next;
                    --waitingCount;
                    return n;
                }
            }
            void* base = ::operator new(sizeof(Header) + c * kClass);
            auto* h = static_cast<Header*>(base);
            *h = Header{c, base};
            return h + 1;
        }
    }
    void* base = ::operator new(size + align + sizeof(Header));
    const auto at = (reinterpret_cast<std::uintptr_t>(base) + sizeof(Header) + align - 1) & ~(align - 1);
    auto* h = reinterpret_cast<Header*>(at) - 1;
    *h = Header{kLoose, base};
    return reinterpret_cast<void*>(at);
}

void release(void* p) {
    if (!p) return;
    Header* h = static_cast<Header*>(p) - 1;
    if (h->sizeClass == kLoose) {
        ::operator delete(h->base);
        return;
    }
    std::lock_guard<std::mutex> hold(lock);
    auto* n = static_cast<FreeNode*>(p);
    n->next = freeLists[h->sizeClass];
    freeLists[h->sizeClass] = n;
    ++waitingCount;
}

#if SPRINTLINE_BULLET_POOL
// Before main: no block of Bullet's may come from elsewhere and be freed here.
[[maybe_unused]] const bool installed = [] {
    btAlignedAllocSetCustomAligned(allocate, release);
    return true;
}();
#endif

} // namespace

bool pooled() { return SPRINTLINE_BULLET_POOL != 0; }

std::size_t waiting() {
    std::lock_guard<std::mutex> hold(lock);
    return waitingCount;
}

} // namespace host::bulletmemory
