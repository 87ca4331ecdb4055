#pragma once
// Shift states, mouse buttons and keyboard shortcuts.
//
// A TShortCut is a WORD: the virtual key in the low byte and the modifier flags scShift,
// scCtrl and scAlt in the high byte, so one value names a key combination in menus and
// form files.

#include <vantrel/platform/vcl/set.h>
#include <vantrel/platform/vcl/text_utils.h>
#include <vantrel/platform/win/types.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::vcl {

enum TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem>;

// The window manager's buttons are the library's: one enumeration, so code that sees both
// namespaces never finds two mbLeft.
using win::mbLeft;
using win::mbMiddle;
using win::mbRight;
using win::TMouseButton;

using TShortCut = win::WORD;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr TShortCut scNone = 0;

// 0 when Key does not fit in a byte.
TShortCut ShortCut(win::WORD Key, TShiftState Shift);
void ShortCutToKey(TShortCut AShortCut, win::WORD& Key, TShiftState& Shift);
// "Ctrl+C", "Shift+Ctrl+F5", "Alt+Del"; "" for scNone or a key without a name.
String ShortCutToText(TShortCut AShortCut);

// Whether Caption marks Key's character as its accelerator with '&' ("&&" is a plain '&'),
// letters compared without regard to case.
bool IsAccel(win::WORD Key, const String& Caption);
// Caption as it shows: "&&" becomes '&', the '&' before a character goes, and so does a last '&'.
String StripHotkey(const String& Caption);

// Key messages: Alt from the context bit of the key data, Shift and Ctrl from GetKeyState.
TShiftState KeyDataToShiftState(win::LPARAM KeyData);
// Mouse messages: the MK_ flags of wParam, and Alt from GetKeyState.
TShiftState KeysToShiftState(win::WPARAM Keys);
// The keys held as of the last message retrieved.
TShiftState KeyboardStateToShiftState();

}  // namespace vantrel::vcl
