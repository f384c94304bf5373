// Heap allocations made by this binary so far: the global operator new is replaced in
// CountingAllocator.cpp, a translation unit of its own so no call site sees malloc and free pair up.
#pragma once

#include <cstddef>

[[nodiscard]] std::size_t AllocationCount();
