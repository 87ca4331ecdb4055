#include <vantrel/platform/vcl/controls/shortcuts.h>

namespace vantrel::vcl {

using namespace win;

TShortCut ShortCut(WORD Key, TShiftState Shift)
{
    if ((Key & 0xFF00) != 0) return scNone;
    TShortCut Result = Key;
    if (Shift.Contains(ssShift)) Result |= scShift;
    if (Shift.Contains(ssCtrl)) Result |= scCtrl;
    if (Shift.Contains(ssAlt)) Result |= scAlt;
    return Result;
}

void ShortCutToKey(TShortCut AShortCut, WORD& Key, TShiftState& Shift)
{
    Key = static_cast<WORD>(AShortCut & ~(scShift | scCtrl | scAlt));
    Shift = {};
    if (AShortCut & scShift) Shift.Include(ssShift);
    if (AShortCut & scCtrl) Shift.Include(ssCtrl);
    if (AShortCut & scAlt) Shift.Include(ssAlt);
}

TShiftState KeyDataToShiftState(LPARAM KeyData)
{
    TShiftState Result;
    if (GetKeyState(VK_SHIFT) < 0) Result.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) Result.Include(ssCtrl);
    if (KeyData & KF_ALTDOWN_BIT) Result.Include(ssAlt);
    return Result;
}

TShiftState KeysToShiftState(WPARAM Keys)
{
    TShiftState Result;
    if (Keys & MK_SHIFT) Result.Include(ssShift);
    if (Keys & MK_CONTROL) Result.Include(ssCtrl);
    if (Keys & MK_LBUTTON) Result.Include(ssLeft);
    if (Keys & MK_RBUTTON) Result.Include(ssRight);
    if (Keys & MK_MBUTTON) Result.Include(ssMiddle);
    if (GetKeyState(VK_MENU) < 0) Result.Include(ssAlt);
    return Result;
}

TShiftState KeyboardStateToShiftState()
{
    TShiftState Result;
    if (GetKeyState(VK_SHIFT) < 0) Result.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) Result.Include(ssCtrl);
    if (GetKeyState(VK_MENU) < 0) Result.Include(ssAlt);
    if (GetKeyState(VK_LBUTTON) < 0) Result.Include(ssLeft);
    if (GetKeyState(VK_RBUTTON) < 0) Result.Include(ssRight);
    if (GetKeyState(VK_MBUTTON) < 0) Result.Include(ssMiddle);
    return Result;
}

}  // namespace vantrel::vcl
