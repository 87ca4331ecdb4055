/*
 * Stacks the visible children of a menu item into rows and finds a row again by child index or by
 * client point. Measure rebuilds the rows and the size from scratch, so it has to run before
 * either lookup. The pointers the lookups return lead into the row list and die with the next
 * Measure.
 */
#include <vantrel/platform/vcl/menus/menu_layout.h>

#include <algorithm>

#include <vantrel/platform/gdi/font_engine.h>
#include <vantrel/platform/gdi/text_ops.h>
#include <vantrel/platform/vcl/controls/shortcuts.h>
#include <vantrel/platform/vcl/menus/menu_item.h>

namespace vantrel::vcl {

using namespace win;

namespace {

int TextWidthOf(HDC DC, const String& Text)
{
    SIZE size;
    if (Text.empty() || !gdi::GetTextExtentPoint32A(DC, Text.c_str(), static_cast<int>(Text.size()), &size)) return 0;
    return size.cx;
}

}  // namespace

void TMenuLayout::Measure(HDC DC, const TMenuItem& Parent)
{
    FRows.clear();
    gdi::TEXTMETRICA metrics;
    gdi::GetTextMetricsA(DC, &metrics);
    // Room for the text and the check mark, whichever is taller.
    const int itemHeight = std::max<int>(metrics.tmHeight + 6, 16);

    int captionWidth = 0;
    int shortCutWidth = 0;
    int y = Border;
    for (int i = 0; i < Parent.Count(); ++i) {
        TMenuItem* item = Parent.Items(i);
        if (!item->Visible()) continue;
        const int height = item->IsLine() ? SeparatorHeight : itemHeight;
        // The width is still unknown, so Right stays at Border until the loop below sets it. With
        // text rows 19 pixels high, a text, a separator and a text take 3..22, 22..31 and 31..50,
        // and the height becomes 53.
        FRows.push_back({item, i, Rect(Border, y, Border, y + height)});
        y += height;
        if (item->IsLine()) continue;
        captionWidth = std::max(captionWidth, TextWidthOf(DC, StripHotkey(item->Caption())));
        shortCutWidth = std::max(shortCutWidth, TextWidthOf(DC, ShortCutToText(item->ShortCut())));
    }
    // Captions 40 wide and shortcuts 30 wide give 18 + 40 + 46 + 18 = 122.
    const int inner = CheckGutter + captionWidth + (shortCutWidth > 0 ? ShortCutGap + shortCutWidth : 0) + ArrowGutter;
    for (TMenuRow& row : FRows) row.Rect.Right = Border + inner;
    FSize = {inner + 2 * Border, y + Border};
}

// Compares the stored list index, since hidden children make it differ from the row's position.
const TMenuRow* TMenuLayout::RowOfItem(int Index) const
{
    const auto it = std::find_if(FRows.begin(), FRows.end(), [Index](const TMenuRow& R) { return R.Index == Index; });
    return it == FRows.end() ? nullptr : &*it;
}

const TMenuRow* TMenuLayout::RowAt(TPoint Point) const
{
    for (const TMenuRow& row : FRows)
        if (Point.X >= row.Rect.Left && Point.X < row.Rect.Right && Point.Y >= row.Rect.Top &&
            Point.Y < row.Rect.Bottom)
            return &row;
    return nullptr;
}

}  // namespace vantrel::vcl
