/*
 * Lays out two blocks of message numbers as compile-time constants, so they can serve as case
 * labels and in static routing tables. The first block numbers the library's own notifications by
 * a fixed offset from CM_BASE. The second adds CN_BASE to a window message's own number, so the
 * original message can be recovered by subtracting the base. Both blocks lie between WM_APP
 * (0x8000) and 0xBFFF, the range Windows leaves to applications, clear of system messages and of
 * the registered ones from 0xC000 up.
 */
#pragma once
// The component library's own notifications (CM_) and the messages it reflects back to the
// control that caused them (CN_), with the library's values.

#include <vantrel/platform/win/messages.h>

namespace vantrel::vcl {

using win::UINT;

// Offsets from here must stay below 0xC00, or they would run into the block at CN_BASE; the
// highest in use is 0x3D, giving 0xB03D.
constexpr UINT CM_BASE = 0xB000;
constexpr UINT CM_ACTIVATE = CM_BASE + 0x00;
constexpr UINT CM_DEACTIVATE = CM_BASE + 0x01;
constexpr UINT CM_GOTFOCUS = CM_BASE + 0x02;
constexpr UINT CM_LOSTFOCUS = CM_BASE + 0x03;
constexpr UINT CM_CANCELMODE = CM_BASE + 0x04;
constexpr UINT CM_DIALOGKEY = CM_BASE + 0x05;
constexpr UINT CM_DIALOGCHAR = CM_BASE + 0x06;
constexpr UINT CM_FOCUSCHANGED = CM_BASE + 0x07;
constexpr UINT CM_PARENTFONTCHANGED = CM_BASE + 0x08;
constexpr UINT CM_PARENTCOLORCHANGED = CM_BASE + 0x09;
constexpr UINT CM_HITTEST = CM_BASE + 0x0A;
constexpr UINT CM_VISIBLECHANGED = CM_BASE + 0x0B;
constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 0x0C;
constexpr UINT CM_COLORCHANGED = CM_BASE + 0x0D;
constexpr UINT CM_FONTCHANGED = CM_BASE + 0x0E;
constexpr UINT CM_CURSORCHANGED = CM_BASE + 0x0F;
constexpr UINT CM_CTL3DCHANGED = CM_BASE + 0x10;
constexpr UINT CM_PARENTCTL3DCHANGED = CM_BASE + 0x11;
constexpr UINT CM_TEXTCHANGED = CM_BASE + 0x12;
constexpr UINT CM_MOUSEENTER = CM_BASE + 0x13;
constexpr UINT CM_MOUSELEAVE = CM_BASE + 0x14;
constexpr UINT CM_MENUCHANGED = CM_BASE + 0x15;
constexpr UINT CM_APPKEYDOWN = CM_BASE + 0x16;
constexpr UINT CM_APPSYSCOMMAND = CM_BASE + 0x17;
constexpr UINT CM_BUTTONPRESSED = CM_BASE + 0x18;
constexpr UINT CM_SHOWINGCHANGED = CM_BASE + 0x19;
constexpr UINT CM_ENTER = CM_BASE + 0x1A;
constexpr UINT CM_EXIT = CM_BASE + 0x1B;
constexpr UINT CM_DESIGNHITTEST = CM_BASE + 0x1C;
constexpr UINT CM_ICONCHANGED = CM_BASE + 0x1D;
constexpr UINT CM_WANTSPECIALKEY = CM_BASE + 0x1E;
constexpr UINT CM_INVOKEHELP = CM_BASE + 0x1F;
constexpr UINT CM_WINDOWHOOK = CM_BASE + 0x20;
constexpr UINT CM_RELEASE = CM_BASE + 0x21;
constexpr UINT CM_SHOWHINTCHANGED = CM_BASE + 0x22;
constexpr UINT CM_PARENTSHOWHINTCHANGED = CM_BASE + 0x23;
constexpr UINT CM_SYSCOLORCHANGE = CM_BASE + 0x24;
constexpr UINT CM_WININICHANGE = CM_BASE + 0x25;
// One letter away from CM_FONTCHANGED (0xB00E) but a different message, 0xB026. Both are plain
// UINT values, so a mix-up compiles silently.
constexpr UINT CM_FONTCHANGE = CM_BASE + 0x26;
constexpr UINT CM_TIMECHANGE = CM_BASE + 0x27;
constexpr UINT CM_TABSTOPCHANGED = CM_BASE + 0x28;
constexpr UINT CM_UIACTIVATE = CM_BASE + 0x29;
constexpr UINT CM_UIDEACTIVATE = CM_BASE + 0x2A;
constexpr UINT CM_DOCWINDOWACTIVATE = CM_BASE + 0x2B;
constexpr UINT CM_CONTROLLISTCHANGE = CM_BASE + 0x2C;
constexpr UINT CM_GETDATALINK = CM_BASE + 0x2D;
constexpr UINT CM_CHILDKEY = CM_BASE + 0x2E;
constexpr UINT CM_DRAG = CM_BASE + 0x2F;
constexpr UINT CM_HINTSHOW = CM_BASE + 0x30;
constexpr UINT CM_DIALOGHANDLE = CM_BASE + 0x31;
constexpr UINT CM_ISTOOLCONTROL = CM_BASE + 0x32;
constexpr UINT CM_RECREATEWND = CM_BASE + 0x33;
constexpr UINT CM_INVALIDATE = CM_BASE + 0x34;
constexpr UINT CM_SYSFONTCHANGED = CM_BASE + 0x35;
constexpr UINT CM_CONTROLCHANGE = CM_BASE + 0x36;
constexpr UINT CM_CHANGED = CM_BASE + 0x37;
// The offsets jump from 0x37 to 0x3C here, so a value can't be worked out by counting lines.
constexpr UINT CM_BIDIMODECHANGED = CM_BASE + 0x3C;
constexpr UINT CM_PARENTBIDIMODECHANGED = CM_BASE + 0x3D;

// Messages the library reflects to the control they concern (key messages before the dialog
// machinery sees them, notifications from a child back to the child).
constexpr UINT CN_BASE = 0xBC00;
// WM_COMMAND is 0x0111, so this is 0xBD11. The scheme fits messages below WM_USER (0x0400): 0xBC00
// + 0x03FF is 0xBFFF, the last application value, and anything higher would land among registered
// messages.
constexpr UINT CN_COMMAND = CN_BASE + win::WM_COMMAND;
constexpr UINT CN_NOTIFY = CN_BASE + win::WM_NOTIFY;
constexpr UINT CN_KEYDOWN = CN_BASE + win::WM_KEYDOWN;
constexpr UINT CN_KEYUP = CN_BASE + win::WM_KEYUP;
constexpr UINT CN_CHAR = CN_BASE + win::WM_CHAR;
constexpr UINT CN_SYSKEYDOWN = CN_BASE + win::WM_SYSKEYDOWN;
constexpr UINT CN_SYSKEYUP = CN_BASE + win::WM_SYSKEYUP;
constexpr UINT CN_SYSCHAR = CN_BASE + win::WM_SYSCHAR;
// The two scroll messages stand in reverse numeric order: WM_VSCROLL is 0x0115 and WM_HSCROLL
// 0x0114, giving 0xBD15 and 0xBD14.
constexpr UINT CN_VSCROLL = CN_BASE + win::WM_VSCROLL;
constexpr UINT CN_HSCROLL = CN_BASE + win::WM_HSCROLL;
constexpr UINT CN_DRAWITEM = CN_BASE + win::WM_DRAWITEM;
constexpr UINT CN_MEASUREITEM = CN_BASE + win::WM_MEASUREITEM;
// Of the WM_CTLCOLOR family only edit, list box and static have a reflected constant here; the
// values are 0xBD33, 0xBD34 and 0xBD38, not a continuous run.
constexpr UINT CN_CTLCOLOREDIT = CN_BASE + win::WM_CTLCOLOREDIT;
constexpr UINT CN_CTLCOLORLISTBOX = CN_BASE + win::WM_CTLCOLORLISTBOX;
constexpr UINT CN_CTLCOLORSTATIC = CN_BASE + win::WM_CTLCOLORSTATIC;

}  // namespace vantrel::vcl
