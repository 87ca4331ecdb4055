#pragma once
// Where the entries of one menu level lie in its window: one walk over the visible children of
// the item the level shows, shared by painting, hit testing and the placement of sub-menus, so
// they never disagree.
//
// The window has a raised 3D frame and one pixel of menu colour inside it. Each row spans the
// inner width; a text row has a gutter on the left for the check mark, the caption, the
// shortcut text right-aligned and a gutter on the right for the sub-menu arrow. A separator
// row is shorter and holds an etched line.

#include <vector>

#include <vantrel/platform/win/types.h>

namespace vantrel::vcl {

class TMenuItem;

struct TMenuRow {
    TMenuItem* Item = nullptr;
    int Index = 0;    // in the parent item's list
    win::TRect Rect;  // client coordinates
};

class TMenuLayout {
public:
    // Frame (2 pixels) plus the pixel of menu colour inside it.
    static constexpr int Border = 3;
    static constexpr int CheckGutter = 18;
    static constexpr int ArrowGutter = 18;
    static constexpr int ShortCutGap = 16;
    static constexpr int SeparatorHeight = 9;

    // Measures Parent's visible children with the font selected into DC.
    void Measure(win::HDC DC, const TMenuItem& Parent);

    const std::vector<TMenuRow>& Rows() const { return FRows; }
    win::TSize Size() const { return FSize; }
    // The row of the child at Index of the parent's list, or nullptr when it is not shown.
    const TMenuRow* RowOfItem(int Index) const;
    // The row under a client point, separators included; nullptr off the rows.
    const TMenuRow* RowAt(win::TPoint Point) const;

private:
    std::vector<TMenuRow> FRows;
    win::TSize FSize;
};

}  // namespace vantrel::vcl
