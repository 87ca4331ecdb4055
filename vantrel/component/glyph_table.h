#pragma once
// The eight glyphs of TVantrelView, in one table: the published property that stores each, the
// resource of the component module it is loaded from, and the node state it shows. The view's
// construction, its state glyphs and its published interface all read this table, in this order.

#include <array>
#include <cstddef>
#include <cstdint>

#include <vantrel/component/vantrel_types.h>

namespace vantrel {

// A glyph's place in the table and in the view's glyph array.
enum TGlyphKind : std::uint8_t {
    gkChecked,
    gkUnChecked,
    gkGrayed,
    gkOptioned,
    gkUnOptioned,
    gkCollapsed,
    gkExpanded,
    gkNonChild,
};

struct TGlyphInfo {
    const char* Property;
    const char* Resource;
    // The node state index that shows this glyph beside the text; 0 for the expand buttons,
    // which no state index selects.
    int StateIndex;
};

inline constexpr std::array<TGlyphInfo, 8> GlyphTable{{
    {"ButtonChecked", "BUTTONCHECKED", siChecked},
    {"ButtonUnChecked", "BUTTONUNCHECKED", siUnchecked},
    {"ButtonGrayed", "BUTTONGRAYED", siGrayed},
    {"ButtonOptioned", "BUTTONOPTIONED", siOptioned},
    {"ButtonUnOptioned", "BUTTONUNOPTIONED", siUnoptioned},
    {"ButtonCollapsed", "BUTTONCOLLAPSED", 0},
    {"ButtonExpanded", "BUTTONEXPANDED", 0},
    {"ButtonNonChild", "BUTTONNONCHILD", 0},
}};

inline constexpr std::size_t GlyphCount = GlyphTable.size();
static_assert(gkNonChild + 1 == GlyphCount, "one table row per glyph kind, in the same order");

}  // namespace vantrel
