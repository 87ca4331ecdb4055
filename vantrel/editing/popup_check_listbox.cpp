/*
 * Makes a check list work as a drop-down and converts its check marks to and from a value.
 * CreateParams sets the window's styles, then CreateWnd detaches the finished window. KeyPress
 * runs the search step, lets the base class act on the key and hands the owner the resulting text.
 * The check marks are the value's sole store: the string and integer accessors work on them
 * directly, with no copy to keep in step.
 */
#include <vantrel/editing/popup_check_listbox.h>

#include <vantrel/component/vantrel_error.h>
#include <vantrel/editing/popup_list_owner.h>
#include <vantrel/editing/popup_list_window.h>
#include <vantrel/platform/vcl/properties.h>
#include <vantrel/platform/vcl/strings.h>

namespace vantrel {

using namespace win;

namespace {

// The integer value has one bit per item.
constexpr int kMaxValueItems = 32;

}  // namespace

vcl::TClass TPopupCheckListbox::StaticClass()
{
    static const vcl::TClassInfo info =
        vcl::TClassBuilder<TPopupCheckListbox, vcl::TCheckListBox>("TPopupCheckListbox");
    return &info;
}

vcl::TClass TPopupCheckListbox::ClassType() const { return StaticClass(); }

TPopupCheckListbox::TPopupCheckListbox(vcl::TComponent* AOwner) : vcl::TCheckListBox(AOwner) {}

void TPopupCheckListbox::CreateParams(vcl::TCreateParams& Params)
{
    vcl::TCheckListBox::CreateParams(Params);
    Params.Style |= WS_BORDER;
    // Assigned, not combined: extended styles and class styles set by the base class are dropped.
    Params.ExStyle = WS_EX_TOOLWINDOW;
    Params.WindowClass.style = CS_SAVEBITS;
}

void TPopupCheckListbox::CreateWnd()
{
    vcl::TCheckListBox::CreateWnd();
    MakePopupWindow(*this);
}

void TPopupCheckListbox::KeyPress(vcl::TChar& Key)
{
    // A space toggles the focused item's check (the check list's own handling) instead of searching.
    if (Key != ' ') SearchStep(Handle(), Key, FSearchText, FSearchTime);
    // SearchStep sets a character it consumed to 0, so the base class receives 0 in its place; a
    // space arrives intact.
    vcl::TCheckListBox::KeyPress(Key);
    // The editor shows the checked items while the list is open, whatever the key did.
    if (PopupListOwnerOf(*this) != nullptr)
        if (auto* owner = dynamic_cast<vcl::TControl*>(Owner())) owner->SetText(GetStrValue());
}

void TPopupCheckListbox::SetStrValue(const vcl::String& Value)
{
    if (Value.empty()) return;
    vcl::TStringList parts;
    parts.SetCommaText(Value);
    vcl::TStrings& items = *Items();
    for (int p = 0; p < parts.Count(); ++p) {
        const vcl::String part = parts.Strings(p);
        for (int i = 0; i < items.Count(); ++i) {
            if (items.Strings(i) == part) {
                SetChecked(i, true);
                // Among items with the same text only the first is checked. A part that matches no
                // item is skipped.
                break;
            }
        }
    }
}

vcl::String TPopupCheckListbox::GetStrValue() const
{
    vcl::TStringList checked;
    const vcl::TStrings& items = *Items();
    for (int i = 0; i < items.Count(); ++i)
        if (Checked(i)) checked.Add(items.Strings(i));
    return checked.CommaText();
}

void TPopupCheckListbox::CheckItemLimit() const
{
    if (Count() > kMaxValueItems) throw EVantrelError(SItemsCountExceeded);
}

void TPopupCheckListbox::SetValue(std::int32_t Value)
{
    CheckItemLimit();
    const auto bits = static_cast<std::uint32_t>(Value);
    // Bits past the last item are ignored: with three items, 13 (binary 1101) checks items 0 and
    // 2.
    for (int i = 0; i < Count(); ++i) SetChecked(i, ((bits >> i) & 1U) != 0);
}

std::int32_t TPopupCheckListbox::GetValue() const
{
    CheckItemLimit();
    std::uint32_t bits = 0;
    for (int i = 0; i < Count(); ++i)
        if (Checked(i)) bits |= 1U << i;
    // Item 31 lands in the sign bit, so the result is negative when it is checked.
    return static_cast<std::int32_t>(bits);
}

}  // namespace vantrel
