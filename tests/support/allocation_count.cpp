/*
 * Replaces the global operator new and delete of the whole test program and counts the calls to
 * new in one atomic, which allocations_made() reads.
 */
#include "support/allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the next line would take for exhausted memory.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) std::abort();  // built without exceptions: nothing to throw
    return p;
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace test_support {

long allocations_made() { return allocations.load(std::memory_order_relaxed); }

}  // namespace test_support
