#include <vantrel/platform/vcl/controls/cursors.h>

#include <vantrel/platform/win/window_manager.h>

namespace vantrel::vcl {

win::HCURSOR CursorToHandle(TCursor Cursor)
{
    const char* Id = win::IDC_ARROW;
    switch (Cursor) {
    case crNone: return nullptr;
    case crCross: Id = win::IDC_CROSS; break;
    case crIBeam: Id = win::IDC_IBEAM; break;
    case crSizeNESW: Id = win::IDC_SIZENESW; break;
    case crSizeNS:
    case crVSplit: Id = win::IDC_SIZENS; break;
    case crSizeNWSE: Id = win::IDC_SIZENWSE; break;
    case crSizeWE:
    case crHSplit: Id = win::IDC_SIZEWE; break;
    case crUpArrow: Id = win::IDC_UPARROW; break;
    case crHourGlass:
    case crSQLWait: Id = win::IDC_WAIT; break;
    case crNo:
    case crNoDrop: Id = win::IDC_NO; break;
    case crHandPoint: Id = win::IDC_HAND; break;
    case crSizeAll: Id = win::IDC_SIZEALL; break;
    default: break;  // the drag, start-up and help shapes have no standard cursor here
    }
    return win::LoadCursorA(nullptr, Id);
}

}  // namespace vantrel::vcl
