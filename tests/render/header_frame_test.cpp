// The non-client area of the view: the client rectangle left inside the header band and the
// flat border, the two header cells with their captions, the flat frame's normal and hot looks
// with the pointer, the focus and design time, the colour switch on enabling, the Flat switch,
// the scroll bar beside the band, and a frame paint that fails or is clipped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/render_fixture.h"
#include "support/vantrel_view_access.h"
#include <vantrel/platform/gdi/regions.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/win/messages.h>

namespace vantrel::testing {
namespace {

constexpr int kW = 200;
constexpr int kH = 120;

class HeaderFrame : public RenderTest {
protected:
    // Inked extent of the window rectangle [X0, X1) x [Y0, Y1) against the button face.
    TInk CaptionInk(int X0, int Y0, int X1, int Y1) const { return InkColumns(X0, Y0, X1, Y1, kSilver, true); }

    int FirstInkRow(int X0, int Y0, int X1, int Y1) const
    {
        for (int y = Y0; y < Y1; ++y)
            for (int x = X0; x < X1; ++x)
                if (WindowPixel(x, y) != kSilver) return y;
        return -1;
    }

    bool HasBlack(int X0, int Y0, int X1, int Y1) const
    {
        for (int y = Y0; y < Y1; ++y)
            for (int x = X0; x < X1; ++x)
                if (WindowPixel(x, y) == kBlack) return true;
        return false;
    }

