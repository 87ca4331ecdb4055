// The push button: its face as the focus comes and goes (the black frame of the button Enter
// clicks, the focus rectangle only while it has the focus, the same pixels whenever it paints
// again, the etched caption when disabled), and a click for every press, quick ones included.

#include "controls_fixture.h"

#include <algorithm>
#include <functional>
#include <vector>

#include <vantrel/platform/vcl/controls/button.h>
#include <vantrel/platform/vcl/controls/edit.h>

namespace vantrel::vcl::testing {
namespace {

using namespace win;

using ButtonTest = ControlsTest;

std::vector<COLORREF> Picture(TControl& Control)
{
    std::vector<COLORREF> pixels;
    const TPoint origin = Control.ClientOrigin();
    for (int y = 0; y < Control.Height(); ++y)
        for (int x = 0; x < Control.Width(); ++x) pixels.push_back(gdi::GetScreenPixel(origin.X + x, origin.Y + y));
    return pixels;
}

TEST_F(ButtonTest, FrameAndFocusRectangleFollowTheFocusThroughRepaints)
{
    for (bool isDefault : {false, true}) {
        SCOPED_TRACE(isDefault ? "default button" : "plain button");
        auto form = MakeForm();
        auto* other = new TProbe(form.get(), nullptr, "Other");
        other->SetParent(form.get());
        auto* button = new TButton(form.get());
        button->SetParent(form.get());
        button->SetBounds(60, 0, 75, 25);
        button->SetCaption("OK");
        button->SetDefault(isDefault);
        form->Show();
        Pump();
        other->SetFocus();
        Pump();
        const COLORREF black = ColorToRGB(clBlack);
        const COLORREF corner = gdi::GetScreenPixel(button->ClientOrigin().X, button->ClientOrigin().Y);
        EXPECT_EQ(corner == black, isDefault);

        const std::vector<COLORREF> unfocused = Picture(*button);
        button->Repaint();
        EXPECT_EQ(Picture(*button), unfocused) << "an unfocused button painted again";

        button->SetFocus();
        Pump();
        const std::vector<COLORREF> focused = Picture(*button);
        EXPECT_EQ(focused.front(), black) << "the focused button takes Enter";
        EXPECT_NE(focused, unfocused);
        button->Repaint();
        EXPECT_EQ(Picture(*button), focused) << "a focused button painted again";

        other->SetFocus();
        Pump();
        EXPECT_EQ(Picture(*button), unfocused) << "the button gave the focus away";
    }
}

// Inside the bevel, a disabled caption shows in the shadow colour with a highlight copy beside it
// and no caption colour left.
TEST_F(ButtonTest, ADisabledCaptionIsEtched)
{
    auto form = MakeForm();
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    button->SetCaption("HIH");
    form->Show();
    Pump();
    const auto insideColors = [&] {
        std::vector<COLORREF> colors;
        const TPoint origin = button->ClientOrigin();
        for (int y = 3; y < button->Height() - 3; ++y)
            for (int x = 3; x < button->Width() - 3; ++x)
                colors.push_back(gdi::GetScreenPixel(origin.X + x, origin.Y + y));
        return colors;
    };
    const auto has = [](const std::vector<COLORREF>& Colors, TColor Color) {
        return std::find(Colors.begin(), Colors.end(), ColorToRGB(Color)) != Colors.end();
    };
    const std::vector<COLORREF> enabled = insideColors();
    EXPECT_TRUE(has(enabled, clBtnText));
    EXPECT_FALSE(has(enabled, clBtnHighlight));

    button->SetEnabled(false);
    Pump();
    const std::vector<COLORREF> disabled = insideColors();
    EXPECT_FALSE(has(disabled, clBtnText));
    EXPECT_TRUE(has(disabled, clBtnShadow));
    EXPECT_TRUE(has(disabled, clBtnHighlight));
}

// A caption set on a shown button shows; '&' in it underlines the next character: the caption
// draws as without it, plus a line of the caption's colour on one row.
TEST_F(ButtonTest, TheCaptionShowsAsSetWithTheAcceleratorUnderlined)
{
    auto form = MakeForm();
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    button->SetCaption("Add");
    form->Show();
    Pump();
    const std::vector<COLORREF> plain = Picture(*button);
    button->SetCaption("Odd");
    Pump();
    EXPECT_NE(Picture(*button), plain) << "the new caption shows";
    button->SetCaption("A&dd");
    Pump();
    const std::vector<COLORREF> marked = Picture(*button);
    ASSERT_EQ(plain.size(), marked.size());
    std::vector<int> rows;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (plain[i] == marked[i]) continue;
        EXPECT_EQ(marked[i], ColorToRGB(clBtnText)) << "pixel " << i;
        rows.push_back(static_cast<int>(i) / button->Width());
    }
    ASSERT_FALSE(rows.empty()) << "no underline";
    EXPECT_EQ(rows.front(), rows.back()) << "the underline is one row";
    EXPECT_LE(rows.size(), 12u) << "under one character";

