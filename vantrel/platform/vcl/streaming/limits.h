#pragma once
// How deep form-file text may nest, the same for the reader and the writer: whatever the reader
// accepts the writer can write again, and the writer refuses only what the reader would refuse.

namespace vantrel::vcl {

// Object blocks, the root counting as depth 1.
constexpr int kMaxComponentDepth = 64;
// Lists and collections inside one property value, the outermost counting as depth 1 (a tree's
// Items: one collection per level of nodes).
constexpr int kMaxValueDepth = 256;

}  // namespace vantrel::vcl
