// An edit box, a list box, a check list box and a button on a form read from a form file, driven
// only by the mouse and the keyboard on the headless screen, as a user would: typing, selecting
// with Shift+arrows and the mouse, copy, paste and undo through the clipboard, scrolling and
// picking in the list, toggling checks by click and Space, and a click on the button that adds
// the edit's text to the list. Prints what each step did and writes three PNGs into FOLDER
// (default: the current folder).
//
//   standard_controls [FOLDER]

#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>

#include <vantrel/platform/gdi/png_writer.h>
#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/vcl/controls/button.h>
#include <vantrel/platform/vcl/controls/check_list_box.h>
#include <vantrel/platform/vcl/controls/edit.h>
#include <vantrel/platform/vcl/controls/forms.h>
#include <vantrel/platform/vcl/controls/list_box.h>
#include <vantrel/platform/vcl/streaming/form_reader.h>
#include <vantrel/platform/vcl/strings.h>
#include <vantrel/platform/win/window_manager.h>

namespace {

using namespace vantrel;

const char* const FormText = R"(object Form: TForm
  ClientWidth = 320
  ClientHeight = 172
  object Entry: TEdit
    Left = 8
    Top = 8
    Width = 221
    Height = 21
    HideSelection = False
    Text = 'Hello'
  end
  object Add: TButton
    Left = 237
    Top = 6
    Width = 75
    Height = 25
    Caption = '&Add'
    OnClick = AddClick
  end
  object Fruit: TListBox
    Left = 8
    Top = 40
    Width = 146
    Height = 124
    Items.Strings = (
      'Apple'
      'Apricot'
      'Banana'
      'Cherry'
      'Date'
      'Fig'
      'Grape'
      'Kiwi'
      'Lemon'
      'Mango'
      'Orange'
      'Pear'
      'Plum')
  end
  object Options: TCheckListBox
    Left = 162
    Top = 40
    Width = 150
    Height = 124
    AllowGrayed = True
    States = (cbChecked cbUnchecked cbGrayed cbUnchecked cbChecked)
    Items.Strings = (
      'Washed'
      'Peeled'
      'Sliced'
      'Chilled'
      'Organic')
  end
end
)";

void Pump() { vcl::Application()->ProcessMessages(); }

// The pointer to a client point of Control.
void PointAt(vcl::TControl& Control, win::TPoint Client)
{
    const win::TPoint p = Control.ClientToScreen(Client);
    win::MouseMoveTo(p.X, p.Y);
    Pump();
}

// A click there, long enough after the last one not to make a double click.
void ClickAt(vcl::TControl& Control, win::TPoint Client)
{
    win::AdvanceClock(win::GetDoubleClickTime() + 1);
    PointAt(Control, Client);
    win::MouseClick(win::mbLeft);
    Pump();
}

void Press(win::WORD Key)
{
    win::KeyPress(Key);
    Pump();
}

// Key pressed while Modifier is held down.
void Chord(win::WORD Modifier, win::WORD Key, int Times = 1)
{
    win::KeyDown(Modifier);
    for (int i = 0; i < Times; ++i) win::KeyPress(Key);
    win::KeyUp(Modifier);
    Pump();
}

// The left edge of character Index where the edit draws it, half-way down its client area.
win::TPoint CharPoint(vcl::TEdit& Edit, int Index)
{
    const auto at = static_cast<win::DWORD>(win::SendMessageA(Edit.Handle(), win::EM_POSFROMCHAR, Index, 0));
    return win::Point(static_cast<short>(win::LOWORD(at)), Edit.ClientHeight() / 2);
}

// A point on the text of item Index of List, in its client coordinates.
win::TPoint ItemPoint(vcl::TCustomListBox& List, int Index)
{
    const win::TRect r = List.ItemRect(Index);
    return win::Point(r.Left + 20, r.Top + r.Height() / 2);
}

void PrintEdit(const char* Step, vcl::TEdit& Edit)
{
    std::cout << Step << ": edit \"" << Edit.Text() << "\" sel " << Edit.SelStart() << "+" << Edit.SelLength() << " \""
              << Edit.SelText() << "\"" << (win::CaretDrawn() ? " caret" : "") << "\n";
}

void PrintList(const char* Step, vcl::TListBox& List)
{
    const int index = List.ItemIndex();
    std::cout << Step << ": list ItemIndex " << index << " ("
              << (index >= 0 ? List.Items()->Strings(index) : std::string("none")) << ") TopIndex " << List.TopIndex()
              << " Count " << List.Count() << "\n";
}

void PrintChecks(const char* Step, vcl::TCheckListBox& Checks)
{
    static const char* const names[] = {"unchecked", "checked", "grayed"};
    std::cout << Step << ": checks ItemIndex " << Checks.ItemIndex();
    for (int i = 0; i < Checks.Count(); ++i)
        std::cout << " " << Checks.Items()->Strings(i) << "=" << names[Checks.State(i)];
    std::cout << "\n";
}

