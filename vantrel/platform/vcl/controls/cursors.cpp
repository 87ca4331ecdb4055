/*
 * Maps a cursor number to one of the system's predefined cursors, with several numbers sharing a
 * shape and the arrow as the fallback.
 */
#include <vantrel/platform/vcl/controls/cursors.h>

#include <vantrel/platform/win/window_manager.h>

namespace vantrel::vcl {

win::HCURSOR CursorToHandle(TCursor Cursor)
{
    const char* id = win::IDC_ARROW;
    switch (Cursor) {
    // Returns before the load: SetCursor with a null handle hides the pointer, whereas an unlisted
    // value gets the arrow.
    case crNone: return nullptr;
    case crCross: id = win::IDC_CROSS; break;
    case crIBeam: id = win::IDC_IBEAM; break;
    case crSizeNESW: id = win::IDC_SIZENESW; break;
    case crSizeNS:
    case crVSplit: id = win::IDC_SIZENS; break;
    case crSizeNWSE: id = win::IDC_SIZENWSE; break;
    case crSizeWE:
    case crHSplit: id = win::IDC_SIZEWE; break;
    case crUpArrow: id = win::IDC_UPARROW; break;
    case crHourGlass:
    case crSQLWait: id = win::IDC_WAIT; break;
    case crNo:
    case crNoDrop: id = win::IDC_NO; break;
    case crHandPoint: id = win::IDC_HAND; break;
    case crSizeAll: id = win::IDC_SIZEALL; break;
    default: break;  // the drag, start-up and help shapes have no standard cursor here
    }
    // A null instance asks for a shared system cursor, which callers must not destroy.
    return win::LoadCursorA(nullptr, id);
}

}  // namespace vantrel::vcl
