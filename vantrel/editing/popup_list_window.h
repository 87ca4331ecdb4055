#pragma once
// What both drop-down lists do with their window and their keys.

#include <vantrel/platform/vcl/controls/win_control.h>
#include <vantrel/platform/vcl/text_utils.h>
#include <vantrel/platform/win/types.h>

namespace vantrel {

// Takes the list's new window out of its parent window, so that it floats above the form while
// the control's Parent stays the editor, and tells the list box it has the focus without moving
// the real focus: the list then draws its selection as focused, and a press in it does not pull
// the focus away from the editor (which closes the list when it loses the focus).
void MakePopupWindow(vcl::TWinControl& List);

// The incremental search step for one typed character. Backspace and Esc empty SearchText and
// leave Key alone. A character from code point 32 on starts a new search after a pause of more
// than 2000 ms (the tick difference taken as a signed 32-bit number), is appended as UTF-8 while
// SearchText holds fewer than 32 characters, selects the first item of the list window that
// begins with SearchText (ignoring case in every script; no match leaves the selection) and is
// consumed. Anything else is no search step.
void SearchStep(win::HWND List, vcl::TChar& Key, vcl::String& SearchText, win::DWORD& SearchTime);

}  // namespace vantrel
