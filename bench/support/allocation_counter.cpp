#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Every plain allocation goes through this program's operator new, which counts it; the array
// and nothrow forms call it too. The counter is the program's only global.
namespace {
std::atomic<std::uint64_t> AllocationCount{0};
}  // namespace

void* operator new(std::size_t Size)
{
    AllocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(Size == 0 ? 1 : Size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* P) noexcept { std::free(P); }
void operator delete(void* P, std::size_t) noexcept { std::free(P); }

namespace vantrel::bench {

std::uint64_t AllocationsSoFar() { return AllocationCount.load(std::memory_order_relaxed); }

}  // namespace vantrel::bench
