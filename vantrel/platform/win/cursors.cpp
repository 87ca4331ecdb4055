// Standard cursors. A cursor handle is a stable value derived from the cursor's resource number,
// so loading the same cursor twice gives the same handle.

#include <vantrel/platform/win/manager_state.h>

namespace vantrel::win {

namespace {

struct TCursorName {
    const char* Id;
    const char* Name;
};

const TCursorName StandardCursors[] = {
    {IDC_ARROW, "IDC_ARROW"},       {IDC_IBEAM, "IDC_IBEAM"},     {IDC_WAIT, "IDC_WAIT"},
    {IDC_CROSS, "IDC_CROSS"},       {IDC_UPARROW, "IDC_UPARROW"}, {IDC_SIZENWSE, "IDC_SIZENWSE"},
    {IDC_SIZENESW, "IDC_SIZENESW"}, {IDC_SIZEWE, "IDC_SIZEWE"},   {IDC_SIZENS, "IDC_SIZENS"},
    {IDC_SIZEALL, "IDC_SIZEALL"},   {IDC_NO, "IDC_NO"},           {IDC_HAND, "IDC_HAND"},
};

constexpr std::uintptr_t CursorBase = 0x00C00000;

}  // namespace

HCURSOR LoadCursorA(HINSTANCE, const char* name)
{
    // Called while the window manager itself is being built: it must not touch the manager.
    for (const TCursorName& c : StandardCursors)
        if (c.Id == name) return HandleFromValue<HCURSOR>(CursorBase + reinterpret_cast<std::uintptr_t>(name));
    return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    const HCURSOR old = WM().Device.Cursor;
    WM().Device.Cursor = cursor;
    return old;
}

HCURSOR GetCursor() { return WM().Device.Cursor; }

std::string CursorName(HCURSOR cursor)
{
    if (!cursor) return "";
    for (const TCursorName& c : StandardCursors)
        if (HandleValue(cursor) == CursorBase + reinterpret_cast<std::uintptr_t>(c.Id)) return c.Name;
    return "?";
}

}  // namespace vantrel::win
