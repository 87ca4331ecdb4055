// The view's rows in the system colours: in a dark scheme the glyphs' black, grey, silver and
// white take the window text, button shadow, button face and window colours, rows whose colours
// are system colours turn dark with light text, and the view's fixed default colours stay.

#include <array>
#include <cstdint>

#include "render/render_fixture.h"
#include "support/dark_scheme.h"

namespace vantrel::testing {
namespace {

constexpr TTreeOptions kNoGrid = DefaultTreeOptions - TTreeOptions{totDrawGrid};

class SchemeColors : public RenderTest {
protected:
    static std::uint32_t Dark(win::COLORREF Color) { return gdi::PixelFromColorRef(Color); }
    // What a classic glyph pixel shows in the dark scheme.
    static std::uint32_t InDarkScheme(std::uint32_t Classic)
    {
        switch (Classic) {
        case kBlack: return Dark(TDarkColors::WindowText);
        case kGray: return Dark(TDarkColors::BtnShadow);
        case kSilver: return Dark(TDarkColors::BtnFace);
        case kWhite: return Dark(TDarkColors::Window);
        default: return Classic;
        }
    }
    // Pixels at (X, Y) on that differ from Glyph with its colours mapped into the dark scheme.
    int DarkGlyphMismatches(vcl::TBitmap* Glyph, int X, int Y) const
    {
        int n = 0;
        for (int gy = 0; gy < Glyph->Height(); ++gy)
            for (int gx = 0; gx < Glyph->Width(); ++gx)
                if (Pixel(X + gx, Y + gy) != InDarkScheme(Rgb(Glyph->Canvas()->Pixels(gx, gy)))) ++n;
        Glyph->Canvas()->FreeHandle();
        return n;
    }
};

// Roots with every state glyph, and an expanded root with a leaf child and a collapsed one, each
// shown in the classic scheme first.
TEST_F(SchemeColors, GlyphsTakeTheSchemesColours)
{
    MakeView(300, 200, [](TVantrelView& v) {
        v.SetTreeOptions(kNoGrid - TTreeOptions{totNopaintNoChilds});
        v.SetBackgroundColor(vcl::clBtnFace);
    });
    for (int s = 1; s <= 5; ++s) Add(nullptr, "", s);
    TTreeNode* expanded = Add(nullptr, "");
    Add(expanded, "");
    TTreeNode* collapsed = Add(nullptr, "");
    Add(collapsed, "");
    expanded->Expand(false);
    Pump();
    struct TRow {
        const char* What;
        vcl::TBitmap* Glyph;
        int X, Y;
    };
    const std::array<TRow, 8> rows = {{
        {"unchecked", View->ButtonUnChecked(), 19, 1},
        {"checked", View->ButtonChecked(), 19, 17},
        {"grayed", View->ButtonGrayed(), 19, 33},
        {"optioned", View->ButtonOptioned(), 19, 49},
        {"unoptioned", View->ButtonUnOptioned(), 19, 65},
        {"expanded", View->ButtonExpanded(), 3, 82},
        {"leaf", View->ButtonNonChild(), 22, 98},
        {"collapsed", View->ButtonCollapsed(), 3, 114},
    }};
    for (const TRow& r : rows) ASSERT_EQ(GlyphMismatches(r.Glyph, r.X, r.Y), 0) << r.What << " in the classic scheme";
    const TDarkScheme dark;
    Pump();
    for (const TRow& r : rows) {
        EXPECT_EQ(DarkGlyphMismatches(r.Glyph, r.X, r.Y), 0) << r.What;
        EXPECT_NE(GlyphMismatches(r.Glyph, r.X, r.Y), 0) << r.What << " is not left as it was";
    }
}

TEST_F(SchemeColors, RowsInSystemColoursTurnDarkWithLightText)
{
    MakeView(300, 200, [](TVantrelView& v) {
        v.SetTreeOptions(kNoGrid);
        v.SetBackgroundColor(vcl::clBtnFace);
        v.SetSelBackgroundColor(vcl::clHighlight);
    });
    Add(nullptr, "Wide Wide");
    TTreeNode* selected = Add(nullptr, "Wide Wide");
    View->SetSelected(selected);
    Pump();
    const TDarkScheme dark;
    Pump();
    EXPECT_EQ(Pixel(250, 8), Dark(TDarkColors::BtnFace)) << "the background";
    EXPECT_EQ(Pixel(250, 40), Dark(TDarkColors::BtnFace)) << "below the rows";
    EXPECT_EQ(Pixel(250, 24), Dark(TDarkColors::Highlight)) << "the selected row";
    EXPECT_GT(CountColor(38, 0, 100, 16, Dark(TDarkColors::WindowText)), 0) << "the text";
    EXPECT_GT(CountColor(38, 16, 100, 32, Dark(TDarkColors::WindowText)), 0) << "the selected row's text";
    EXPECT_EQ(CountColor(0, 0, 300, 32, kBlack), 0) << "no classic text left";
}

// BackgroundColor and SelectedBackgroundColor default to fixed colours: they stay, while the
// glyphs and text follow the scheme.
TEST_F(SchemeColors, TheFixedDefaultColoursStay)
{
    MakeView(300, 200, [](TVantrelView& v) { v.SetTreeOptions(kNoGrid); });
    Add(nullptr, "Wide Wide", 2);
    TTreeNode* selected = Add(nullptr, "Wide Wide");
    View->SetSelected(selected);
    Pump();
    const TDarkScheme dark;
    Pump();
    EXPECT_EQ(Pixel(250, 8), kSilver);
    EXPECT_EQ(Pixel(250, 24), kGray);
    EXPECT_EQ(DarkGlyphMismatches(View->ButtonChecked(), 19, 1), 0);
    EXPECT_GT(CountColor(57, 0, 120, 16, Dark(TDarkColors::WindowText)), 0);
}

}  // namespace
}  // namespace vantrel::testing
