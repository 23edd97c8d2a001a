// Counts every heap allocation of the process: linking AllocationCounter.cpp into an executable
// replaces the global operator new with a counting one. For tests and benchmarks that prove a
// warm frame allocates nothing.
#pragma once

namespace testing_support {

long long heapAllocations();

} // namespace testing_support
