#include <vantrel/editing/popup_listbox.h>

#include <vantrel/editing/popup_list_owner.h>
#include <vantrel/editing/popup_list_window.h>
#include <vantrel/platform/vcl/properties.h>

namespace vantrel {

using namespace win;

vcl::TClass TPopupListbox::StaticClass()
{
    static const vcl::TClassInfo info = vcl::TClassBuilder<TPopupListbox, vcl::TCustomListBox>("TPopupListbox");
    return &info;
}

vcl::TClass TPopupListbox::ClassType() const { return StaticClass(); }

TPopupListbox::TPopupListbox(vcl::TComponent* AOwner) : vcl::TCustomListBox(AOwner) {}

void TPopupListbox::CreateParams(vcl::TCreateParams& Params)
{
    vcl::TCustomListBox::CreateParams(Params);
    Params.Style |= WS_BORDER;
    Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    AddBiDiModeExStyle(Params.ExStyle);
    // The screen under a drop-down is saved and put back when it closes.
    Params.WindowClass.style = CS_SAVEBITS;
}

void TPopupListbox::CreateWnd()
{
    vcl::TCustomListBox::CreateWnd();
    MakePopupWindow(*this);
}

void TPopupListbox::KeyPress(vcl::TChar& Key)
{
    SearchStep(Handle(), Key, FSearchText, FSearchTime);
    vcl::TCustomListBox::KeyPress(Key);
}

void TPopupListbox::MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y)
{
    vcl::TCustomListBox::MouseUp(Button, Shift, X, Y);
    // Any button: a release inside the list accepts its selected item. The client point is
    // measured against the window's size, so up to a border's width past the right and bottom
    // edges still counts as inside.
    if (TPopupListOwner* owner = PopupListOwnerOf(*this))
        owner->CloseUp(X >= 0 && Y >= 0 && X < Width() && Y < Height());
}

}  // namespace vantrel
