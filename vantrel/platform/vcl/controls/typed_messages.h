#pragma once
// Typed views of a TMessage. A view holds a reference to the message and reads or writes the
// packed parts of wParam and lParam in place, so a handler that changes a field changes the
// message itself:
//
//   void TMyControl::WMKeyDown(TWMKey& Message) {
//       if (Message.CharCode == VK_TAB) Message.CharCode = 0;   // the caller sees wParam 0
//       TBase::WMKeyDown(Message);                               // "inherited"
//   }
//
// Views never reinterpret the message's storage; each field is an accessor over it. A view
// converts to the message it shows, so a handler hands it on to DefaultHandler or Broadcast
// as it is. The handler of a message without a view (the library's notifications, mostly)
// takes the TMessage itself.

#include <cstdint>
#include <type_traits>

#include <vantrel/platform/vcl/controls/control_types.h>
#include <vantrel/platform/win/owner_draw.h>
#include <vantrel/platform/win/types.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::vcl {

class TControl;
class TWinControl;

// A part of a wParam or lParam: Width bits from bit Shift, read as T (sign-extended when T is
// signed) and written back without touching the other bits.
template <class T, class Storage, unsigned Shift, unsigned Width>
class TMessagePart {
    static constexpr std::uintptr_t Mask =
        Width >= sizeof(std::uintptr_t) * 8 ? ~std::uintptr_t{0} : ((std::uintptr_t{1} << Width) - 1);

public:
    constexpr explicit TMessagePart(Storage& S) : FStorage(S) {}
    TMessagePart(const TMessagePart&) = default;

    operator T() const
    {
        const std::uintptr_t bits = (static_cast<std::uintptr_t>(FStorage) >> Shift) & Mask;
        if constexpr (Width == 16)
            return static_cast<T>(
                static_cast<std::conditional_t<std::is_signed_v<T>, std::int16_t, std::uint16_t>>(bits));
        else
            return static_cast<T>(bits);
    }
    TMessagePart& operator=(T Value)
    {
        std::uintptr_t all = static_cast<std::uintptr_t>(FStorage);
        all = (all & ~(Mask << Shift)) | ((static_cast<std::uintptr_t>(Value) & Mask) << Shift);
        FStorage = static_cast<Storage>(all);
        return *this;
    }
    TMessagePart& operator=(const TMessagePart& Other) { return *this = static_cast<T>(Other); }

private:
    Storage& FStorage;
};

using TLowWordW = TMessagePart<win::WORD, win::WPARAM, 0, 16>;
using THighWordW = TMessagePart<win::WORD, win::WPARAM, 16, 16>;
using TLowWordL = TMessagePart<win::WORD, win::LPARAM, 0, 16>;
using THighWordL = TMessagePart<win::WORD, win::LPARAM, 16, 16>;
using TLowSmallL = TMessagePart<std::int16_t, win::LPARAM, 0, 16>;
using THighSmallL = TMessagePart<std::int16_t, win::LPARAM, 16, 16>;
using TLowSmallW = TMessagePart<std::int16_t, win::WPARAM, 0, 16>;
using THighSmallW = TMessagePart<std::int16_t, win::WPARAM, 16, 16>;
using TCharW = TMessagePart<TChar, win::WPARAM, 0, 32>;

// What every view has: the message number, both parameters and the result, by reference.
struct TMessageView {
    explicit TMessageView(win::TMessage& M)
        : Message(M), Msg(M.Msg), WParam(M.WParam), LParam(M.LParam), Result(M.Result)
    {}
    TMessageView(const TMessageView&) = delete;
    TMessageView& operator=(const TMessageView&) = delete;

    operator win::TMessage&() const { return Message; }

    win::TMessage& Message;
    win::UINT& Msg;
    win::WPARAM& WParam;
    win::LPARAM& LParam;
    win::LRESULT& Result;
};

// WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSCHAR ..., their CN_ reflections, CM_DIALOGKEY,
// CM_DIALOGCHAR and CM_WANTSPECIALKEY.
struct TWMKey : TMessageView {
    explicit TWMKey(win::TMessage& M) : TMessageView(M), CharCode(M.WParam), KeyData(M.LParam) {}
    TLowWordW CharCode;
    win::LPARAM& KeyData;
};

// WM_CHAR: the typed character's code point, all of wParam (no low word: it may lie beyond
// U+FFFF), and the key data of the key that gave it.
struct TWMChar : TMessageView {
    explicit TWMChar(win::TMessage& M) : TMessageView(M), CharCode(M.WParam), KeyData(M.LParam) {}
    TCharW CharCode;
    win::LPARAM& KeyData;
};

// Client mouse messages: position in client coordinates.
struct TWMMouse : TMessageView {
    explicit TWMMouse(win::TMessage& M) : TMessageView(M), Keys(M.WParam), XPos(M.LParam), YPos(M.LParam) {}
    win::TPoint Pos() const { return win::Point(XPos, YPos); }
    win::WPARAM& Keys;
    TLowSmallL XPos;
    THighSmallL YPos;
};

