// Heap allocations made by this benchmark binary so far; the global operator new is replaced
// in LerpAllocationCount.cpp.
#pragma once

#include <cstddef>

[[nodiscard]] std::size_t LerpAllocationCount();
