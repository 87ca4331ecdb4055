/*
 * Supplies the numbers through which applications, window procedures and the window manager talk
 * to each other. Message numbers travel through SendMessageA, PostMessageA and the filters of
 * PeekMessageA; notification and request codes travel packed inside wParam. Styles and option
 * flags are mostly bits to be combined with OR, while identifiers, indexes and many answers are
 * plain numbers to be compared for equality. Different families reuse the same values, so a number
 * has meaning only together with the parameter it came in. Several names are also aliases, which
 * cannot both be case labels of one switch. The two functions near the key data bits pack a
 * character into lParam and take it out again.
 */
#pragma once
// Window messages, notification codes and the style, flag and key constants of the window
// system, with their platform values.
//
// Index: window messages; edit, list box and scroll bar messages; hit-test codes; window, control
// and class styles; SetWindowPos, ShowWindow, GetWindow, RedrawWindow and window long flags;
// PeekMessage, dialog codes, mouse keys, activation, WM_NCCALCSIZE and TrackMouseEvent answers;
// clipboard formats; virtual keys and key data; cursors; system metrics; beeps, layouts, colours.

#include <vantrel/platform/win/types.h>

namespace vantrel::win {

// Window messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
// Has no window, so DispatchMessageA drops it and no window procedure sees it by that way.
// GetMessageA turns it into its 0 result.
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
constexpr UINT WM_NCCREATE = 0x0081;
// Numeric order is not delivery order: on the platform WM_NCCREATE precedes WM_CREATE although its
// number is higher, and WM_NCDESTROY follows WM_DESTROY as the last message of a window.
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCCALCSIZE = 0x0083;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_NCPAINT = 0x0085;
constexpr UINT WM_NCACTIVATE = 0x0086;
constexpr UINT WM_GETDLGCODE = 0x0087;
// From here to WM_NCMBUTTONDBLCLK each message is its client counterpart minus 0x160: 0x0200 -
// 0x160 = 0x00A0 for a move, 0x0209 - 0x160 = 0x00A9 for the last one. Their wParam holds a
// hit-test code and not MK_ flags.
constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCLBUTTONUP = 0x00A2;
constexpr UINT WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr UINT WM_NCRBUTTONDOWN = 0x00A4;
constexpr UINT WM_NCRBUTTONUP = 0x00A5;
constexpr UINT WM_NCRBUTTONDBLCLK = 0x00A6;
constexpr UINT WM_NCMBUTTONDOWN = 0x00A7;
constexpr UINT WM_NCMBUTTONUP = 0x00A8;
constexpr UINT WM_NCMBUTTONDBLCLK = 0x00A9;
// Lower bound for a keyboard filter and not a message of its own; it equals WM_KEYDOWN. The range
// up to WM_KEYLAST takes in the key and character messages, but not WM_IME_STARTCOMPOSITION at
// 0x010D.
constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
// TranslateMessage posts this for WM_KEYDOWN, and WM_SYSCHAR for WM_SYSKEYDOWN. wParam is a
// character here and a virtual key there: the A key sends 0x41 as a key but 0x61 as an unshifted
// character.
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_DEADCHAR = 0x0103;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_KEYLAST = 0x0109;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
// wParam is the timer id and lParam the callback, or null when the window procedure is to handle
// it.
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_CTLCOLOREDIT = 0x0133;
constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
// Lower bound for a mouse filter, equal to WM_MOUSEMOVE. The range up to WM_MOUSELAST includes the
// wheel; the non-client messages at 0x00A0 and WM_MOUSELEAVE at 0x02A3 lie outside and need
// filters of their own.
constexpr UINT WM_MOUSEFIRST = 0x0200;
constexpr UINT WM_MOUSEMOVE = 0x0200;
// Buttons follow in steps of three, as down, up and double click: left from 0x0201, right from
// 0x0204, middle from 0x0207.
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_MOUSELAST = 0x020A;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_PARENTNOTIFY = 0x0210;
constexpr UINT WM_MOUSEHOVER = 0x02A1;
constexpr UINT WM_NCMOUSELEAVE = 0x02A2;
constexpr UINT WM_MOUSELEAVE = 0x02A3;
constexpr UINT WM_STYLECHANGING = 0x007C;
constexpr UINT WM_STYLECHANGED = 0x007D;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_CHILDACTIVATE = 0x0022;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_IME_STARTCOMPOSITION = 0x010D;
constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_CLEAR = 0x0303;
constexpr UINT WM_UNDO = 0x0304;
// Numbers from here up to 0x7FFF are free for a window class to define, so the same number can
// mean different things to two classes. The control messages below stay under this value and
// cannot collide with them.
constexpr UINT WM_USER = 0x0400;
// Start of the range an application can use for its own messages across its windows, apart from
// the class-private ones.
constexpr UINT WM_APP = 0x8000;

// Edit control messages and notifications.
constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_GETRECT = 0x00B2;
constexpr UINT EM_SETRECT = 0x00B3;
constexpr UINT EM_SETRECTNP = 0x00B4;
constexpr UINT EM_SCROLLCARET = 0x00B7;
constexpr UINT EM_GETMODIFY = 0x00B8;
constexpr UINT EM_SETMODIFY = 0x00B9;
constexpr UINT EM_REPLACESEL = 0x00C2;
constexpr UINT EM_LIMITTEXT = 0x00C5;
// Same number as EM_LIMITTEXT, so one handler serves both names.
constexpr UINT EM_SETLIMITTEXT = 0x00C5;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_SETPASSWORDCHAR = 0x00CC;
constexpr UINT EM_GETPASSWORDCHAR = 0x00D2;
// Notification codes are not messages, though the numbers coincide: 0x0100 is also WM_KEYDOWN.
// They arrive in the high word of WM_COMMAND's wParam, above the control id; EN_CHANGE from
// control 5 is 0x03000005.
constexpr UINT EN_SETFOCUS = 0x0100;
constexpr UINT EN_KILLFOCUS = 0x0200;
constexpr UINT EN_CHANGE = 0x0300;
constexpr UINT EN_UPDATE = 0x0400;

// More of the edit control: undo, lines, positions, margins, limits and the remaining
// notifications and styles.
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
constexpr UINT EM_LINESCROLL = 0x00B6;
constexpr UINT EM_GETLINECOUNT = 0x00BA;
constexpr UINT EM_LINEINDEX = 0x00BB;
constexpr UINT EM_LINELENGTH = 0x00C1;
constexpr UINT EM_GETLINE = 0x00C4;
constexpr UINT EM_CANUNDO = 0x00C6;
constexpr UINT EM_UNDO = 0x00C7;
constexpr UINT EM_LINEFROMCHAR = 0x00C9;
constexpr UINT EM_EMPTYUNDOBUFFER = 0x00CD;
constexpr UINT EM_GETFIRSTVISIBLELINE = 0x00CE;
constexpr UINT EM_SETMARGINS = 0x00D3;
constexpr UINT EM_GETMARGINS = 0x00D4;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;
constexpr UINT EM_POSFROMCHAR = 0x00D6;
constexpr UINT EM_CHARFROMPOS = 0x00D7;
constexpr UINT EN_ERRSPACE = 0x0500;
constexpr UINT EN_MAXTEXT = 0x0501;
// Alignment has no bit for left: ES_LEFT is 0, so left-aligned means that neither this bit nor
// ES_RIGHT is set, and testing with & ES_LEFT never succeeds.
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_UPPERCASE = 0x0008;
constexpr DWORD ES_LOWERCASE = 0x0010;
constexpr DWORD ES_OEMCONVERT = 0x0400;
constexpr DWORD ES_NUMBER = 0x2000;
// Selects which margins EM_SETMARGINS changes. The two bits can be combined, and a margin whose
// bit is missing keeps its width.
constexpr WORD EC_LEFTMARGIN = 0x0001;
constexpr WORD EC_RIGHTMARGIN = 0x0002;

// List box messages and notifications.
constexpr UINT LB_ADDSTRING = 0x0180;
constexpr UINT LB_INSERTSTRING = 0x0181;
constexpr UINT LB_DELETESTRING = 0x0182;
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETSEL = 0x0185;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETSEL = 0x0187;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETTEXT = 0x0189;
constexpr UINT LB_GETTEXTLEN = 0x018A;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_SELECTSTRING = 0x018C;
constexpr UINT LB_GETTOPINDEX = 0x018E;
constexpr UINT LB_FINDSTRING = 0x018F;
constexpr UINT LB_SETTOPINDEX = 0x0197;
constexpr UINT LB_GETITEMRECT = 0x0198;
constexpr UINT LB_SETITEMHEIGHT = 0x01A0;
constexpr UINT LB_GETITEMHEIGHT = 0x01A1;
constexpr UINT LB_ITEMFROMPOINT = 0x01A9;
// Valid indexes start at 0, so failures are negative. Keep the answer in a signed type: in a UINT,
// -1 becomes 0xFFFFFFFF and passes a >= 0 test.
constexpr LRESULT LB_ERR = -1;
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;
constexpr UINT BN_CLICKED = 0;

// List box: the rest of its messages, its answers, styles and notifications, and the owner-draw
// messages and codes it uses (records in owner_draw.h).
constexpr UINT LB_GETSELCOUNT = 0x0190;
constexpr UINT LB_GETITEMDATA = 0x0199;
constexpr UINT LB_SETITEMDATA = 0x019A;
constexpr UINT LB_SETCARETINDEX = 0x019E;
constexpr UINT LB_GETCARETINDEX = 0x019F;
constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
constexpr LRESULT LB_OKAY = 0;
constexpr LRESULT LB_ERRSPACE = -2;
// The low 16 bits of a style belong to the control class: 0x0002 sorts a list box but right-aligns
// an edit control (ES_RIGHT), and 0x0800 is LBS_EXTENDEDSEL or ES_READONLY. Check the class before
// testing such a bit.
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_NOREDRAW = 0x0004;
constexpr DWORD LBS_MULTIPLESEL = 0x0008;
constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x0020;
constexpr DWORD LBS_USETABSTOPS = 0x0080;
constexpr DWORD LBS_MULTICOLUMN = 0x0200;
constexpr DWORD LBS_WANTKEYBOARDINPUT = 0x0400;
constexpr DWORD LBS_EXTENDEDSEL = 0x0800;
constexpr DWORD LBS_DISABLENOSCROLL = 0x1000;
constexpr DWORD LBS_NODATA = 0x2000;
constexpr DWORD LBS_NOSEL = 0x4000;
constexpr UINT LBN_SELCANCEL = 3;
constexpr UINT LBN_SETFOCUS = 4;
constexpr UINT LBN_KILLFOCUS = 5;
constexpr UINT WM_DRAWITEM = 0x002B;
// Asks the owner for an item's size: once for the whole list with LBS_OWNERDRAWFIXED, and for each
// item with LBS_OWNERDRAWVARIABLE.
constexpr UINT WM_MEASUREITEM = 0x002C;
constexpr UINT WM_DELETEITEM = 0x002D;
constexpr UINT WM_VKEYTOITEM = 0x002E;
constexpr UINT WM_CHARTOITEM = 0x002F;
constexpr UINT ODT_MENU = 1;
constexpr UINT ODT_LISTBOX = 2;
constexpr UINT ODT_COMBOBOX = 3;
constexpr UINT ODT_BUTTON = 4;
// The ODA_ bits say why an item is drawn, the ODS_ bits what state it is in. They must not be
// mixed: ODA_FOCUS is 0x0004, which as a state is ODS_DISABLED, while the focus state is 0x0010.
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODA_SELECT = 0x0002;
constexpr UINT ODA_FOCUS = 0x0004;
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_GRAYED = 0x0002;
constexpr UINT ODS_DISABLED = 0x0004;
constexpr UINT ODS_CHECKED = 0x0008;
constexpr UINT ODS_FOCUS = 0x0010;
constexpr UINT ODS_DEFAULT = 0x0020;

// Scroll bar requests (low word of WM_VSCROLL / WM_HSCROLL wParam).
constexpr UINT SB_LINEUP = 0;
// Horizontal and vertical requests share their values. The direction comes from the message,
// WM_HSCROLL or WM_VSCROLL, never from the code.
constexpr UINT SB_LINELEFT = 0;
constexpr UINT SB_LINEDOWN = 1;
constexpr UINT SB_LINERIGHT = 1;
constexpr UINT SB_PAGEUP = 2;
constexpr UINT SB_PAGELEFT = 2;
constexpr UINT SB_PAGEDOWN = 3;
constexpr UINT SB_PAGERIGHT = 3;
// For this and SB_THUMBTRACK the position rides in the high word of wParam and is cut to 16 bits:
// 70000 arrives as 4464. Long ranges have to read it through the scroll information instead.
constexpr UINT SB_THUMBPOSITION = 4;
constexpr UINT SB_THUMBTRACK = 5;
constexpr UINT SB_TOP = 6;
constexpr UINT SB_LEFT = 6;
constexpr UINT SB_BOTTOM = 7;
constexpr UINT SB_RIGHT = 7;
constexpr UINT SB_ENDSCROLL = 8;
// Scroll bar identifiers.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
// Not a bit mask, although 1 | 2 is 3: SB_HORZ is 0 and SB_CTL is 2, so bar identifiers have to be
// compared for equality.
constexpr int SB_BOTH = 3;
constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_DISABLENOSCROLL = 0x0008;
constexpr UINT SIF_TRACKPOS = 0x0010;
// Comes to 0x0017. SIF_DISABLENOSCROLL is left out because it asks for a behaviour and names no
// field, so a caller who wants it must add it.
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

// Hit-test codes.
constexpr LRESULT HTERROR = -2;
// Negative codes need care when a hit test is packed into 16 bits, as in the lParam of
// WM_SETCURSOR: -1 becomes 0xFFFF and must be sign-extended before it is compared.
constexpr LRESULT HTTRANSPARENT = -1;
constexpr LRESULT HTNOWHERE = 0;
constexpr LRESULT HTCLIENT = 1;
constexpr LRESULT HTCAPTION = 2;
constexpr LRESULT HTSYSMENU = 3;
constexpr LRESULT HTSIZE = 4;
constexpr LRESULT HTGROWBOX = 4;
constexpr LRESULT HTMENU = 5;
constexpr LRESULT HTHSCROLL = 6;
constexpr LRESULT HTVSCROLL = 7;
// The eight sizing edges and corners fill 10 to 17 without a gap, so a range test from HTLEFT to
// HTBOTTOMRIGHT finds them. HTBORDER, at 18, is a border that does not size.
constexpr LRESULT HTLEFT = 10;
constexpr LRESULT HTRIGHT = 11;
constexpr LRESULT HTTOP = 12;
constexpr LRESULT HTBOTTOM = 15;
constexpr LRESULT HTBORDER = 18;
constexpr LRESULT HTREDUCE = 8;
constexpr LRESULT HTMINBUTTON = 8;
constexpr LRESULT HTZOOM = 9;
constexpr LRESULT HTMAXBUTTON = 9;
constexpr LRESULT HTTOPLEFT = 13;
constexpr LRESULT HTTOPRIGHT = 14;
constexpr LRESULT HTBOTTOMLEFT = 16;
constexpr LRESULT HTBOTTOMRIGHT = 17;
constexpr LRESULT HTCLOSE = 20;
constexpr LRESULT HTHELP = 21;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
// Occupies the top bit, so a style kept in a signed 32-bit value turns negative; test it with &
// and not by comparing sizes. WS_OVERLAPPED is 0 and means that neither this bit nor WS_CHILD is
// set.
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
// Two bits together, WS_BORDER | WS_DLGFRAME. A test has to be (style & WS_CAPTION) == WS_CAPTION;
// testing for nonzero would also accept a window with just a thin border.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
// Extended styles live in a separate word, reached with GWL_EXSTYLE. Their values overlap the
// control and class styles, so they must not be put into the ordinary style.
constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD WS_EX_RIGHT = 0x00001000;
constexpr DWORD WS_EX_RTLREADING = 0x00002000;
constexpr DWORD WS_EX_LEFTSCROLLBAR = 0x00004000;
constexpr DWORD WS_EX_STATICEDGE = 0x00020000;
// Edit and list box styles.
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_NOHIDESEL = 0x0100;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD LBS_HASSTRINGS = 0x0040;
constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
// Without this class style, the second press of a double click arrives as another button-down
// message.
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_SAVEBITS = 0x0800;

// SetWindowPos.
constexpr UINT SWP_NOSIZE = 0x0001;
// Most of these flags switch something off, so passing 0 moves, sizes, reorders and activates the
// window. A call meant to change one aspect has to name the others.
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;
// Alias of SWP_FRAMECHANGED; likewise SWP_NOREPOSITION below is SWP_NOOWNERZORDER.
constexpr UINT SWP_DRAWFRAME = 0x0020;
constexpr UINT SWP_NOCOPYBITS = 0x0100;
constexpr UINT SWP_NOREPOSITION = 0x0200;
constexpr UINT SWP_NOSENDCHANGING = 0x0400;
constexpr UINT SWP_DEFERERASE = 0x2000;
constexpr UINT SWP_ASYNCWINDOWPOS = 0x4000;
// The lowest 32-bit int, -2147483648. It is a marker and not a coordinate, so it has to be
// recognised before any arithmetic: subtracting from it or negating it overflows.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);
// Null, like HWND_DESKTOP below. Which of the two is meant follows from the parameter, an
// insert-after position or a window.
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = HandleFromValue<HWND>(1);
// The same handle value that PeekMessageA takes as its filter for messages without a window.
// Neither use refers to a real window, so the special values are to be tested before a lookup.
inline const HWND HWND_TOPMOST = HandleFromValue<HWND>(static_cast<std::uintptr_t>(-1));
inline const HWND HWND_NOTOPMOST = HandleFromValue<HWND>(static_cast<std::uintptr_t>(-2));
inline const HWND HWND_DESKTOP = nullptr;
// ShowWindow.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
// Show commands are an enumeration: 5 is not SW_SHOWNOACTIVATE | SW_SHOWNORMAL, even though 4 | 1
// is 5.
constexpr int SW_SHOW = 5;
constexpr int SW_SHOWNA = 8;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;
// WM_SIZE request types.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;
// GetWindow relationships.
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;
constexpr UINT GW_ENABLEDPOPUP = 6;
// WM_SYSCOMMAND requests.
constexpr WPARAM SC_CLOSE = 0xF060;
// GetAncestor.
constexpr UINT GA_PARENT = 1;
constexpr UINT GA_ROOT = 2;
constexpr UINT GA_ROOTOWNER = 3;
// RedrawWindow.
constexpr UINT RDW_INVALIDATE = 0x0001;
// The first three flags have their opposites three bits higher: invalidate 0x0001 and validate
// 0x0008, internal paint 0x0002 and 0x0010, erase 0x0004 and 0x0020.
constexpr UINT RDW_INTERNALPAINT = 0x0002;
constexpr UINT RDW_ERASE = 0x0004;
constexpr UINT RDW_VALIDATE = 0x0008;
constexpr UINT RDW_NOINTERNALPAINT = 0x0010;
constexpr UINT RDW_NOERASE = 0x0020;
constexpr UINT RDW_NOCHILDREN = 0x0040;
constexpr UINT RDW_ALLCHILDREN = 0x0080;
constexpr UINT RDW_UPDATENOW = 0x0100;
constexpr UINT RDW_ERASENOW = 0x0200;
constexpr UINT RDW_FRAME = 0x0400;
constexpr UINT RDW_NOFRAME = 0x0800;

// Window long indexes.
constexpr int GWL_WNDPROC = -4;
// Same index as GWL_WNDPROC; GWL_ID and GWLP_ID also coincide. The system's own fields use
// negative indexes, which leaves 0 and up for the extra bytes a class reserves.
constexpr int GWLP_WNDPROC = -4;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWL_ID = -12;
constexpr int GWLP_USERDATA = -21;
constexpr int GWLP_HINSTANCE = -6;
constexpr int GWLP_HWNDPARENT = -8;
constexpr int GWLP_ID = -12;

// PeekMessage.
constexpr UINT PM_NOREMOVE = 0x0000;
// PeekMessageA tests this bit alone. PM_NOREMOVE is 0 and just names its absence.
constexpr UINT PM_REMOVE = 0x0001;

// WM_GETDLGCODE answers.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
// Same bit as DLGC_WANTALLKEYS. The answers form a bit set, so a control can ask for arrows and
// characters at once: 0x0001 | 0x0080 = 0x0081.
constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_BUTTON = 0x2000;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;

// Mouse key flags in wParam of client mouse messages.
constexpr WPARAM MK_LBUTTON = 0x0001;
// There is no flag for Alt among these; a handler that needs it has to ask GetKeyState for
// VK_MENU.
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;
// One notch of the wheel. The amount is signed, so -240 is two notches back, and finer wheels send
// smaller parts that have to be added up until they reach 120.
constexpr int WHEEL_DELTA = 120;

// WM_ACTIVATE states.
constexpr WPARAM WA_INACTIVE = 0;
// Compare with the low word of wParam: on the platform the high word tells whether the window is
// minimized, so the whole value may differ from the state.
constexpr WPARAM WA_ACTIVE = 1;
constexpr WPARAM WA_CLICKACTIVE = 2;

// WM_MOUSEACTIVATE answers.
constexpr LRESULT MA_ACTIVATE = 1;
// The activating click is swallowed and gives no button message; with MA_ACTIVATE the window gets
// both the activation and the click.
constexpr LRESULT MA_ACTIVATEANDEAT = 2;
constexpr LRESULT MA_NOACTIVATE = 3;
constexpr LRESULT MA_NOACTIVATEANDEAT = 4;

// WM_NCCALCSIZE answers.
constexpr LRESULT WVR_VALIDRECTS = 0x0400;
constexpr LRESULT WVR_ALIGNTOP = 0x0010;
constexpr LRESULT WVR_ALIGNLEFT = 0x0020;
constexpr LRESULT WVR_HREDRAW = 0x0100;
constexpr LRESULT WVR_VREDRAW = 0x0200;
// Both redraw bits, 0x0100 | 0x0200.
constexpr LRESULT WVR_REDRAW = 0x0300;

// TrackMouseEvent.
constexpr DWORD TME_HOVER = 0x00000001;
constexpr DWORD TME_LEAVE = 0x00000002;
constexpr DWORD TME_NONCLIENT = 0x00000010;
constexpr DWORD TME_QUERY = 0x40000000;
// A modifier and not a request of its own: combined with TME_LEAVE or TME_HOVER it withdraws that
// request.
constexpr DWORD TME_CANCEL = 0x80000000;
// Stands for the system's hover time. It must be replaced before it is used as a number, or it
// would mean a wait of about 49 days.
constexpr DWORD HOVER_DEFAULT = 0xFFFFFFFF;

// EnableScrollBar.
constexpr UINT ESB_ENABLE_BOTH = 0x0000;
constexpr UINT ESB_DISABLE_LTUP = 0x0001;
// The left, up and combined names share bit 1, and the right and down names share bit 2, so the
// same value suits either kind of bar. ESB_DISABLE_BOTH is the two bits together.
constexpr UINT ESB_DISABLE_LEFT = 0x0001;
constexpr UINT ESB_DISABLE_UP = 0x0001;
constexpr UINT ESB_DISABLE_RTDN = 0x0002;
constexpr UINT ESB_DISABLE_RIGHT = 0x0002;
constexpr UINT ESB_DISABLE_DOWN = 0x0002;
constexpr UINT ESB_DISABLE_BOTH = 0x0003;

// Clipboard formats.
constexpr UINT CF_TEXT = 1;
constexpr UINT CF_UNICODETEXT = 13;

// Virtual-key codes.
constexpr WORD VK_LBUTTON = 0x01;
// Letters and digits have no names in this list: their codes are the characters 'A' to 'Z' and '0'
// to '9', which is how CharFromKey tests them.
constexpr WORD VK_RBUTTON = 0x02;
constexpr WORD VK_MBUTTON = 0x04;
constexpr WORD VK_BACK = 0x08;
constexpr WORD VK_TAB = 0x09;
constexpr WORD VK_RETURN = 0x0D;
// Stands for either Shift key, as VK_CONTROL and VK_MENU (Alt) do for theirs; TranslateMessage
// asks for these. The left and right keys have codes of their own from VK_LSHIFT on.
constexpr WORD VK_SHIFT = 0x10;
constexpr WORD VK_CONTROL = 0x11;
constexpr WORD VK_MENU = 0x12;
constexpr WORD VK_PAUSE = 0x13;
// Its lock state is the low bit of GetKeyState, while the high bit says whether the key is held;
// TranslateMessage uses the low one.
constexpr WORD VK_CAPITAL = 0x14;
constexpr WORD VK_ESCAPE = 0x1B;
constexpr WORD VK_SPACE = 0x20;
constexpr WORD VK_PRIOR = 0x21;
constexpr WORD VK_NEXT = 0x22;
constexpr WORD VK_END = 0x23;
constexpr WORD VK_HOME = 0x24;
constexpr WORD VK_LEFT = 0x25;
constexpr WORD VK_UP = 0x26;
constexpr WORD VK_RIGHT = 0x27;
constexpr WORD VK_DOWN = 0x28;
constexpr WORD VK_INSERT = 0x2D;
constexpr WORD VK_DELETE = 0x2E;
constexpr WORD VK_ADD = 0x6B;
constexpr WORD VK_SUBTRACT = 0x6D;
constexpr WORD VK_MULTIPLY = 0x6A;
constexpr WORD VK_F1 = 0x70;
constexpr WORD VK_F2 = 0x71;
constexpr WORD VK_F3 = 0x72;
constexpr WORD VK_F4 = 0x73;
constexpr WORD VK_F5 = 0x74;
constexpr WORD VK_F6 = 0x75;
constexpr WORD VK_F7 = 0x76;
constexpr WORD VK_F8 = 0x77;
constexpr WORD VK_F9 = 0x78;
constexpr WORD VK_F10 = 0x79;
constexpr WORD VK_F11 = 0x7A;
constexpr WORD VK_F12 = 0x7B;
// Named for its shifted character: CharFromKey gives '=' without Shift and '+' with it. The plus
// of the number pad is VK_ADD.
constexpr WORD VK_OEM_PLUS = 0xBB;
constexpr WORD VK_OEM_MINUS = 0xBD;
constexpr WORD VK_CANCEL = 0x03;
constexpr WORD VK_CLEAR = 0x0C;
constexpr WORD VK_SELECT = 0x29;
constexpr WORD VK_SNAPSHOT = 0x2C;
constexpr WORD VK_LWIN = 0x5B;
constexpr WORD VK_RWIN = 0x5C;
constexpr WORD VK_APPS = 0x5D;
// The ten digits must stay consecutive, because CharFromKey computes the character as '0' + (vk -
// VK_NUMPAD0): 0x65 gives '5'.
constexpr WORD VK_NUMPAD0 = 0x60;
constexpr WORD VK_NUMPAD1 = 0x61;
constexpr WORD VK_NUMPAD2 = 0x62;
constexpr WORD VK_NUMPAD3 = 0x63;
constexpr WORD VK_NUMPAD4 = 0x64;
constexpr WORD VK_NUMPAD5 = 0x65;
constexpr WORD VK_NUMPAD6 = 0x66;
constexpr WORD VK_NUMPAD7 = 0x67;
constexpr WORD VK_NUMPAD8 = 0x68;
constexpr WORD VK_NUMPAD9 = 0x69;
constexpr WORD VK_SEPARATOR = 0x6C;
constexpr WORD VK_DECIMAL = 0x6E;
constexpr WORD VK_DIVIDE = 0x6F;
constexpr WORD VK_NUMLOCK = 0x90;
constexpr WORD VK_SCROLL = 0x91;
constexpr WORD VK_LSHIFT = 0xA0;
constexpr WORD VK_RSHIFT = 0xA1;
constexpr WORD VK_LCONTROL = 0xA2;
constexpr WORD VK_RCONTROL = 0xA3;
constexpr WORD VK_LMENU = 0xA4;
constexpr WORD VK_RMENU = 0xA5;
constexpr WORD VK_OEM_1 = 0xBA;
constexpr WORD VK_OEM_COMMA = 0xBC;
constexpr WORD VK_OEM_PERIOD = 0xBE;
constexpr WORD VK_OEM_2 = 0xBF;
constexpr WORD VK_OEM_3 = 0xC0;
constexpr WORD VK_OEM_4 = 0xDB;
constexpr WORD VK_OEM_5 = 0xDC;
constexpr WORD VK_OEM_6 = 0xDD;
constexpr WORD VK_OEM_7 = 0xDE;
constexpr WORD VK_EXECUTE = 0x2B;
// A character typed without a key of its own (see PacketKeyDown).
constexpr WORD VK_PACKET = 0xE7;
// The first character beyond ASCII: no key of the US layout gives it or any after it.
constexpr char32_t FirstNonAsciiChar = 0x80;

// Key data bits in lParam of key messages.
constexpr LPARAM KF_ALTDOWN_BIT = 1 << 29;                   // context code: Alt held
constexpr LPARAM KF_REPEAT_BIT = 1 << 30;                    // previous key state: down
// Shifting an unsigned 1 keeps the sign bit out of it: in the wide LPARAM the value is 0x80000000,
// with the upper half clear for a packet character.
constexpr LPARAM KF_UP_BIT = static_cast<LPARAM>(1u << 31);  // transition state: released
constexpr LPARAM KF_EXTENDED_BIT = 1 << 24;                  // extended key (arrows, Insert, Delete, right Ctrl/Alt...)
// Key messages of VK_PACKET carry their character's code point above the 32 bits of key data.
constexpr int KF_PACKET_CHAR_SHIFT = 32;
// The highest code point, 0x10FFFF, takes 21 bits, so at least 53 are needed. A build with a
// 32-bit LPARAM stops here instead of losing characters.
static_assert(sizeof(LPARAM) * 8 >= KF_PACKET_CHAR_SHIFT + 21, "key data too narrow for a code point");
// The lower 32 bits stay zero, ready for ordinary key flags to be combined in: U+20AC becomes
// 0x000020AC00000000.
constexpr LPARAM PacketCharKeyData(char32_t Char) { return static_cast<LPARAM>(Char) << KF_PACKET_CHAR_SHIFT; }
constexpr char32_t PacketCharOfKeyData(LPARAM KeyData)
{
    // The shift is done unsigned so that no sign bits come in from above, and it discards the
    // flags below: 0x000020AC00000001 gives 0x20AC again.
    return static_cast<char32_t>(static_cast<std::uint64_t>(KeyData) >> KF_PACKET_CHAR_SHIFT);
}
// The same flags as seen in the high word of the key data.
constexpr WORD KF_EXTENDED = 0x0100;
constexpr WORD KF_DLGMODE = 0x0800;
constexpr WORD KF_MENUMODE = 0x1000;
// Bit 29 of the key data less 16 is bit 13, 0x2000. These WORD values fit after the high word has
// been taken out; applied to the whole lParam they would hit the repeat count.
constexpr WORD KF_ALTDOWN = 0x2000;
constexpr WORD KF_REPEAT = 0x4000;
constexpr WORD KF_UP = 0x8000;

// Cursors (LoadCursor with no module).
inline const char* const IDC_ARROW = reinterpret_cast<const char*>(32512);
// An integer carried in a pointer, not the address of a string: it may be compared or converted
// back, but reading through it is invalid.
inline const char* const IDC_IBEAM = reinterpret_cast<const char*>(32513);
inline const char* const IDC_WAIT = reinterpret_cast<const char*>(32514);
inline const char* const IDC_CROSS = reinterpret_cast<const char*>(32515);
inline const char* const IDC_UPARROW = reinterpret_cast<const char*>(32516);
inline const char* const IDC_SIZENWSE = reinterpret_cast<const char*>(32642);
inline const char* const IDC_SIZENESW = reinterpret_cast<const char*>(32643);
inline const char* const IDC_SIZEWE = reinterpret_cast<const char*>(32644);
inline const char* const IDC_SIZENS = reinterpret_cast<const char*>(32645);
inline const char* const IDC_SIZEALL = reinterpret_cast<const char*>(32646);
inline const char* const IDC_NO = reinterpret_cast<const char*>(32648);
inline const char* const IDC_HAND = reinterpret_cast<const char*>(32649);

// System metrics.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CYVTHUMB = 9;
constexpr int SM_CXHTHUMB = 10;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
constexpr int SM_CXHSCROLL = 21;
// Height of an arrow button on a vertical bar, whereas SM_CXVSCROLL is the width of the bar. The
// horizontal pair crosses in the same way, with SM_CYHSCROLL as the thickness.
constexpr int SM_CYVSCROLL = 20;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
constexpr int SM_CXDLGFRAME = 7;
constexpr int SM_CYDLGFRAME = 8;
// Alias of SM_CXDLGFRAME. The sizing frame has two names as well, SM_CXFRAME and SM_CXSIZEFRAME,
// both 32.
constexpr int SM_CXFIXEDFRAME = 7;
constexpr int SM_CYFIXEDFRAME = 8;
constexpr int SM_CYMENU = 15;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;
constexpr int SM_CXSIZEFRAME = 32;
constexpr int SM_CYSIZEFRAME = 33;
constexpr int SM_CYSMCAPTION = 51;
constexpr int SM_CXDRAG = 68;
constexpr int SM_CYDRAG = 69;
constexpr int SM_MOUSEWHEELPRESENT = 75;

// MessageBeep.
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONQUESTION = 0x00000020;
// Also the value of MB_ICONHAND | MB_ICONQUESTION, so the icon is a number in a field and not a
// set of bits; a test for the hand bit would accept this one too.
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONASTERISK = 0x00000040;

// ActivateKeyboardLayout.
constexpr UINT KLF_ACTIVATE = 0x00000001;

// System colour indexes.
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;
// The 3D names repeat the button colours, so setting one index changes what both names give.
constexpr int COLOR_3DFACE = COLOR_BTNFACE;
constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
constexpr int COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT;
constexpr int COLOR_3DHILIGHT = COLOR_BTNHIGHLIGHT;
constexpr int COLOR_BTNHILIGHT = COLOR_BTNHIGHLIGHT;
// One past the last index, COLOR_INFOBK at 24, and so the size for a table of these colours. It
// must grow if an index is added.
constexpr int COLOR_ENDCOLORS = 25;

}  // namespace vantrel::win
