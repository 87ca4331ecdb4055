#pragma once
// How much one form file may ask for. A reader refuses a file past any of these where it says
// so, with the line and column, before it builds what was asked for: a file of a few megabytes
// never becomes gigabytes of components, strings or images. The nesting depths are the same for
// the reader and the writer: whatever the reader accepts the writer can write again, and the
// writer refuses only what the reader would refuse.

#include <cstddef>

namespace vantrel::vcl {

// Object blocks, the root counting as depth 1.
constexpr int kMaxComponentDepth = 64;
// Lists and collections inside one property value, the outermost counting as depth 1 (a tree's
// Items: one collection per level of nodes).
constexpr int kMaxValueDepth = 256;

// Values in one list, "( ... )": the strings of a string list, for one.
constexpr std::size_t kMaxFormListValues = std::size_t{1} << 18;
// Items in one collection, "< item ... end ... >".
constexpr std::size_t kMaxFormCollectionItems = std::size_t{1} << 16;
// Names in one set, "[ ... ]".
constexpr std::size_t kMaxFormSetNames = 4096;
// Bytes in one binary value, "{ ... }": a bitmap or an image list's strip.
constexpr std::size_t kMaxFormBinaryBytes = std::size_t{16} << 20;
// Object blocks in one file, the root's included.
constexpr std::size_t kMaxFormObjects = 250000;

// The limits one parse applies: the ones above unless a caller (a test) asks for others.
struct TFormLimits {
    std::size_t ListValues = kMaxFormListValues;
    std::size_t CollectionItems = kMaxFormCollectionItems;
    std::size_t SetNames = kMaxFormSetNames;
    std::size_t BinaryBytes = kMaxFormBinaryBytes;
    std::size_t Objects = kMaxFormObjects;
};

}  // namespace vantrel::vcl
