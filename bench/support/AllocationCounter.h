// Heap allocations made by a benchmark binary so far. The global operator new and
// delete are replaced in AllocationCounter.cpp (a translation unit of its own, so no call
// site sees malloc and free pair up); a binary that links bench_support counts all of them.
#pragma once

#include <cstddef>

[[nodiscard]] std::size_t AllocationCount();