    // Where the flat frame's rings differ from the look asked for; empty when it matches. Rings
    // 1 and 2 at the bottom lie in rows that the items' background covers again, so only ring 0
    // is looked at there.
    std::string FrameMismatches(bool Hot) const
    {
        const int w = WindowWidth();
        const int h = WindowHeight();
        std::string out;
        for (int k = 0; k < 3; ++k) {
            // Ring 0 is the sunken edge when hot; ring 1 is button face (its light bottom-right
            // edge has the same colour); ring 2 is the window colour.
            const std::uint32_t topLeft = k == 2 ? kWhite : (k == 0 && Hot ? kGray : kSilver);
            const std::uint32_t bottomRight = k == 2 ? kWhite : (k == 0 && Hot ? kWhite : kSilver);
            const struct {
                const char* Side;
                int X, Y;
                std::uint32_t Expected;
            } points[] = {
                {"top", w / 2, k, topLeft},
                {"left", k, h / 2, topLeft},
                {"right", w - 1 - k, h / 2, bottomRight},
                {"bottom", w / 2, h - 1 - k, bottomRight},
                {"top-left corner", k, k, topLeft},
            };
            for (const auto& p : points)
                if ((k == 0 || std::string(p.Side) != "bottom") && WindowPixel(p.X, p.Y) != p.Expected)
                    out += "ring " + std::to_string(k) + " " + p.Side + "; ";
        }
        return out;
    }
};

// The client rectangle in window coordinates, by Flat, border, ShowHeaders and HeadersHeight.
TEST_F(HeaderFrame, ClientAreaLeftInsideTheBandAndTheBorder)
{
    const struct {
        const char* What;
        bool Flat;
        bool Headers;
        vcl::TBorderStyle Border;
        int HeadersHeight;
        win::TRect Client;
    } cases[] = {
        {"defaults", false, true, vcl::bsSingle, 17, {2, 18, kW - 2, kH - 2}},
        {"flat", true, true, vcl::bsNone, 17, {1, 17, kW - 1, kH - 1}},
        {"no headers: one row up into the border", false, false, vcl::bsSingle, 17, {2, 1, kW - 2, kH - 2}},
        {"flat, no headers", true, false, vcl::bsNone, 17, {1, 0, kW - 1, kH - 1}},
        {"no border", false, true, vcl::bsNone, 17, {0, 17, kW, kH}},
        {"taller band", false, true, vcl::bsSingle, 25, {2, 26, kW - 2, kH - 2}},
    };
    for (const auto& c : cases) {
        MakeView(kW, kH, [&](TVantrelView& v) {
            v.SetFlat(c.Flat);
            v.SetBorderStyle(c.Border);
            v.SetShowheaders(c.Headers);
            v.SetHeadersHeight(c.HeadersHeight);
        });
        const win::TPoint o = ClientOrigin();
        EXPECT_EQ(o.X, c.Client.Left) << c.What;
        EXPECT_EQ(o.Y, c.Client.Top) << c.What;
        EXPECT_EQ(o.X + View->ClientWidth(), c.Client.Right) << c.What;
        EXPECT_EQ(o.Y + View->ClientHeight(), c.Client.Bottom) << c.What;
        Form.reset();
    }
}

// Name cell (F, F, WO - F, 17 + Bd) and value cell (WO - F, F, W - F, 17 + Bd), each with a
// raised edge: light and highlight at the top and left, shadow and dark shadow at the bottom and
// right, button face inside.
TEST_F(HeaderFrame, TwoHeaderCellsWithRaisedEdges)
{
    for (const bool flat : {false, true}) {
        SCOPED_TRACE(flat ? "flat" : "not flat");
        MakeView(kW, kH, [&](TVantrelView& v) {
            v.SetFlat(flat);
            v.SetWidthOutline(90);
        });
        const int f = flat ? 1 : 0;
        const int bottom = 17 + (flat ? 0 : 1);  // exclusive
        const struct {
            const char* What;
            int X, Y;
            std::uint32_t Expected;
        } checks[] = {
            {"name right, shadow", 90 - f - 2, 8, kGray},
            {"name right, dark shadow", 90 - f - 1, 8, kBlack},
            {"value left, light", 90 - f, 8, kSilver},
            {"value left, highlight", 90 - f + 1, 8, kWhite},
            {"name bottom, dark shadow", 40, bottom - 1, kBlack},
            {"name bottom, shadow", 40, bottom - 2, kGray},
            {"value bottom, dark shadow", 150, bottom - 1, kBlack},
            {"name face", 60, 8, kSilver},
            {"value face", 150, 8, kSilver},
        };
        for (const auto& c : checks) EXPECT_EQ(WindowPixel(c.X, c.Y), c.Expected) << c.What;
        if (!flat) {
            // No frame over the outer edges.
            EXPECT_EQ(WindowPixel(0, 8), kSilver);
            EXPECT_EQ(WindowPixel(1, 8), kWhite);
            EXPECT_EQ(WindowPixel(40, 0), kSilver);
            EXPECT_EQ(WindowPixel(40, 1), kWhite);
            EXPECT_EQ(WindowPixel(kW - 2, 8), kGray);
            EXPECT_EQ(WindowPixel(kW - 1, 8), kBlack);
        }
        Form.reset();
    }
}

// Captions start 2 right of their cell's left and (cell height - TextHeight("W")) div 2 down,
// in black.
TEST_F(HeaderFrame, CaptionsPlacedInTheirCells)
{
    std::vector<int> tops;
    for (const int headersHeight : {17, 27}) {
        MakeView(kW, kH, [&](TVantrelView& v) {
            v.SetWidthOutline(90);
            v.SetHeadersHeight(headersHeight);
            v.SetPropText("Name");
            v.SetValuesText("Name");
        });
        const int bottom = headersHeight + 1 - 2;
        const TInk name = CaptionInk(2, 2, 88, bottom);
        const TInk value = CaptionInk(92, 2, kW - 2, bottom);
        ASSERT_TRUE(name.Inked);
        ASSERT_TRUE(value.Inked);
        EXPECT_GE(name.Left, 0 + 2);
        EXPECT_LE(name.Left, 0 + 3);
        EXPECT_GE(value.Left, 90 + 2);
        EXPECT_LE(value.Left, 90 + 3);
        EXPECT_LT(name.Right, 40) << "\"Name\" is short";
        EXPECT_TRUE(HasBlack(2, 2, 88, bottom));
        EXPECT_TRUE(HasBlack(92, 2, kW - 2, bottom));
        tops.push_back(FirstInkRow(2, 2, 88, bottom));
        EXPECT_EQ(FirstInkRow(92, 2, kW - 2, bottom), tops.back()) << "both cells use the same offset";
        Form.reset();
    }
    // Band of 18 rows: offset 2; of 28 rows: offset 7.
    EXPECT_EQ(tops[1] - tops[0], 5);
}

// The name cell of WidthOutline 90 is 90 wide; its long caption is cut with an ellipsis before
// the cell's right edge and nothing of it reaches the value cell.
TEST_F(HeaderFrame, LongCaptionEndsInAnEllipsisInsideItsCell)
{
    MakeView(kW, kH, [](TVantrelView& v) {
        v.SetWidthOutline(90);
        v.SetPropText("Caption of the name column, much too long");
    });
    EXPECT_TRUE(CaptionInk(2, 2, 40, 8).Inked) << "letters";
    EXPECT_FALSE(CaptionInk(78, 2, 88, 8).Inked) << "only dots at the end";
    const TInk dots = CaptionInk(70, 8, 88, 16);
    ASSERT_TRUE(dots.Inked);
    EXPECT_GE(dots.Right, 80);
    EXPECT_FALSE(CaptionInk(92, 2, kW - 2, 16).Inked) << "the value cell";
    EXPECT_EQ(WindowPixel(88, 4), kGray);
    EXPECT_EQ(WindowPixel(89, 4), kBlack);
}

TEST_F(HeaderFrame, NoHeaderWhenShowHeadersIsOff)
{
    MakeView(kW, kH, [](TVantrelView& v) {
        v.SetShowheaders(false);
        v.SetWidthOutline(90);
        v.SetPropText("Name");
        v.SetValuesText("Value");
    });
    // The sunken border's outer top row, then the client (no nodes: background only).
    EXPECT_EQ(WindowPixel(40, 0), kGray);
    for (int y = 1; y < 18; ++y) {
        EXPECT_EQ(WindowPixel(40, y), kSilver) << "y " << y;
        EXPECT_EQ(WindowPixel(120, y), kSilver) << "y " << y;
    }
    EXPECT_EQ(CountColor(0, 0, 85, 17, kSilver), 85 * 17) << "no caption";
}

// WidthOutline 0 or less: one cell across the whole width with PropText; ValuesText is not shown.
TEST_F(HeaderFrame, OneCellWithoutAColumnBoundary)
{
    for (const int wo : {0, -5, 90}) {
        SCOPED_TRACE(::testing::Message() << "WidthOutline " << wo);
        MakeView(kW, kH, [&](TVantrelView& v) {
            v.SetWidthOutline(wo);
            v.SetPropText("Name");
            v.SetValuesText("Value");
        });
        const TInk ink = CaptionInk(2, 2, kW - 2, 16);
        ASSERT_TRUE(ink.Inked);
        EXPECT_LE(ink.Left, 3);
        if (wo > 0) {
            EXPECT_GE(ink.Right, 92) << "the value caption";
        } else {
            EXPECT_LT(ink.Right, 40) << "only \"Name\"";
        }
        EXPECT_EQ(WindowPixel(kW - 2, 8), kGray);
        EXPECT_EQ(WindowPixel(kW - 1, 8), kBlack);
        Form.reset();
    }
}

// At run time the flat frame is hot while the view has the focus or the pointer is inside it.
TEST_F(HeaderFrame, FlatFrameHotWithFocusOrPointer)
{
    MakeView(kW, kH, [](TVantrelView& v) {
        v.SetFlat(true);
        v.SetWidthOutline(90);
    });
    Add(nullptr, "node");
    Pump();
    ASSERT_FALSE(View->Focused()) << "the form starts with the focus itself";
    enum TAct { aNothing, aFocusForm, aFocusView, aPointerIn, aPointerOut };
    const struct {
        const char* Step;
        TAct Act;
        bool Hot;
        bool MouseIn;
    } steps[] = {
        {"shown without the focus", aNothing, false, false},
        {"view takes the focus first", aFocusView, true, false},
        {"focus to the form", aFocusForm, false, false},
        {"pointer enters", aPointerIn, true, true},
        {"pointer leaves", aPointerOut, false, false},
        {"view takes the focus", aFocusView, true, false},
        {"pointer enters, focused", aPointerIn, true, true},
        {"focus leaves, pointer inside", aFocusForm, true, true},
        {"pointer leaves, unfocused", aPointerOut, false, false},
    };
    for (const auto& s : steps) {
        switch (s.Act) {
        case aNothing: break;
        case aFocusForm: win::SetFocus(Form->Handle()); break;
        case aFocusView: View->SetFocus(); break;
        case aPointerIn: win::MouseMoveTo(100, 60); break;
        case aPointerOut: win::MouseMoveTo(1000, 700); break;
        }
        Pump();
        EXPECT_EQ(View->MouseInControl(), s.MouseIn) << s.Step;
        EXPECT_EQ(FrameMismatches(s.Hot), "") << s.Step << (s.Hot ? ": hot look" : ": normal look");
    }
}

// At design time the look follows Enabled only.
TEST_F(HeaderFrame, FlatFrameAtDesignTimeHotWhenEnabled)
{
    MakeView(kW, kH, [](TVantrelView& v) { v.SetFlat(true); });
    View->SetDesigning(true);
    const struct {
        bool Enabled;
        bool PointerIn;
        bool Focus;
    } cases[] = {
        {true, false, false}, {true, true, false}, {true, false, true}, {false, false, false}, {false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "enabled " << c.Enabled << " pointer " << c.PointerIn << " focus " << c.Focus);
        View->SetEnabled(c.Enabled);
        if (c.Focus)
            View->SetFocus();
        else
            win::SetFocus(Form->Handle());
        win::MouseMoveTo(c.PointerIn ? 100 : 1000, c.PointerIn ? 60 : 700);
        Pump();
        TVantrelViewTestAccess::RedrawBorder(*View, nullptr);
        EXPECT_EQ(FrameMismatches(c.Enabled), "");
    }
}

// Enter and leave fire the events with and without Flat; only a flat view tracks the pointer
// and repaints its frame.
TEST_F(HeaderFrame, MouseEnterAndLeave)
{
    for (const bool flat : {false, true}) {
        SCOPED_TRACE(flat ? "flat" : "not flat");
        MakeView(kW, kH, [&](TVantrelView& v) { v.SetFlat(flat); });
        win::SetFocus(Form->Handle());
        Pump();
        std::vector<std::string> events;
        View->OnMouseEnter = [&](vcl::TObject* Sender) { events.push_back(Sender == View ? "enter" : "enter?"); };
        View->OnMouseLeave = [&](vcl::TObject* Sender) { events.push_back(Sender == View ? "leave" : "leave?"); };
        const std::uint32_t corner = WindowPixel(0, 0);

        win::MouseMoveTo(100, 60);
        Pump();
        EXPECT_EQ(View->MouseInControl(), flat);
        EXPECT_EQ(WindowPixel(0, 0), flat ? kGray : corner);
        win::MouseMoveTo(1000, 700);
        Pump();
        EXPECT_FALSE(View->MouseInControl());
        EXPECT_EQ(WindowPixel(0, 0), flat ? kSilver : corner);
        EXPECT_EQ(events, (std::vector<std::string>{"enter", "leave"}));
        Form.reset();
    }
}

TEST_F(HeaderFrame, EnablingSwitchesColorWhileItemsKeepBackgroundColor)
{
    MakeView(kW, kH);
    Add(nullptr, "");
    View->SetBackgroundColor(vcl::clYellow);
    EXPECT_EQ(View->Color(), vcl::clYellow);
    View->SetEnabled(false);
    EXPECT_EQ(View->Color(), vcl::clBtnFace);
    View->SetEnabled(true);
    EXPECT_EQ(View->Color(), vcl::clWindow);
    EXPECT_EQ(View->BackgroundColor(), vcl::clYellow);
    Repaint();
    EXPECT_EQ(Pixel(100, 8), Rgb(vcl::clYellow)) << "a row";
    EXPECT_EQ(Pixel(100, 60), Rgb(vcl::clYellow)) << "below the rows";
}

TEST_F(HeaderFrame, FlatSwitchesCtl3DAndBorderAndRecreatesOnlyOnChange)
{
    MakeView(kW, kH);
    const struct {
        bool Value;
        bool Recreated;
        bool Ctl3D;
        vcl::TBorderStyle Border;
    } steps[] = {
        {false, false, true, vcl::bsSingle},
        {true, true, false, vcl::bsNone},
        {true, false, false, vcl::bsNone},
        {false, true, true, vcl::bsSingle},
    };
    for (const auto& s : steps) {
        const win::HWND before = View->Handle();
        View->SetFlat(s.Value);
        EXPECT_EQ(View->Flat(), s.Value);
        EXPECT_EQ(View->Handle() != before, s.Recreated) << "Flat " << s.Value;
        EXPECT_EQ(View->Ctl3D(), s.Ctl3D) << "Flat " << s.Value;
        EXPECT_EQ(View->BorderStyle(), s.Border) << "Flat " << s.Value;
        Pump();
    }
    // Setting the current value leaves a border chosen meanwhile alone.
    View->SetBorderStyle(vcl::bsNone);
    View->SetFlat(false);
    EXPECT_EQ(View->BorderStyle(), vcl::bsNone);
}

// A long tree gets a vertical scroll bar beside the client area, below the band; the band spans
// the whole window width above both.
TEST_F(HeaderFrame, ScrollBarBesideTheClientBelowTheBand)
{
    MakeView(kW, kH, [](TVantrelView& v) { v.SetWidthOutline(90); });
    for (int i = 0; i < 30; ++i) Add(nullptr, "n" + std::to_string(i));
    Pump();
    win::TScrollBarLayout bar;
    ASSERT_TRUE(win::GetScrollBarLayout(View->Handle(), win::SB_VERT, bar));
    ASSERT_TRUE(bar.Visible);
    const int barWidth = win::GetSystemMetrics(win::SM_CXVSCROLL);
    EXPECT_EQ(View->ClientWidth(), kW - 4 - barWidth);
    EXPECT_EQ(bar.Bar.Top, 18);
    EXPECT_EQ(bar.Bar.Right, kW - 2);
    EXPECT_EQ(bar.Bar.Left, 2 + View->ClientWidth());
    // The band: the value cell's right edge at the window's right, its bottom over the bar.
    EXPECT_EQ(WindowPixel(kW - 1, 8), kBlack);
    EXPECT_EQ(WindowPixel(kW - 2, 8), kGray);
    EXPECT_EQ(WindowPixel(bar.Bar.Left + 4, 17), kBlack);
    EXPECT_EQ(WindowPixel(bar.Bar.Left + 4, 8), kSilver);
    // The bar's up arrow begins right below the band.
    EXPECT_NE(WindowPixel(bar.Bar.Left + 4, 19), kSilver);
}

// A flat frame painted for a region (screen coordinates) repaints only inside it; 1 stands for
// the whole frame. Regions made on the way are deleted.
TEST_F(HeaderFrame, FramePaintClippedToTheGivenRegion)
{
    MakeView(kW, kH, [](TVantrelView& v) { v.SetFlat(true); });
    // Away from the screen's origin, so that the region's screen coordinates differ from the
    // window's; without the focus, the frame has its normal look.
    Form->SetBounds(40, 30, kW, kH);
    win::SetFocus(Form->Handle());
    Pump();
    win::TRect window;
    win::GetWindowRect(View->Handle(), &window);
    const auto paintRed = [&] {
        gdi::TWindowDCGuard dc(View->Handle());
        gdi::TGdiObjectGuard red(gdi::CreateSolidBrush(gdi::ColorRefFromPixel(kRed)));
        const win::TRect all{0, 0, kW, kH};
        gdi::FillRect(dc.DC(), &all, static_cast<win::HBRUSH>(red.Get()));
    };

    paintRed();
    {
        gdi::TGdiObjectGuard left(gdi::CreateRectRgn(window.Left, window.Top, window.Left + kW / 2, window.Bottom));
        win::SendMessageA(View->Handle(), win::WM_NCPAINT, reinterpret_cast<win::WPARAM>(left.Get()), 0);
    }
    EXPECT_EQ(WindowPixel(0, kH / 2), kSilver) << "left ring, repainted";
    EXPECT_EQ(WindowPixel(40, 8), kSilver) << "header face, repainted";
    EXPECT_EQ(WindowPixel(kW - 1, kH / 2), kRed) << "right ring, outside the region";
    EXPECT_EQ(WindowPixel(150, 8), kRed) << "header face, outside the region";

    paintRed();
    win::SendMessageA(View->Handle(), win::WM_NCPAINT, 1, 0);
    EXPECT_EQ(FrameMismatches(false), "");
    EXPECT_EQ(WindowPixel(150, 8), kSilver);
}

// A failing frame paint (the canvas font cannot be made) propagates and gives its window DC back.
TEST_F(HeaderFrame, FailingFramePaintReleasesItsDeviceContext)
{
    MakeView(kW, kH, [](TVantrelView& v) {
        v.SetFlat(true);
        v.SetPropText("Name");
    });
    View->Canvas()->Font()->SetSize(14);
    const int dcs = gdi::GdiCounters().dcs;
    {
        TNoNewDrawingObjects quota;
        EXPECT_THROW(TVantrelViewTestAccess::RedrawBorder(*View, nullptr), vcl::Exception);
    }
    EXPECT_EQ(gdi::GdiCounters().dcs, dcs);
}

}  // namespace
}  // namespace vantrel::testing
