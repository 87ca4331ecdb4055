#pragma once
// A shown form holding list boxes, and the input a user gives them: presses and clicks on an
// item's spot, keys.

#include "controls_fixture.h"

#include <string>
#include <vector>

#include <vantrel/platform/vcl/controls/list_box.h>
#include <vantrel/platform/vcl/strings.h>

namespace vantrel::vcl::testing {

class ListBoxTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        FForm = MakeForm();
    }
    // A new hidden form for the next case of a table.
    void NewForm()
    {
        FForm.reset();
        FForm = MakeForm();
    }
    void TearDown() override
    {
        FForm.reset();
        ControlsTest::TearDown();
    }

    // A list box of class T on the form at (10, 10), 120 x 100, holding the items.
    template <class T = TListBox>
    T* Make(const std::vector<String>& Texts = {})
    {
        auto* box = new T(FForm.get());
        box->SetParent(FForm.get());
        box->SetBounds(10, 10, 120, 100);
        for (const String& s : Texts) box->Items()->Add(s);
        return box;
    }
    void Show()
    {
        FForm->Show();
        Pump();
    }

public:
    static std::vector<String> Texts(const TCustomListBox& Box)
    {
        std::vector<String> out;
        for (int i = 0; i < Box.Count(); ++i) out.push_back(Box.Items()->Strings(i));
        return out;
    }
    // What the window itself holds.
    static std::vector<String> WindowTexts(TCustomListBox& Box)
    {
        std::vector<String> out;
        const auto count = static_cast<int>(win::SendMessageA(Box.Handle(), win::LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            String s(static_cast<std::size_t>(win::SendMessageA(Box.Handle(), win::LB_GETTEXTLEN, i, 0)), '\0');
            win::SendMessageA(Box.Handle(), win::LB_GETTEXT, i, reinterpret_cast<win::LPARAM>(s.data()));
            out.push_back(s);
        }
        return out;
    }

    // Screen point DX pixels right of the left edge of item Index, half-way down.
    static win::TPoint ItemPoint(TCustomListBox& Box, int Index, int DX = 40)
    {
        const win::TRect r = Box.ItemRect(Index);
        return Box.ClientToScreen(win::Point(r.Left + DX, r.Top + r.Height() / 2));
    }
    // A press and release there, far enough in time from the last press not to make a double click.
    static void ClickAt(win::TPoint P)
    {
        win::AdvanceClock(win::GetDoubleClickTime() + 1);
        win::MouseMoveTo(P.X, P.Y);
        win::MouseClick(win::mbLeft);
        Pump();
    }
    static void DoubleClickAt(win::TPoint P)
    {
        ClickAt(P);
        win::MouseClick(win::mbLeft);
        Pump();
    }

protected:
    std::unique_ptr<TForm> FForm;
};

}  // namespace vantrel::vcl::testing
