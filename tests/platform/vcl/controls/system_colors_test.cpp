// Controls and the system colours: a change of scheme reaches every control once, windowed or
// not, and a control whose colours are system colours repaints in the new ones while one with
// fixed colours keeps them.

#include <algorithm>
#include <vector>

#include "controls_fixture.h"
#include "support/dark_scheme.h"
#include <vantrel/platform/gdi/sys_colors.h>
#include <vantrel/platform/vcl/controls/edit.h>
#include <vantrel/platform/vcl/controls/list_box.h>
#include <vantrel/platform/vcl/graphics/colors.h>
#include <vantrel/platform/vcl/strings.h>

namespace vantrel::vcl::testing {
namespace {

using vantrel::testing::TDarkColors;
using vantrel::testing::TDarkScheme;

template <class Base>
class TSchemeListener : public Base {
public:
    using Base::Base;
    int Told = 0;

protected:
    void CMSysColorChange(win::TMessage& Message) override
    {
        ++Told;
        Base::CMSysColorChange(Message);
    }
};

class SystemColorsTest : public ControlsTest {
protected:
    // The screen pixels of Control's client rectangle.
    static std::vector<win::COLORREF> ClientPixels(TControl& Control)
    {
        std::vector<win::COLORREF> out;
        const win::TPoint origin = Control.ClientToScreen(win::Point(0, 0));
        for (int y = 0; y < Control.ClientHeight(); ++y)
            for (int x = 0; x < Control.ClientWidth(); ++x)
                out.push_back(gdi::GetScreenPixel(origin.X + x, origin.Y + y));
        return out;
    }
    static bool Shows(const std::vector<win::COLORREF>& Pixels, win::COLORREF Color)
    {
        return std::find(Pixels.begin(), Pixels.end(), Color) != Pixels.end();
    }
    static win::COLORREF ClientPixel(TControl& Control, int X, int Y)
    {
        const win::TPoint p = Control.ClientToScreen(win::Point(X, Y));
        return gdi::GetScreenPixel(p.X, p.Y);
    }
};

TEST_F(SystemColorsTest, EveryControlHearsOfTheChangeOnce)
{
    auto form = MakeForm();
    auto* panel = new TSchemeListener<TCustomControl>(form.get());
    panel->SetParent(form.get());
    panel->SetBounds(10, 10, 100, 80);
    auto* inner = new TSchemeListener<TControl>(form.get());
    inner->SetParent(panel);
    inner->SetBounds(5, 5, 20, 20);
    auto* edit = new TSchemeListener<TEdit>(form.get());
    edit->SetParent(panel);
    edit->SetBounds(5, 40, 80, edit->Height());
    auto* beside = new TSchemeListener<TControl>(form.get());
    beside->SetParent(form.get());
    beside->SetBounds(150, 10, 20, 20);
    form->Show();
    Pump();
    {
        const TDarkScheme dark;
        EXPECT_EQ(panel->Told, 1);
        EXPECT_EQ(inner->Told, 1);
        EXPECT_EQ(edit->Told, 1);
        EXPECT_EQ(beside->Told, 1);
    }
    EXPECT_EQ(panel->Told, 2) << "and again when the scheme goes back";
}

// Each control is shown and painted in the classic scheme first, then the scheme changes under it.
TEST_F(SystemColorsTest, SystemColoursFollowTheSchemeAndFixedColoursStay)
{
    struct TCase {
        const char* Name;
        TColor Color, FontColor;
        win::COLORREF DarkBack, DarkText;
    };
    const TCase cases[] = {
        {"system colours", clWindow, clWindowText, TDarkColors::Window, TDarkColors::WindowText},
        {"the face colours", clBtnFace, clBtnText, TDarkColors::BtnFace, TDarkColors::BtnText},
        {"fixed colours", clYellow, clNavy, ColorToColorRef(clYellow), ColorToColorRef(clNavy)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto form = MakeForm();
        auto* edit = new TEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(10, 10, 120, edit->Height());
        edit->SetText("Wide Wide");
        auto* list = new TListBox(form.get());
        list->SetParent(form.get());
        list->SetBounds(10, 50, 120, 80);
        list->Items()->Add("Wide Wide");
        for (TWinControl* control : {static_cast<TWinControl*>(edit), static_cast<TWinControl*>(list)}) {
            control->SetColor(c.Color);
            control->Font()->SetColor(c.FontColor);
        }
        form->Show();
        // The focused edit selects its text; the test looks at the text itself.
        edit->Perform(win::EM_SETSEL, 0, 0);
        Pump();
        const TDarkScheme dark;
        Pump();
        for (TWinControl* control : {static_cast<TWinControl*>(edit), static_cast<TWinControl*>(list)}) {
            SCOPED_TRACE(control->ClassName());
            EXPECT_EQ(ClientPixel(*control, control->ClientWidth() - 4, 2), c.DarkBack);
            const std::vector<win::COLORREF> pixels = ClientPixels(*control);
            EXPECT_TRUE(Shows(pixels, c.DarkText));
            EXPECT_FALSE(Shows(pixels, 0xFFFFFF)) << "nothing left in the classic window colour";
        }
    }
}

// A brush or pen made from a system colour before the change is remade in the new one; one made
// from a fixed colour keeps its handle.
TEST_F(SystemColorsTest, BrushesAndPensOfSystemColoursAreRemade)
{
    TBrush system;
    system.SetColor(clWindow);
    TBrush fixed;
    fixed.SetColor(clWhite);
    TPen pen;
    pen.SetColor(clWindowText);
    const auto brushColor = [](TBrush& b) {
        gdi::LOGBRUSH lb;
        gdi::GetObjectA(b.Handle(), sizeof lb, &lb);
        return lb.lbColor;
    };
    const auto penColor = [](TPen& p) {
        gdi::LOGPEN lp;
        gdi::GetObjectA(p.Handle(), sizeof lp, &lp);
        return lp.lopnColor;
    };
    ASSERT_EQ(brushColor(system), 0xFFFFFFu);
    ASSERT_EQ(penColor(pen), 0u);
    const gdi::HBRUSH fixedHandle = fixed.Handle();
    const TDarkScheme dark;
    EXPECT_EQ(brushColor(system), TDarkColors::Window);
    EXPECT_EQ(penColor(pen), TDarkColors::WindowText);
    EXPECT_EQ(fixed.Handle(), fixedHandle);
    EXPECT_EQ(brushColor(fixed), 0xFFFFFFu);
}

}  // namespace
}  // namespace vantrel::vcl::testing