struct TWMMouseWheel : TMessageView {
    explicit TWMMouseWheel(win::TMessage& M)
        : TMessageView(M), Keys(M.WParam), WheelDelta(M.WParam), XPos(M.LParam), YPos(M.LParam)
    {}
    win::TPoint Pos() const { return win::Point(XPos, YPos); }  // screen coordinates
    TLowWordW Keys;
    THighSmallW WheelDelta;
    TLowSmallL XPos;
    THighSmallL YPos;
};

// WM_NCHITTEST: the point in screen coordinates.
struct TWMNCHitTest : TMessageView {
    explicit TWMNCHitTest(win::TMessage& M) : TMessageView(M), XPos(M.LParam), YPos(M.LParam) {}
    win::TPoint Pos() const { return win::Point(XPos, YPos); }
    TLowSmallL XPos;
    THighSmallL YPos;
};

// WM_NCMOUSEMOVE, WM_NCLBUTTONDOWN, WM_NCLBUTTONUP ...: the hit-test code of the point and the
// point in screen coordinates.
struct TWMNCHitMessage : TMessageView {
    explicit TWMNCHitMessage(win::TMessage& M) : TMessageView(M), XCursor(M.LParam), YCursor(M.LParam) {}
    win::LRESULT HitTest() const { return static_cast<win::LRESULT>(WParam); }
    win::TPoint Pos() const { return win::Point(XCursor, YCursor); }
    TLowSmallL XCursor;
    THighSmallL YCursor;
};

// WM_CONTEXTMENU: the window clicked and the point in screen coordinates; (-1, -1) when the
// request came from the keyboard.
struct TWMContextMenu : TMessageView {
    explicit TWMContextMenu(win::TMessage& M) : TMessageView(M), XPos(M.LParam), YPos(M.LParam) {}
    win::HWND Hwnd() const { return win::HandleFromValue<win::HWND>(WParam); }
    win::TPoint Pos() const { return win::Point(XPos, YPos); }
    TLowSmallL XPos;
    THighSmallL YPos;
};

struct TWMSetCursor : TMessageView {
    explicit TWMSetCursor(win::TMessage& M) : TMessageView(M), HitTest(M.LParam), MouseMsg(M.LParam) {}
    win::HWND CursorWnd() const { return win::HandleFromValue<win::HWND>(WParam); }
    TLowSmallL HitTest;  // signed: HTERROR and HTTRANSPARENT are negative
    THighWordL MouseMsg;
};

// WM_NCCALCSIZE: with CalcValidRects the lParam is an NCCALCSIZE_PARAMS, else a RECT.
struct TWMNCCalcSize : TMessageView {
    explicit TWMNCCalcSize(win::TMessage& M) : TMessageView(M) {}
    bool CalcValidRects() const { return WParam != 0; }
    win::NCCALCSIZE_PARAMS* CalcSize_Params() const { return reinterpret_cast<win::NCCALCSIZE_PARAMS*>(LParam); }
    // The rectangle to shrink to the client area in either form.
    win::RECT* Rect() const
    {
        return CalcValidRects() ? &CalcSize_Params()->rgrc[0] : reinterpret_cast<win::RECT*>(LParam);
    }
};

// WM_NCPAINT: wParam 1 for the whole frame, else a region handle in screen coordinates.
struct TWMNCPaint : TMessageView {
    explicit TWMNCPaint(win::TMessage& M) : TMessageView(M) {}
    win::HRGN RGN() const { return win::HandleFromValue<win::HRGN>(WParam); }
};

struct TWMSetFocus : TMessageView {
    explicit TWMSetFocus(win::TMessage& M) : TMessageView(M) {}
    win::HWND FocusedWnd() const { return win::HandleFromValue<win::HWND>(WParam); }  // losing the focus
};

struct TWMKillFocus : TMessageView {
    explicit TWMKillFocus(win::TMessage& M) : TMessageView(M) {}
    win::HWND FocusedWnd() const { return win::HandleFromValue<win::HWND>(WParam); }  // receiving the focus
};

struct TWMGetDlgCode : TMessageView {
    explicit TWMGetDlgCode(win::TMessage& M) : TMessageView(M) {}
    // The message being asked about, when the caller gave one.
    const win::MSG* MsgPtr() const { return reinterpret_cast<const win::MSG*>(LParam); }
};

// CM_CANCELMODE: lParam names the control the user pressed.
struct TCMCancelMode : TMessageView {
    explicit TCMCancelMode(win::TMessage& M) : TMessageView(M) {}
    TControl* Sender() const { return reinterpret_cast<TControl*>(LParam); }
};

