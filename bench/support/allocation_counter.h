#pragma once
// The benchmark program's own allocation functions (allocation_counter.cpp replaces the global
// operator new and delete): how many allocations the program has made so far, and how far the
// heap grew while a watch was open. A benchmark reads the count before and after its loop to tell
// how many allocations one run of its work makes; outside a watch the growth costs one test of a
// flag.

#include <cstdint>

namespace vantrel::bench {

std::uint64_t AllocationsSoFar();

// Counts heap bytes from construction to destruction; PeakBytes() is the most the heap grew
// meanwhile. Watches do not nest.
class THeapPeakWatch {
public:
    THeapPeakWatch() noexcept;
    ~THeapPeakWatch();
    THeapPeakWatch(const THeapPeakWatch&) = delete;
    THeapPeakWatch& operator=(const THeapPeakWatch&) = delete;

    long long PeakBytes() const noexcept;
};

}  // namespace vantrel::bench
