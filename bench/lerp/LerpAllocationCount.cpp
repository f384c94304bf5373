// Counting replacement of the global operator new and delete for bench_lerp.
#include "LerpAllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Every operator new here goes through Allocate, which adds one to a relaxed atomic counter and
// then calls malloc. The deletes only free and don't lower the count, so a caller measures by
// subtracting two readings.
std::atomic<std::size_t> g_allocations{0};

void* Allocate(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for a failure, so a zero size asks for one
    // byte.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

std::size_t LerpAllocationCount() { return g_allocations.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
