// PaintHandler and PaintWindow: a control over a system control class paints the window's own
// picture and its own drawing into one device context, from WM_PAINT or from a DC handed in.

#include "controls_fixture.h"

#include <vantrel/platform/gdi/clipping.h>
#include <vantrel/platform/gdi/dc_guards.h>
#include <vantrel/platform/gdi/drawing.h>
#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/gdi/sys_colors.h>
#include <vantrel/platform/vcl/controls/edit.h>

namespace vantrel::vcl::testing {
namespace {

using namespace win;

// An edit that draws a black square at its right end and keeps the edit's painting off it.
class TMarkedEdit : public TEdit {
public:
    using TEdit::TEdit;

    static TMessageTable<TMarkedEdit> MessageRoutes()
    {
        static constexpr auto routes = MakeRoutes(std::to_array<TMessageRoute<TMarkedEdit>>({
            VANTREL_ROUTE(TMarkedEdit, WM_PAINT, WMPaint),
        }));
        return routes.Table();
    }
    void Dispatch(TMessage& Message) override
    {
        if (!RouteMessage(*this, MessageRoutes(), Message)) TEdit::Dispatch(Message);
    }

    int Paints = 0;

protected:
    virtual void WMPaint(TWMPaint& Message) { PaintHandler(Message); }

    void PaintWindow(HDC DC) override
    {
        ++Paints;
        gdi::PatBlt(DC, Width() - 10, 0, 10, Height(), gdi::BLACKNESS);
        gdi::ExcludeClipRect(DC, Width() - 10, 0, Width(), Height());
        TEdit::PaintWindow(DC);
    }
};

class PaintHandlerTest : public ControlsTest {};

TEST_F(PaintHandlerTest, TheWindowsPaintingAndTheControlsShareOneDeviceContext)
{
    auto form = MakeForm();
    auto* edit = new TMarkedEdit(form.get());
    edit->SetBorderStyle(bsNone);
    edit->SetBounds(10, 10, 100, 20);
    edit->SetParent(form.get());
    form->Show();
    Pump();
    auto pixel = [&](int X, int Y) {
        const TPoint p = edit->ClientToScreen(Point(X, Y));
        return gdi::GetScreenPixel(p.X, p.Y);
    };
    EXPECT_GT(edit->Paints, 0);
    EXPECT_EQ(pixel(95, 10), RGB(0, 0, 0));
    EXPECT_EQ(pixel(5, 10), gdi::GetSysColor(COLOR_WINDOW)) << "the edit painted its background";
    RECT update;
    EXPECT_FALSE(GetUpdateRect(edit->Handle(), &update, FALSE)) << "BeginPaint validated the window";

    // A DC handed in: drawn into as it is, and nothing validated.
    const int before = edit->Paints;
    InvalidateRect(edit->Handle(), nullptr, FALSE);
    {
        gdi::TWindowDCGuard dc(edit->Handle(), gdi::TWindowDCGuard::aClient);
        SendMessageA(edit->Handle(), WM_PAINT, HandleValue(dc.DC()), 0);
    }
    EXPECT_EQ(edit->Paints, before + 1);
    EXPECT_TRUE(GetUpdateRect(edit->Handle(), &update, FALSE));
    Pump();
    form.reset();
}

}  // namespace
}  // namespace vantrel::vcl::testing
