#pragma once

// Heap allocations of the whole program, counted by the operator new that AllocationCount.cpp
// puts in place of the standard one; a benchmark linked with it reads the count around the
// frames it measures.
namespace tf_bench {

// Allocations made since the program started.
long long AllocationCount();

}  // namespace tf_bench
