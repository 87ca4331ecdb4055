#pragma once
// TSet<Enum>: a set of enumeration values, one bit per ordinal (ordinals 0..63), as the
// classic "set of" types are. Brace construction reads like the Pascal literal:
//   TTreeOptions Options{totShowLines, totEditing};
//   Options = Options | TTreeOptions{totDrawGrid};
//   if (Options.Contains(totEditing)) ...

#include <cassert>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace vantrel::vcl {

template <class E>
class TSet {
    static_assert(std::is_enum_v<E>, "TSet holds enumeration values");

public:
    using Element = E;

    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> Items)
    {
        for (E item : Items) Include(item);
    }

    static constexpr TSet FromBits(std::uint64_t Bits)
    {
        TSet result;
        result.FBits = Bits;
        return result;
    }
    constexpr std::uint64_t Bits() const { return FBits; }

    constexpr bool Contains(E Item) const { return (FBits & Bit(Item)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr int Count() const
    {
        int n = 0;
        for (std::uint64_t b = FBits; b != 0; b &= b - 1) ++n;
        return n;
    }

    constexpr TSet& Include(E Item)
    {
        FBits |= Bit(Item);
        return *this;
    }
    constexpr TSet& Exclude(E Item)
    {
        FBits &= ~Bit(Item);
        return *this;
    }

    constexpr TSet& operator|=(TSet Other)
    {
        FBits |= Other.FBits;
        return *this;
    }
    constexpr TSet& operator&=(TSet Other)
    {
        FBits &= Other.FBits;
        return *this;
    }
    constexpr TSet& operator-=(TSet Other)
    {
        FBits &= ~Other.FBits;
        return *this;
    }

    friend constexpr TSet operator|(TSet A, TSet B) { return A |= B; }
    friend constexpr TSet operator&(TSet A, TSet B) { return A &= B; }
    friend constexpr TSet operator-(TSet A, TSet B) { return A -= B; }
    friend constexpr bool operator==(TSet A, TSet B) { return A.FBits == B.FBits; }

    // True when every member of Other is also in this set (Pascal's "<=").
    constexpr bool ContainsAll(TSet Other) const { return (Other.FBits & ~FBits) == 0; }

private:
    static constexpr std::uint64_t Bit(E Item)
    {
        const auto ordinal = static_cast<std::uint64_t>(Item);
        assert(ordinal < 64 && "set members have ordinals below 64");
        return std::uint64_t{1} << ordinal;
    }

    std::uint64_t FBits = 0;
};

template <class T>
struct IsSetType : std::false_type {};
template <class E>
struct IsSetType<TSet<E>> : std::true_type {};

}  // namespace vantrel::vcl