// CM_FOCUSCHANGED: lParam names the control that received the focus.
struct TCMFocusChanged : TMessageView {
    explicit TCMFocusChanged(win::TMessage& M) : TMessageView(M) {}
    TWinControl* Sender() const { return reinterpret_cast<TWinControl*>(LParam); }
};

struct TWMPaint : TMessageView {
    explicit TWMPaint(win::TMessage& M) : TMessageView(M) {}
    win::HDC DC() const { return win::HandleFromValue<win::HDC>(WParam); }  // nullptr: BeginPaint
};

struct TWMEraseBkgnd : TMessageView {
    explicit TWMEraseBkgnd(win::TMessage& M) : TMessageView(M) {}
    win::HDC DC() const { return win::HandleFromValue<win::HDC>(WParam); }
};

// WM_HSCROLL / WM_VSCROLL. Pos, the thumb position of SB_THUMBTRACK and SB_THUMBPOSITION, is
// the 16 bits of the high word read unsigned: a bar's range may reach 65535.
struct TWMScroll : TMessageView {
    explicit TWMScroll(win::TMessage& M) : TMessageView(M), ScrollCode(M.WParam), Pos(M.WParam) {}
    win::HWND ScrollBar() const { return win::HandleFromValue<win::HWND>(static_cast<std::uintptr_t>(LParam)); }
    TLowSmallW ScrollCode;
    THighWordW Pos;
};

// WM_WINDOWPOSCHANGING: the placement about to be made, which the handler may change.
struct TWMWindowPosChanging : TMessageView {
    explicit TWMWindowPosChanging(win::TMessage& M) : TMessageView(M) {}
    win::WINDOWPOS* WindowPos() const { return reinterpret_cast<win::WINDOWPOS*>(LParam); }
};

struct TWMWindowPosChanged : TMessageView {
    explicit TWMWindowPosChanged(win::TMessage& M) : TMessageView(M) {}
    win::WINDOWPOS* WindowPos() const { return reinterpret_cast<win::WINDOWPOS*>(LParam); }
};

struct TWMTimer : TMessageView {
    explicit TWMTimer(win::TMessage& M) : TMessageView(M) {}
    win::UINT_PTR TimerID() const { return static_cast<win::UINT_PTR>(WParam); }
};

struct TWMSize : TMessageView {
    explicit TWMSize(win::TMessage& M) : TMessageView(M), Width(M.LParam), Height(M.LParam) {}
    win::WPARAM SizeType() const { return WParam; }
    TLowWordL Width;
    THighWordL Height;
};

struct TWMActivate : TMessageView {
    explicit TWMActivate(win::TMessage& M) : TMessageView(M), Active(M.WParam), Minimized(M.WParam) {}
    win::HWND ActiveWindow() const { return win::HandleFromValue<win::HWND>(static_cast<std::uintptr_t>(LParam)); }
    TLowWordW Active;
    THighWordW Minimized;
};

struct TWMSetText : TMessageView {
    explicit TWMSetText(win::TMessage& M) : TMessageView(M) {}
    const char* Text() const { return reinterpret_cast<const char*>(LParam); }
};

// WM_COMMAND and CN_COMMAND: a control's notification (lParam the control's window) or a
// menu or accelerator command (lParam 0).
struct TWMCommand : TMessageView {
    explicit TWMCommand(win::TMessage& M) : TMessageView(M), ItemID(M.WParam), NotifyCode(M.WParam) {}
    win::HWND Ctl() const { return win::HandleFromValue<win::HWND>(static_cast<std::uintptr_t>(LParam)); }
    TLowWordW ItemID;
    THighWordW NotifyCode;
};

// WM_DRAWITEM and CN_DRAWITEM: the owner-drawn item to paint, with the DC and the rectangle.
struct TWMDrawItem : TMessageView {
    explicit TWMDrawItem(win::TMessage& M) : TMessageView(M) {}
    win::DRAWITEMSTRUCT* DrawItemStruct() const { return reinterpret_cast<win::DRAWITEMSTRUCT*>(LParam); }
};

// WM_MEASUREITEM and CN_MEASUREITEM: the handler writes the item's height into the record.
struct TWMMeasureItem : TMessageView {
    explicit TWMMeasureItem(win::TMessage& M) : TMessageView(M) {}
    win::MEASUREITEMSTRUCT* MeasureItemStruct() const { return reinterpret_cast<win::MEASUREITEMSTRUCT*>(LParam); }
};

// WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX, WM_CTLCOLORSTATIC and their CN_ reflections: the child's
// DC and window; the result is the brush the child fills its background with.
struct TWMCtlColor : TMessageView {
    explicit TWMCtlColor(win::TMessage& M) : TMessageView(M) {}
    win::HDC ChildDC() const { return win::HandleFromValue<win::HDC>(WParam); }
    win::HWND ChildWnd() const { return win::HandleFromValue<win::HWND>(static_cast<std::uintptr_t>(LParam)); }
};

}  // namespace vantrel::vcl
