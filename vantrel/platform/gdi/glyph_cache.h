#pragma once
// The rendered glyphs of every realised font, kept within a fixed number of bytes: when an
// insertion goes over the budget the least recently used glyphs are dropped first. A glyph is
// handed out shared, so one that is evicted while it is being drawn stays valid until the drawing
// is done.

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vantrel::gdi {

// One rendered glyph: 8-bit coverage, placed relative to the pen position on the baseline.
struct TGlyph {
    int Left = 0;  // bitmap left edge relative to the pen
    int Top = 0;   // bitmap top edge above the baseline
    int Width = 0;
    int Rows = 0;
    std::vector<std::uint8_t> Coverage;  // Rows * Width
};

class TGlyphCache {
public:
    explicit TGlyphCache(std::size_t budgetBytes) : FBudget(budgetBytes) {}
    TGlyphCache(const TGlyphCache&) = delete;
    TGlyphCache& operator=(const TGlyphCache&) = delete;

    // The glyph of character c of font `font`, or nullptr; a hit becomes the most recent.
    std::shared_ptr<const TGlyph> Find(std::uint64_t font, unsigned char c);
    // Keeps a glyph, evicting the least recently used until the cache fits its budget again. A
    // glyph larger than the whole budget is not kept.
    void Insert(std::uint64_t font, unsigned char c, std::shared_ptr<const TGlyph> glyph);
    // Forgets every glyph of a font (it is being destroyed).
    void Drop(std::uint64_t font);

    // What the kept glyphs cost: coverage bytes plus a fixed overhead per glyph.
    std::size_t Bytes() const { return FBytes; }
    std::size_t Budget() const { return FBudget; }
    std::size_t Count() const { return FEntries.size(); }
    // Glyphs offered over the cache's life: each one was rendered for it.
    std::size_t Insertions() const { return FInsertions; }

    static std::size_t CostOf(const TGlyph& glyph);

private:
    struct TEntry {
        std::uint64_t Key = 0;
        std::shared_ptr<const TGlyph> Glyph;
        std::size_t Cost = 0;
    };
    static std::uint64_t KeyOf(std::uint64_t font, unsigned char c) { return (font << 8) | c; }
    void Erase(std::list<TEntry>::iterator it);

    std::size_t FBudget;
    std::size_t FBytes = 0;
    std::size_t FInsertions = 0;
    std::list<TEntry> FEntries;  // most recently used first
    std::unordered_map<std::uint64_t, std::list<TEntry>::iterator> FIndex;
};

}  // namespace vantrel::gdi
