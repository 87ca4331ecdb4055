// The "LISTBOX" window class: registration, the window's object and the message switch.

#include <vantrel/platform/ctl/list_box_control.h>

#include <cstdint>

#include <vantrel/platform/ctl/list_box_class.h>
#include <vantrel/platform/ctl/system_classes.h>
#include <vantrel/platform/ctl/window_object.h>

namespace vantrel::ctl {

using namespace win;

namespace {

// The coordinates are signed: during a captured drag a low or high word of 0xFFFB means -5, and
// MouseMove relies on a negative Y to scroll upwards.
POINT PointFrom(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

}  // namespace

void RegisterListBoxClass() { RegisterWindowObjectClass<TListBoxControl>(kListBoxClass, IDC_ARROW); }

TListBoxControl::TListBoxControl(HWND hwnd, const CREATESTRUCTA& create)
    : FHwnd(hwnd),
      FOwner(create.hwndParent),
      FStyle(static_cast<DWORD>(create.style)),
      FHasVScroll((static_cast<DWORD>(create.style) & WS_VSCROLL) != 0)
{}

LRESULT TListBoxControl::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam)
{
    const int index = static_cast<int>(wParam);
    switch (msg) {
    case WM_CREATE:
        MeasureItems();
        UpdateScrollBar();
        return 0;
    case WM_SIZE:
        SnapHeight();
        UpdateScrollBar();
        SetTop(FTop);
        return 0;
    case WM_SETFONT: SetFont(reinterpret_cast<HFONT>(wParam), LOWORD(static_cast<DWORD>(lParam)) != 0); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(FFont);
    case WM_SETREDRAW:
        FRedraw = wParam != 0;
        if (FRedraw) {
            UpdateScrollBar();
            InvalidateAll();
        }
        return 0;
    case WM_ERASEBKGND: return TRUE;  // WM_PAINT fills every pixel
    case WM_PAINT: Paint(); return 0;
    case WM_ENABLE: InvalidateAll(); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
        FFocused = true;
        InvalidateItem(FCaret);
        Notify(LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        FFocused = false;
        InvalidateItem(FCaret);
        Notify(LBN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN: MouseDown(PointFrom(lParam), false); return 0;
    case WM_LBUTTONDBLCLK: MouseDown(PointFrom(lParam), true); return 0;
    case WM_MOUSEMOVE: MouseMove(PointFrom(lParam)); return 0;
    case WM_LBUTTONUP: MouseUp(); return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != FHwnd) FTracking = false;
        return 0;
    case WM_CANCELMODE: MouseUp(); return DefWindowProcA(FHwnd, msg, wParam, lParam);
    case WM_KEYDOWN: KeyDown(wParam); return 0;
    case WM_CHAR: Char(static_cast<char32_t>(wParam)); return 0;
    case WM_VSCROLL: Scroll(wParam); return 0;
    case WM_MOUSEWHEEL: {
        // Three lines for every notch.
        const int delta = static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(wParam)));
        SetTop(FTop - delta * 3 / WHEEL_DELTA);
        return 0;
    }

    case LB_ADDSTRING: return AddString(lParam, -1, (FStyle & LBS_SORT) != 0);
    case LB_INSERTSTRING: return AddString(lParam, index, false);
    case LB_DELETESTRING: return DeleteString(index);
    case LB_RESETCONTENT: ResetContent(); return 0;
    case LB_GETCOUNT: return FItems.Count();
    case LB_GETTEXT: return GetText(index, reinterpret_cast<char*>(lParam));
    case LB_GETTEXTLEN: return GetTextLen(index);
    case LB_GETITEMDATA: return FItems.Valid(index) ? static_cast<LRESULT>(FItems[index].Data) : LB_ERR;
    case LB_SETITEMDATA:
        if (!FItems.Valid(index)) return LB_ERR;
        FItems[index].Data = static_cast<std::uintptr_t>(lParam);
        return LB_OKAY;
    case LB_SETCURSEL:
        // -1 clears the selection and still answers LB_ERR.
        if (index == -1) Select(-1, false);
        if (!FItems.Valid(index)) return LB_ERR;
        Select(index, false);
        return index;
    case LB_GETCURSEL: return FSelected >= 0 ? FSelected : LB_ERR;
    case LB_GETSEL: return FItems.Valid(index) ? (index == FSelected ? 1 : 0) : LB_ERR;
    case LB_GETSELCOUNT: return LB_ERR;  // single-selection lists have no selection count
    case LB_GETTOPINDEX: return FTop;
    case LB_SETTOPINDEX:
        if (!FItems.Valid(index) && !(index == 0 && FItems.Count() == 0)) return LB_ERR;
        SetTop(index);
        return LB_OKAY;
    case LB_GETCARETINDEX: return FCaret;
    case LB_SETCARETINDEX:
        // A single-selection list with a selection keeps its caret on the selected item.
        if (!FItems.Valid(index) || FSelected >= 0) return LB_ERR;
        SetCaret(index);
        EnsureVisible(index);
        return LB_OKAY;
    case LB_GETITEMHEIGHT: return FItemHeight;
    case LB_SETITEMHEIGHT: {
        const int height = LOWORD(static_cast<DWORD>(lParam));
        if (height <= 0 || height > 255) return LB_ERR;
        FItemHeight = height;
        UpdateScrollBar();
        SetTop(FTop);
        InvalidateAll();
        return LB_OKAY;
    }
    case LB_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect || (!FItems.Valid(index) && !(index == 0 && FItems.Count() == 0))) return LB_ERR;
        *rect = ItemRect(index);
        return LB_OKAY;
    }
    case LB_ITEMFROMPOINT: {
        bool outside = false;
        const int item = ItemFromPoint(PointFrom(lParam), outside);
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(item), static_cast<WORD>(outside ? 1 : 0)));
    }
    case LB_FINDSTRING: return FindString(index, lParam, false);
    case LB_FINDSTRINGEXACT: return FindString(index, lParam, true);
    case LB_SELECTSTRING: {
        const LRESULT found = FindString(index, lParam, false);
        if (found != LB_ERR) Select(static_cast<int>(found), false);
        return found;
    }
    default: return DefWindowProcA(FHwnd, msg, wParam, lParam);
    }
}

}  // namespace vantrel::ctl
