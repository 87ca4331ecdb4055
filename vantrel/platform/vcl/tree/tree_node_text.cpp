/*
 * Keeps a caption either in the object's own bytes or through a pointer and length packed into
 * those same bytes, with FLength telling the two forms apart. The constructor and Assign choose
 * the form by size; View and Release check FLength before they interpret the bytes. Assign copies
 * the new caption before it releases the old one, since the source may lie in the old buffer.
 */
#include <vantrel/platform/vcl/tree/tree_node_text.h>

#include <cstring>
#include <limits>
#include <stdexcept>

namespace vantrel::vcl {

// With 8-byte pointers the long form takes 8 + 4 = 12 bytes and fills FBytes exactly.
static_assert(sizeof(char*) + sizeof(std::uint32_t) <= TNodeText::InlineCapacity);

namespace {

// Copies at most InlineCapacity bytes with fixed-size moves the compiler keeps inline; the two
// moves overlap when N is not a power of two. Every byte is read before any is written.
void CopyShort(char* Target, const char* Source, std::size_t N) noexcept
{
    if (N >= 8) {
        std::uint64_t head, tail;
        std::memcpy(&head, Source, 8);
        std::memcpy(&tail, Source + N - 8, 8);
        std::memcpy(Target, &head, 8);
        std::memcpy(Target + N - 8, &tail, 8);
    } else if (N >= 4) {
        std::uint32_t head, tail;
        std::memcpy(&head, Source, 4);
        std::memcpy(&tail, Source + N - 4, 4);
        std::memcpy(Target, &head, 4);
        std::memcpy(Target + N - 4, &tail, 4);
    } else if (N > 0) {
        // For N = 1 all three are byte 0, for N = 2 the last two are both byte 1. With N = 0
        // nothing is read, so Source may then be null.
        const char first = Source[0];
        const char middle = Source[N / 2];
        const char last = Source[N - 1];
        Target[0] = first;
        Target[N / 2] = middle;
        Target[N - 1] = last;
    }
}

}  // namespace

TNodeText::TNodeText(std::string_view S)
{
    if (S.size() <= InlineCapacity) {
        CopyShort(FBytes, S.data(), S.size());
        FLength = static_cast<std::uint8_t>(S.size());
    } else {
        Assign(S);
    }
}

void TNodeText::Assign(std::string_view S)
{
    if (S.size() <= InlineCapacity) {
        // S may point into our own long buffer, so copy before releasing it.
        char copy[InlineCapacity];
        CopyShort(copy, S.data(), S.size());
        Release();
        CopyShort(FBytes, copy, S.size());
        FLength = static_cast<std::uint8_t>(S.size());
        return;
    }
    if (S.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("node text too long");
    // Allocated before anything changes: if new throws, the old caption is still whole.
    char* data = new char[S.size()];
    std::memcpy(data, S.data(), S.size());
    Release();
    const auto length = static_cast<std::uint32_t>(S.size());
    std::memcpy(FBytes, &data, sizeof data);
    std::memcpy(FBytes + sizeof data, &length, sizeof length);
    FLength = LongTag;
}

std::string_view TNodeText::View() const noexcept
{
    if (IsInline()) return {FBytes, FLength};
    return {LongData(), LongLength()};
}

void TNodeText::Release() noexcept
{
    if (!IsInline()) delete[] LongData();
    // Dropping the long tag keeps a second Release, such as the destructor's, from freeing the
    // buffer again.
    FLength = 0;
}

char* TNodeText::LongData() const noexcept
{
    char* data = nullptr;
    std::memcpy(&data, FBytes, sizeof data);
    return data;
}

std::uint32_t TNodeText::LongLength() const noexcept
{
    std::uint32_t length = 0;
    std::memcpy(&length, FBytes + sizeof(char*), sizeof length);
    return length;
}

}  // namespace vantrel::vcl
