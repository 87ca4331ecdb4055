#pragma once
// Heap bytes in use and their high-water mark while a watch is open, counted by replacing the
// program's global allocation functions. Include from the one source file of a benchmark
// program: the replacements are definitions. Outside a watch they cost one test of a flag.

#include <malloc.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace vantrel::bench {

struct THeapCounts {
    bool Watching = false;
    long long InUse = 0;  // bytes allocated minus bytes freed since the watch opened
    long long Peak = 0;   // the highest InUse has been since then
};

inline THeapCounts& HeapCounts() noexcept
{
    static THeapCounts counts;
    return counts;
}

// Counts from construction to destruction; PeakBytes() is the most the heap grew meanwhile.
class THeapPeakWatch {
public:
    THeapPeakWatch() noexcept { HeapCounts() = THeapCounts{true, 0, 0}; }
    ~THeapPeakWatch() { HeapCounts().Watching = false; }
    THeapPeakWatch(const THeapPeakWatch&) = delete;
    THeapPeakWatch& operator=(const THeapPeakWatch&) = delete;

    long long PeakBytes() const noexcept { return HeapCounts().Peak; }
};

inline void* CountedAllocate(std::size_t Size)
{
    void* p = std::malloc(Size == 0 ? 1 : Size);
    if (p == nullptr) throw std::bad_alloc();
    THeapCounts& counts = HeapCounts();
    if (counts.Watching) {
        counts.InUse += static_cast<long long>(malloc_usable_size(p));
        if (counts.InUse > counts.Peak) counts.Peak = counts.InUse;
    }
    return p;
}

inline void CountedFree(void* P) noexcept
{
    if (P == nullptr) return;
    THeapCounts& counts = HeapCounts();
    if (counts.Watching) counts.InUse -= static_cast<long long>(malloc_usable_size(P));
    std::free(P);
}

}  // namespace vantrel::bench

void* operator new(std::size_t Size) { return vantrel::bench::CountedAllocate(Size); }
void* operator new[](std::size_t Size) { return vantrel::bench::CountedAllocate(Size); }
void operator delete(void* P) noexcept { vantrel::bench::CountedFree(P); }
void operator delete[](void* P) noexcept { vantrel::bench::CountedFree(P); }
void operator delete(void* P, std::size_t) noexcept { vantrel::bench::CountedFree(P); }
void operator delete[](void* P, std::size_t) noexcept { vantrel::bench::CountedFree(P); }