void Snapshot(vcl::TForm& Form, const std::string& Path)
{
    win::TRect window;
    win::GetWindowRect(Form.Handle(), &window);
    if (!gdi::WriteSurfacePng(gdi::ScreenSurface(), Path, window))
        throw std::runtime_error("cannot write " + Path + ": " + std::strerror(errno));
    std::cout << "wrote " << Path << "\n";
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string folder = argc > 1 ? std::string(argv[1]) + "/" : std::string();
    try {
        vcl::TForm form(nullptr);
        vcl::TEdit* edit = nullptr;
        vcl::TListBox* list = nullptr;
        // The button adds the edit's text to the list and picks it there.
        form.AddMethod("AddClick",
                       vcl::TNotifyEvent([&](vcl::TObject*) { list->SetItemIndex(list->Items()->Add(edit->Text())); }));
        vcl::ReadRootComponent(FormText, &form);
        edit = dynamic_cast<vcl::TEdit*>(form.FindComponent("Entry"));
        list = dynamic_cast<vcl::TListBox*>(form.FindComponent("Fruit"));
        auto* checks = dynamic_cast<vcl::TCheckListBox*>(form.FindComponent("Options"));
        auto* add = dynamic_cast<vcl::TButton*>(form.FindComponent("Add"));
        edit->OnChange = [&](vcl::TObject*) { std::cout << "  OnChange \"" << edit->Text() << "\"\n"; };
        checks->OnClickCheck = [&](vcl::TObject*) { std::cout << "  OnClickCheck " << checks->ItemIndex() << "\n"; };
        form.Show();
        Pump();

        // The edit: a click right of the text puts the caret at its end; type, then take the
        // last word with Shift+Left, copy it, paste it at the start and take that back.
        ClickAt(*edit, win::Point(edit->ClientWidth() - 10, edit->ClientHeight() / 2));
        PrintEdit("click", *edit);
        win::TypeText(" world");
        Pump();
        Chord(win::VK_SHIFT, win::VK_LEFT, 5);
        PrintEdit("shift+left", *edit);
        Chord(win::VK_CONTROL, 'C');
        std::cout << "ctrl+c: clipboard \"" << win::GetClipboardText() << "\"\n";
        Press(win::VK_HOME);
        Chord(win::VK_CONTROL, 'V');
        PrintEdit("home ctrl+v", *edit);
        Chord(win::VK_CONTROL, 'Z');
        PrintEdit("ctrl+z", *edit);
        // A drag over "world" selects it again, and typing replaces it.
        win::AdvanceClock(win::GetDoubleClickTime() + 1);
        PointAt(*edit, CharPoint(*edit, 6));
        win::MouseButtonDown(win::mbLeft);
        PointAt(*edit, CharPoint(*edit, 11));
        win::MouseButtonUp(win::mbLeft);
        Pump();
        PrintEdit("drag", *edit);
        win::TypeText("Kumquat");
        Pump();
        Chord(win::VK_SHIFT, win::VK_LEFT, 7);
        PrintEdit("type, shift+left", *edit);
        Snapshot(form, folder + "standard_controls_edit.png");

        // The button: a click adds the edit's text to the list.
        ClickAt(*add, win::Point(add->Width() / 2, add->Height() / 2));
        PrintList("add", *list);

        // The list: two clicks on the scroll bar's up arrow, a pick with the mouse, the keys (a
        // page down, a typed first letter, Home), then a drag that ends two items lower.
        win::TRect bar;
        win::GetWindowRect(list->Handle(), &bar);
        const int arrow = win::GetSystemMetrics(win::SM_CXVSCROLL) / 2;
        for (int i = 0; i < 2; ++i) {
            win::AdvanceClock(win::GetDoubleClickTime() + 1);
            win::MouseMoveTo(bar.Right - 2 - arrow, bar.Top + 2 + arrow);
            win::MouseClick(win::mbLeft);
            Pump();
        }
        PrintList("scroll up up", *list);
        ClickAt(*list, ItemPoint(*list, list->TopIndex() + 1));
        PrintList("click", *list);
        Press(win::VK_NEXT);
        PrintList("page down", *list);
        win::TypeText("o");
        Pump();
        PrintList("o", *list);
        Press(win::VK_HOME);
        PrintList("home", *list);
        win::AdvanceClock(win::GetDoubleClickTime() + 1);
        PointAt(*list, ItemPoint(*list, 5));
        win::MouseButtonDown(win::mbLeft);
        PointAt(*list, ItemPoint(*list, 6));
        PointAt(*list, ItemPoint(*list, 7));
        win::MouseButtonUp(win::mbLeft);
        Pump();
        PrintList("drag", *list);
        Snapshot(form, folder + "standard_controls_list.png");

        // The check list: clicks on the first two boxes move them on (checked -> grayed, since
        // AllowGrayed is set, and unchecked -> checked); a click on the third item's text picks it
        // without a toggle, Space moves it on from grayed, and Down and Space check the next one.
        const int box = vcl::TCheckListBox::CheckColumnWidth() / 2;
        ClickAt(*checks, win::Point(box, checks->ItemRect(0).Top + checks->ItemRect(0).Height() / 2));
        PrintChecks("click box 0", *checks);
        ClickAt(*checks, win::Point(box, checks->ItemRect(1).Top + checks->ItemRect(1).Height() / 2));
        PrintChecks("click box 1", *checks);
        ClickAt(*checks, ItemPoint(*checks, 2));
        PrintChecks("click text 2", *checks);
        Press(win::VK_SPACE);
        PrintChecks("space", *checks);
        Press(win::VK_DOWN);
        Press(win::VK_SPACE);
        PrintChecks("down space", *checks);
        Snapshot(form, folder + "standard_controls_checks.png");
    } catch (const std::exception& e) {
        std::cerr << "standard_controls: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
