#include <vantrel/platform/gdi/pixel_fill.h>

#include <algorithm>

namespace vantrel::gdi {

namespace {

// Under the address sanitizer the fill stays in C++ so that every store is checked.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Below this many pixels the string store's start-up costs more than the compiler's vector loop
// (bench_pixel_fill: a 128-pixel run is twice as fast in the loop, a 400-pixel one a fifth
// faster by the string store).
constexpr std::size_t kStringStoreMinimum = 320;

}  // namespace

void FillPixels(TPixel* first, std::size_t count, TPixel value)
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (!kSanitized && count >= kStringStoreMinimum) {
        // rep stosd: the processor's own fast string store writes whole cache lines at a time.
        asm volatile("rep stosl" : "+D"(first), "+c"(count) : "a"(value) : "memory");
        return;
    }
#endif
    std::fill_n(first, count, value);
}

void FillSurfaceRect(TSurface& surface, const win::TRect& rect, TPixel value)
{
    if (rect.Left >= rect.Right || rect.Top >= rect.Bottom) return;
    const auto width = static_cast<std::size_t>(rect.Right - rect.Left);
    if (rect.Left == 0 && rect.Right == surface.Width()) {
        FillPixels(surface.Row(rect.Top), width * static_cast<std::size_t>(rect.Bottom - rect.Top), value);
        return;
    }
    for (int y = rect.Top; y < rect.Bottom; ++y) FillPixels(surface.Row(y) + rect.Left, width, value);
}

}  // namespace vantrel::gdi
