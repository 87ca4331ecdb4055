#pragma once
// A node caption packed into 13 bytes: captions up to 12 bytes live inline in the node,
// longer ones in a heap buffer that the cell owns.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vantrel::vcl {

class TNodeText {
public:
    static constexpr std::size_t InlineCapacity = 12;

    TNodeText() noexcept = default;
    explicit TNodeText(std::string_view S);
    ~TNodeText() { Release(); }
    TNodeText(const TNodeText&) = delete;
    TNodeText& operator=(const TNodeText&) = delete;

    void Assign(std::string_view S);
    std::string_view View() const noexcept;
    bool IsInline() const noexcept { return FLength != LongTag; }

private:
    static constexpr std::uint8_t LongTag = 0xFF;

    void Release() noexcept;
    char* LongData() const noexcept;
    std::uint32_t LongLength() const noexcept;

    // Inline: the caption's bytes. Long: a char* followed by a 32-bit length, stored unaligned.
    char FBytes[InlineCapacity];
    std::uint8_t FLength = 0;
};

static_assert(sizeof(TNodeText) == TNodeText::InlineCapacity + 1 && alignof(TNodeText) == 1);

}  // namespace vantrel::vcl