    button->SetCaption("A&&dd");
    Pump();
    EXPECT_NE(Picture(*button), plain) << "a doubled ampersand shows";
}

// The accelerator clicks the button when typed with Alt wherever the focus is, and without Alt
// from a control that takes no characters; an edit box keeps the characters typed into it.
TEST_F(ButtonTest, TheAcceleratorClicksTheButton)
{
    auto form = MakeForm();
    auto* edit = new TEdit(form.get());
    edit->SetParent(form.get());
    auto* add = new TButton(form.get());
    add->SetParent(form.get());
    add->SetBounds(0, 40, 75, 25);
    add->SetCaption("&Add");
    auto* other = new TButton(form.get());
    other->SetParent(form.get());
    other->SetBounds(100, 40, 75, 25);
    other->SetCaption("&Other");
    int clicks = 0;
    add->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    Pump();
    const auto altA = [] { Press('A', {VK_MENU}); };
    struct TCase {
        const char* Name;
        TWinControl* Focus;
        std::function<void()> Type;
        int Clicks;
        String EditText;
    };
    const TCase cases[] = {
        {"Alt+A in the edit", edit, altA, 1, ""},
        {"a in the edit", edit,
         [] {
             TypeText("a");
             Pump();
         },
         0, "a"},
        {"a on another button", other,
         [] {
             TypeText("a");
             Pump();
         },
         1, ""},
        {"Alt+A on another button", other, altA, 1, ""},
        {"a letter that marks nothing", other,
         [] {
             TypeText("z");
             Pump();
         },
         0, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        edit->SetText("");
        c.Focus->SetFocus();
        Pump();
        clicks = 0;
        c.Type();
        EXPECT_EQ(clicks, c.Clicks);
        EXPECT_EQ(edit->Text(), c.EditText);
    }
}

// The second press of a double-click is a press like the first: two clicks.
TEST_F(ButtonTest, EachPressOfADoubleClickClicks)
{
    auto form = MakeForm();
    auto* button = new TButton(form.get());
    button->SetParent(form.get());
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    Pump();
    Click(*button);
    EXPECT_EQ(clicks, 1);
    win::MouseClick(win::mbLeft);
    Pump();
    EXPECT_EQ(clicks, 2);
}

// Forms hold many buttons: whatever it looks like, a button holds no pen, brush or font between
// paints (it makes them while it paints), and it paints the same each time all the same.
TEST_F(ButtonTest, AButtonHoldsNoDrawingObjectsBetweenPaints)
{
    auto form = MakeForm();
    auto* other = new TProbe(form.get(), nullptr, "Other");
    other->SetParent(form.get());
    form->Show();
    Pump();
    other->SetFocus();
    Pump();
    const struct {
        const char* Name;
        bool Default;
        bool Enabled;
        bool Focused;
        bool Pressed;
    } looks[] = {
        {"plain", false, true, false, false},  {"default", true, true, false, false},
        {"focused", false, true, true, false}, {"disabled", false, false, false, false},
        {"pressed", false, true, true, true},
    };
    const gdi::TGdiCounters before = gdi::GdiCounters();
    int left = 60;
    for (const auto& look : looks) {
        SCOPED_TRACE(look.Name);
        auto* button = new TButton(form.get());
        button->SetParent(form.get());
        button->SetBounds(left, 0, 60, 25);
        left += 62;
        button->SetCaption("&Go");
        button->SetDefault(look.Default);
        button->SetEnabled(look.Enabled);
        Pump();
        if (look.Focused) {
            button->SetFocus();
            Pump();
        }
        if (look.Pressed) KeyDown(VK_SPACE);
        Pump();
        button->Repaint();
        const std::vector<COLORREF> painted = Picture(*button);
        EXPECT_EQ(gdi::GdiCounters(), before);
        button->Repaint();
        EXPECT_EQ(Picture(*button), painted) << "painted again";
        EXPECT_EQ(gdi::GdiCounters(), before);
        if (look.Pressed) KeyUp(VK_SPACE);
        other->SetFocus();
        Pump();
    }
}

}  // namespace
}  // namespace vantrel::vcl::testing
