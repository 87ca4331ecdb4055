#pragma once
// The rendered glyphs of every realised font, kept within a fixed number of bytes. Each font owns
// one slot per character, through which it finds its glyph without a search; the cache empties
// the slot when it lets the glyph go.
//
// Eviction approximates least-recently-used with a clock: a hit only marks its glyph as used, and
// when an insertion goes over the budget a hand sweeps the glyphs in insertion order, giving each
// marked one a second chance (clearing its mark) and dropping the first unmarked one, until the
// new glyph fits. Hits stay as cheap as an array lookup, which matters when every character of
// every painted string is one.

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

namespace vantrel::gdi {

// Columns [Begin, End) of glyph row Row that hold ink. Gaps of fewer than kRunGap columns of
// zero coverage are kept inside a run: blending zero coverage leaves a pixel as it is, and one
// longer run costs less than two short ones.
struct TCoverageRun {
    int Row = 0;
    int Begin = 0;
    int End = 0;
};
constexpr int kRunGap = 4;

// One rendered glyph: 8-bit coverage, placed relative to the pen position on the baseline.
// Drawing visits only the runs, so the empty margins and gaps of a glyph cost nothing.
struct TGlyph {
    int Left = 0;  // bitmap left edge relative to the pen
    int Top = 0;   // bitmap top edge above the baseline
    int Width = 0;
    int Rows = 0;
    std::vector<std::uint8_t> Coverage;  // Rows * Width
    std::vector<TCoverageRun> Runs;      // row by row, left to right
    std::vector<std::uint32_t> RowRuns;  // Rows + 1 entries: row r's runs are [RowRuns[r], RowRuns[r + 1])

    // Finds the runs from the coverage; called once the coverage is complete.
    void IndexRuns();
};

class TGlyphCache {
public:
    class TSlot;

private:
    struct TEntry {
        std::shared_ptr<const TGlyph> Glyph;
        std::size_t Cost = 0;
        TSlot* Slot = nullptr;
        bool Used = false;
    };

public:
    // Where the cache records a glyph it keeps for one character of one font. A slot must stay
    // where it is while it holds a glyph, and be released before it goes away.
    class TSlot {
    public:
        TSlot() = default;
        TSlot(const TSlot&) = delete;
        TSlot& operator=(const TSlot&) = delete;

        bool Held() const { return FGlyph != nullptr; }
        // The glyph held, marked as used; nullptr when there is none. Valid until the cache's
        // next Insert.
        const TGlyph* Use()
        {
            if (FGlyph) FEntry->Used = true;
            return FGlyph;
        }

    private:
        friend class TGlyphCache;
        const TGlyph* FGlyph = nullptr;
        std::list<TEntry>::iterator FEntry;
    };

    explicit TGlyphCache(std::size_t budgetBytes) : FBudget(budgetBytes), FHand(FEntries.end()) {}
    TGlyphCache(const TGlyphCache&) = delete;
    TGlyphCache& operator=(const TGlyphCache&) = delete;

    // Keeps a glyph in the slot, evicting until the cache fits its budget again. A glyph larger
    // than the whole budget is not kept.
    void Insert(TSlot& slot, std::shared_ptr<const TGlyph> glyph);
    // Lets the slot's glyph go, if it holds one.
    void Release(TSlot& slot);

    // What the kept glyphs cost: coverage bytes plus a fixed overhead per glyph.
    std::size_t Bytes() const { return FBytes; }
    std::size_t Budget() const { return FBudget; }
    std::size_t Count() const { return FEntries.size(); }
    // Glyphs offered over the cache's life: each one was rendered for it.
    std::size_t Insertions() const { return FInsertions; }

    static std::size_t CostOf(const TGlyph& glyph);

private:
    void EvictOne();

    std::size_t FBudget;
    std::size_t FBytes = 0;
    std::size_t FInsertions = 0;
    std::list<TEntry> FEntries;  // in insertion order, from the hand on round to just behind it
    std::list<TEntry>::iterator FHand;
};

}  // namespace vantrel::gdi
