#pragma once
// How many allocations the program has made so far: a benchmark linked with the counter reads it
// before and after its loop to tell how many allocations one run of its work makes.

#include <cstdint>

namespace vantrel::bench {

std::uint64_t AllocationsSoFar();

}  // namespace vantrel::bench
