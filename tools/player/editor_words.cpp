// The player's words about the in-place editor and its drop-down list: "editor" and "list".

#include <string>

#include "tools/player/node_paths.h"
#include "tools/player/player.h"
#include "tools/player/player_text.h"
#include <vantrel/editing/popup_check_listbox.h>
#include <vantrel/editing/popup_listbox.h>
#include <vantrel/editing/vantrel_inplace_edit.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::player {

namespace {

// A control's window in screen coordinates; nothing while it has no window.
win::TRect ScreenRect(vcl::TWinControl& Control)
{
    // Stays all zeros for a control without a window, so callers can print the rectangle without a
    // check of their own.
    win::TRect r{0, 0, 0, 0};
    if (Control.HandleAllocated()) win::GetWindowRect(Control.Handle(), &r);
    return r;
}

// A control that has no window yet counts as not shown; Handle() is asked for after that test has
// passed.
bool Shown(vcl::TWinControl& Control)
{
    return Control.HandleAllocated() && win::IsWindowVisible(Control.Handle()) != 0;
}

}  // namespace

// Prints one line about the view's in-place editor. An editor that exists without a window still
// gets the full line, as hidden and with sel=0,0.
void TPlayer::CmdEditor(const TCommandLine&, const TArgs&)
{
    TVantrelView& view = View();
    TVantrelInplaceEdit* edit = view.InplaceEdit();
    if (edit == nullptr) {
        Print("editor none");
        return;
    }
    // The rectangle is printed in the view's client coordinates, the ones pointer commands take.
    // With the view's client area starting at screen (10, 20), an editor at 60,40,160,58 prints as
    // 50,20,150,38.
    win::TRect r = ScreenRect(*edit);
    win::POINT corners[2] = {win::Point(r.Left, r.Top), win::Point(r.Right, r.Bottom)};
    win::MapWindowPoints(nullptr, view.Handle(), corners, 2);
    r = win::TRect{corners[0].X, corners[0].Y, corners[1].X, corners[1].Y};
    win::DWORD selStart = 0;
    win::DWORD selEnd = 0;
    // EM_GETSEL fills both variables through the pointers. Its return value goes unused because it
    // packs each position into 16 bits, too few for a long text.
    if (edit->HandleAllocated())
        win::SendMessageA(edit->Handle(), win::EM_GETSEL, reinterpret_cast<win::WPARAM>(&selStart),
                          reinterpret_cast<win::LPARAM>(&selEnd));
    const TTreeNode* node = view.EditNode();
    // A null node prints as a bare "-", and the password field tells whether a mask character is
    // set, not which one.
    Print(std::string("editor ") + (Shown(*edit) ? "shown" : "hidden") +
          " node=" + (node != nullptr ? Quote(NodePath(node)) : "-") + " mode=" + Bool(view.EditorMode()) +
          " rect=" + RectText(r) + " text=" + Quote(edit->Text()) + " sel=" + std::to_string(selStart) + "," +
          std::to_string(selEnd) + " style=" + EnumInfo(TEditStyle{}).Names[edit->EditStyle()] +
          " readonly=" + Bool(edit->ReadOnly()) + " password=" + Bool(edit->PasswordChar() != 0) +
          " maxlength=" + std::to_string(edit->MaxLength()) + " skip=" + Bool(edit->SkipValidate()));
}

// No editor and an editor without a list both print "list none"; a list that exists but is not
// visible is reported as closed.
void TPlayer::CmdList(const TCommandLine&, const TArgs&)
{
    TVantrelInplaceEdit* edit = View().InplaceEdit();
    vcl::TCustomListBox* list = edit != nullptr ? edit->List() : nullptr;
    if (list == nullptr) {
        Print("list none");
        return;
    }
    // The casts choose the fields: a check list adds its checked values, and whatever is not one
    // prints as "pick".
    auto* checks = dynamic_cast<TPopupCheckListbox*>(list);
    auto* picks = dynamic_cast<TPopupListbox*>(list);
    std::string line = std::string("list ") + (Shown(*list) ? "open" : "closed") +
                       " kind=" + (checks != nullptr ? "check" : "pick") +
                       " items=" + Quote(list->Items()->CommaText()) + " index=" + std::to_string(list->ItemIndex());
    if (checks != nullptr) line += " checked=" + Quote(checks->GetStrValue());
    const String search = checks != nullptr ? checks->SearchText() : picks != nullptr ? picks->SearchText() : String();
    // Unlike the editor's rectangle, this one stays in screen coordinates.
    Print(line + " search=" + Quote(search) + " rect=" + RectText(ScreenRect(*list)));
}

}  // namespace vantrel::player
