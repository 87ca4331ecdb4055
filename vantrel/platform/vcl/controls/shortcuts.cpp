/*
 * Converts between key combinations, their packed form and their display text, handles '&' markers
 * in captions, and builds shift states. ShortCutToText unpacks with ShortCutToKey and names the
 * key through KeyName. The three shift state functions differ in their source: key message data,
 * mouse message flags, or the key state alone.
 */
#include <vantrel/platform/vcl/controls/shortcuts.h>

#include <cstddef>
#include <string>

namespace vantrel::vcl {

using namespace win;

TShortCut ShortCut(WORD Key, TShiftState Shift)
{
    // A key with high byte bits could be mistaken for modifier flags. 'C' is 0x43, so with ssCtrl
    // the result is 0x4043. Mouse buttons and ssDouble in Shift are ignored.
    if ((Key & 0xFF00) != 0) return scNone;
    TShortCut result = Key;
    if (Shift.Contains(ssShift)) result |= scShift;
    if (Shift.Contains(ssCtrl)) result |= scCtrl;
    if (Shift.Contains(ssAlt)) result |= scAlt;
    return result;
}

void ShortCutToKey(TShortCut AShortCut, WORD& Key, TShiftState& Shift)
{
    Key = static_cast<WORD>(AShortCut & ~(scShift | scCtrl | scAlt));
    Shift = {};
    if (AShortCut & scShift) Shift.Include(ssShift);
    if (AShortCut & scCtrl) Shift.Include(ssCtrl);
    if (AShortCut & scAlt) Shift.Include(ssAlt);
}

namespace {

String KeyName(WORD Key)
{
    // Virtual key codes of digits and capital letters equal their ASCII codes, so the code itself
    // is the name.
    if ((Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= 'Z')) return String(1, static_cast<char>(Key));
    // Covers F1 to F12; VK_F1 + 4 gives "F5".
    if (Key >= VK_F1 && Key <= VK_F1 + 11) return "F" + std::to_string(Key - VK_F1 + 1);
    switch (Key) {
    case VK_BACK: return "BkSp";
    case VK_TAB: return "Tab";
    case VK_RETURN: return "Enter";
    case VK_ESCAPE: return "Esc";
    case VK_SPACE: return "Space";
    case VK_PRIOR: return "PgUp";
    case VK_NEXT: return "PgDn";
    case VK_END: return "End";
    case VK_HOME: return "Home";
    case VK_LEFT: return "Left";
    case VK_UP: return "Up";
    case VK_RIGHT: return "Right";
    case VK_DOWN: return "Down";
    case VK_INSERT: return "Ins";
    case VK_DELETE: return "Del";
    default: return String();
    }
}

}  // namespace

String ShortCutToText(TShortCut AShortCut)
{
    WORD key = 0;
    TShiftState shift;
    ShortCutToKey(AShortCut, key, shift);
    String name = KeyName(key);
    // Without a key name the modifiers are dropped too, so no text like "Ctrl+" can result.
    if (name.empty()) return name;
    String text;
    if (shift.Contains(ssShift)) text += "Shift+";
    if (shift.Contains(ssCtrl)) text += "Ctrl+";
    if (shift.Contains(ssAlt)) text += "Alt+";
    return text + name;
}

// The first '&' not followed by another decides, and later ones are not looked at. In "Save &&
// E&xit" the pair is skipped and 'x' is compared. Only ASCII letters are folded.
bool IsAccel(WORD Key, const String& Caption)
{
    if (Key > 0xFF) return false;
    const auto upper = [](int C) { return C >= 'a' && C <= 'z' ? C - 'a' + 'A' : C; };
    // Stopping one short leaves a last '&' without a character to mark, and writing i + 1 keeps
    // the test right for an empty caption, where size() - 1 would wrap.
    for (std::size_t i = 0; i + 1 < Caption.size(); ++i) {
        if (Caption[i] != '&') continue;
        const int marked = static_cast<unsigned char>(Caption[++i]);
        if (marked != '&') return upper(marked) == upper(Key);
    }
    return false;
}

String StripHotkey(const String& Caption)
{
    String shown;
    shown.reserve(Caption.size());
    for (std::size_t i = 0; i < Caption.size(); ++i) {
        // Steps past the '&' and lets the next character through, even another '&': "A&&B&"
        // becomes "A&B", the last '&' ending the loop.
        if (Caption[i] == '&' && ++i == Caption.size()) break;
        shown += Caption[i];
    }
    return shown;
}

TShiftState KeyDataToShiftState(LPARAM KeyData)
{
    TShiftState result;
    // GetKeyState sets the high bit for a key that is down, which makes the result negative; the
    // low bit only tells the toggle state.
    if (GetKeyState(VK_SHIFT) < 0) result.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) result.Include(ssCtrl);
    if (KeyData & KF_ALTDOWN_BIT) result.Include(ssAlt);
    return result;
}

TShiftState KeysToShiftState(WPARAM Keys)
{
    TShiftState result;
    if (Keys & MK_SHIFT) result.Include(ssShift);
    if (Keys & MK_CONTROL) result.Include(ssCtrl);
    if (Keys & MK_LBUTTON) result.Include(ssLeft);
    if (Keys & MK_RBUTTON) result.Include(ssRight);
    if (Keys & MK_MBUTTON) result.Include(ssMiddle);
    // The MK_ flags have none for Alt, so it comes from the key state.
    if (GetKeyState(VK_MENU) < 0) result.Include(ssAlt);
    return result;
}

// Needs no message parameters, so it also works outside a key or mouse handler. It cannot report
// ssDouble, which is no key's state.
TShiftState KeyboardStateToShiftState()
{
    TShiftState result;
    if (GetKeyState(VK_SHIFT) < 0) result.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) result.Include(ssCtrl);
    if (GetKeyState(VK_MENU) < 0) result.Include(ssAlt);
    if (GetKeyState(VK_LBUTTON) < 0) result.Include(ssLeft);
    if (GetKeyState(VK_RBUTTON) < 0) result.Include(ssRight);
    if (GetKeyState(VK_MBUTTON) < 0) result.Include(ssMiddle);
    return result;
}

}  // namespace vantrel::vcl
