#pragma once
// What a drop-down list asks of the control that owns it.
//
// A drop-down list (TPopupListbox, TPopupCheckListbox) is created with its owner, the styled
// in-place editor, as component owner. It reaches back to that owner through this interface and
// through the owner's Text:
//   - the pick list's mouse release calls CloseUp(Accept): Accept is true for a release inside
//     the list's bounds. The owner hides the list and, when accepting, commits its value; a
//     closed list makes the call do nothing (the owner's own OnMouseUp hook may have closed it
//     already);
//   - the check list writes its comma text into the owner's Text after every key, when the
//     owner is also a control (TControl::SetText).
// The owner derives from TPopupListOwner next to its control base class; a list whose owner
// does not is left alone (no CloseUp, no Text). The owner must not free the list from inside a
// call the list makes (CloseUp, or the list's OnMouseUp): the list is still running its handler.

namespace vantrel {

namespace vcl {
class TComponent;
}

class TPopupListOwner {
public:
    virtual void CloseUp(bool Accept) = 0;

protected:
    TPopupListOwner() = default;
    TPopupListOwner(const TPopupListOwner&) = default;
    TPopupListOwner& operator=(const TPopupListOwner&) = default;
    ~TPopupListOwner() = default;
};

// The owner of List as a TPopupListOwner, or nullptr.
TPopupListOwner* PopupListOwnerOf(const vcl::TComponent& List);

}  // namespace vantrel
