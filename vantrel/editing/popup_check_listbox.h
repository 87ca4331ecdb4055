#pragma once
// TPopupCheckListbox: the drop-down check list of the styled in-place editor.
//
// A bordered tool window without a parent window that never takes the focus, like the pick
// list (popup_listbox.h), but not topmost. A space toggles the check of the item with the focus
// rectangle, other characters search as in the pick list, and after every key the owner's Text
// becomes the list's string value (popup_list_owner.h). Mouse releases leave the list open, so
// several items can be toggled.
//
// Values
//   The string value is the comma text of the checked items' texts, in item order. The integer
//   value is a bit mask, bit i for item i, over at most 32 items: SetValue and GetValue raise
//   EVantrelError on a longer list and change nothing.

#include <cstdint>

#include <vantrel/platform/vcl/controls/check_list_box.h>
#include <vantrel/platform/vcl/text_utils.h>
#include <vantrel/platform/win/types.h>

namespace vantrel {

class TPopupCheckListbox : public vcl::TCheckListBox {
public:
    explicit TPopupCheckListbox(vcl::TComponent* AOwner);

    static vcl::TClass StaticClass();
    vcl::TClass ClassType() const override;

    // Checks the first item equal (case-sensitive) to each part of the comma text Value; only
    // adds checks. An empty Value changes nothing.
    void SetStrValue(const vcl::String& Value);
    // The comma text of the checked items; empty when none is checked.
    vcl::String GetStrValue() const;
    // Every item's check from bit i of Value.
    void SetValue(std::int32_t Value);
    std::int32_t GetValue() const;

    const vcl::String& SearchText() const { return FSearchText; }
    win::DWORD SearchTime() const { return FSearchTime; }

protected:
    void CreateParams(vcl::TCreateParams& Params) override;
    void CreateWnd() override;
    void KeyPress(vcl::TChar& Key) override;
    // Mouse releases keep the platform check list's handling: the list stays open.

private:
    void CheckItemLimit() const;

    vcl::String FSearchText;
    win::DWORD FSearchTime = 0;
};

}  // namespace vantrel
