#pragma once
// TPopupListbox: the drop-down pick list of the styled in-place editor.
//
// A bordered, topmost tool window without a parent window that never takes the focus: the
// editor keeps the keyboard focus and sends the list its key messages. Typed characters select
// the first item that begins with the characters typed so far (incremental search); releasing
// the mouse closes the drop-down through the owner (popup_list_owner.h), accepting the
// selected item when the release lies inside the list.

#include <vantrel/platform/vcl/controls/list_box.h>
#include <vantrel/platform/vcl/text_utils.h>
#include <vantrel/platform/win/types.h>

namespace vantrel {

class TPopupListbox : public vcl::TCustomListBox {
public:
    explicit TPopupListbox(vcl::TComponent* AOwner);

    static vcl::TClass StaticClass();
    vcl::TClass ClassType() const override;

    // The search state, for the owner and tests.
    const vcl::String& SearchText() const { return FSearchText; }
    win::DWORD SearchTime() const { return FSearchTime; }

protected:
    void CreateParams(vcl::TCreateParams& Params) override;
    // Makes the new window a pop-up with the fake focus.
    void CreateWnd() override;
    void KeyPress(vcl::TChar& Key) override;
    void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;

private:
    // The prefix typed so far, at most 32 characters.
    vcl::String FSearchText;
    // GetTickCount of the last search character.
    win::DWORD FSearchTime = 0;
};

}  // namespace vantrel
