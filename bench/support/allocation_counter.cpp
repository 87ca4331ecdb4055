#include "allocation_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Every plain allocation goes through this program's operator new, which counts it and, while a
// watch is open, adds its usable size to the bytes in use; the array and nothrow forms call it
// too. These counters are the program's only globals.
namespace {

std::atomic<std::uint64_t> AllocationCount{0};

struct THeapCounts {
    bool Watching = false;
    long long InUse = 0;  // bytes allocated minus bytes freed since the watch opened
    long long Peak = 0;   // the highest InUse has been since then
};

THeapCounts& HeapCounts() noexcept
{
    static THeapCounts counts;
    return counts;
}

void* CountedAllocate(std::size_t Size)
{
    AllocationCount.fetch_add(1, std::memory_order_relaxed);
    void* p = std::malloc(Size == 0 ? 1 : Size);
    if (p == nullptr) throw std::bad_alloc();
    THeapCounts& counts = HeapCounts();
    if (counts.Watching) {
        counts.InUse += static_cast<long long>(malloc_usable_size(p));
        if (counts.InUse > counts.Peak) counts.Peak = counts.InUse;
    }
    return p;
}

void CountedFree(void* P) noexcept
{
    if (P == nullptr) return;
    THeapCounts& counts = HeapCounts();
    if (counts.Watching) counts.InUse -= static_cast<long long>(malloc_usable_size(P));
    std::free(P);
}

}  // namespace

void* operator new(std::size_t Size) { return CountedAllocate(Size); }
void* operator new[](std::size_t Size) { return CountedAllocate(Size); }
void operator delete(void* P) noexcept { CountedFree(P); }
void operator delete[](void* P) noexcept { CountedFree(P); }
void operator delete(void* P, std::size_t) noexcept { CountedFree(P); }
void operator delete[](void* P, std::size_t) noexcept { CountedFree(P); }

namespace vantrel::bench {

std::uint64_t AllocationsSoFar() { return AllocationCount.load(std::memory_order_relaxed); }

THeapPeakWatch::THeapPeakWatch() noexcept { HeapCounts() = THeapCounts{true, 0, 0}; }
THeapPeakWatch::~THeapPeakWatch() { HeapCounts().Watching = false; }
long long THeapPeakWatch::PeakBytes() const noexcept { return HeapCounts().Peak; }

}  // namespace vantrel::bench
