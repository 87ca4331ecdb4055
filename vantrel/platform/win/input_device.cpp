// The input device: pointer and keyboard events queued in order, and their conversion into
// messages when the queue reaches them.
//
// Index: key tables (scan codes, extended keys), key state, queueing, mouse conversion (capture,
// hit test, activation, WM_SETCURSOR, double-clicks), key conversion, packet keys, TypeText.

#include <algorithm>
#include <cstdlib>

#include <vantrel/platform/text/utf8.h>
#include <vantrel/platform/win/char_codes.h>
#include <vantrel/platform/win/coord_range.h>
#include <vantrel/platform/win/manager_state.h>

namespace vantrel::win {

namespace {

struct TScan {
    WORD Vk;
    BYTE Code;
    bool Extended;
};

// The order of rows matters, because lookups take the first match. Code 0x1D is shared by
// VK_CONTROL, VK_LCONTROL and the extended VK_RCONTROL, and 0x47 by VK_NUMPAD7 and the extended
// VK_HOME, so a search by code must look at the extended flag as well.
constexpr TScan ScanCodes[] = {
    {VK_ESCAPE, 0x01, false},   {'1', 0x02, false},          {'2', 0x03, false},           {'3', 0x04, false},
    {'4', 0x05, false},         {'5', 0x06, false},          {'6', 0x07, false},           {'7', 0x08, false},
    {'8', 0x09, false},         {'9', 0x0A, false},          {'0', 0x0B, false},           {VK_OEM_MINUS, 0x0C, false},
    {VK_OEM_PLUS, 0x0D, false}, {VK_BACK, 0x0E, false},      {VK_TAB, 0x0F, false},        {'Q', 0x10, false},
    {'W', 0x11, false},         {'E', 0x12, false},          {'R', 0x13, false},           {'T', 0x14, false},
    {'Y', 0x15, false},         {'U', 0x16, false},          {'I', 0x17, false},           {'O', 0x18, false},
    {'P', 0x19, false},         {VK_OEM_4, 0x1A, false},     {VK_OEM_6, 0x1B, false},      {VK_RETURN, 0x1C, false},
    {VK_CONTROL, 0x1D, false},  {VK_LCONTROL, 0x1D, false},  {VK_RCONTROL, 0x1D, true},    {'A', 0x1E, false},
    {'S', 0x1F, false},         {'D', 0x20, false},          {'F', 0x21, false},           {'G', 0x22, false},
    {'H', 0x23, false},         {'J', 0x24, false},          {'K', 0x25, false},           {'L', 0x26, false},
    {VK_OEM_1, 0x27, false},    {VK_OEM_7, 0x28, false},     {VK_OEM_3, 0x29, false},      {VK_SHIFT, 0x2A, false},
    {VK_LSHIFT, 0x2A, false},   {VK_OEM_5, 0x2B, false},     {'Z', 0x2C, false},           {'X', 0x2D, false},
    {'C', 0x2E, false},         {'V', 0x2F, false},          {'B', 0x30, false},           {'N', 0x31, false},
    {'M', 0x32, false},         {VK_OEM_COMMA, 0x33, false}, {VK_OEM_PERIOD, 0x34, false}, {VK_OEM_2, 0x35, false},
    {VK_RSHIFT, 0x36, false},   {VK_MULTIPLY, 0x37, false},  {VK_MENU, 0x38, false},       {VK_LMENU, 0x38, false},
    {VK_RMENU, 0x38, true},     {VK_SPACE, 0x39, false},     {VK_CAPITAL, 0x3A, false},    {VK_F1, 0x3B, false},
    {VK_F2, 0x3C, false},       {VK_F3, 0x3D, false},        {VK_F4, 0x3E, false},         {VK_F5, 0x3F, false},
    {VK_F6, 0x40, false},       {VK_F7, 0x41, false},        {VK_F8, 0x42, false},         {VK_F9, 0x43, false},
    {VK_F10, 0x44, false},      {VK_NUMLOCK, 0x45, true},    {VK_PAUSE, 0x45, false},      {VK_SCROLL, 0x46, false},
    {VK_NUMPAD7, 0x47, false},  {VK_NUMPAD8, 0x48, false},   {VK_NUMPAD9, 0x49, false},    {VK_SUBTRACT, 0x4A, false},
    {VK_NUMPAD4, 0x4B, false},  {VK_NUMPAD5, 0x4C, false},   {VK_NUMPAD6, 0x4D, false},    {VK_ADD, 0x4E, false},
    {VK_NUMPAD1, 0x4F, false},  {VK_NUMPAD2, 0x50, false},   {VK_NUMPAD3, 0x51, false},    {VK_NUMPAD0, 0x52, false},
    {VK_DECIMAL, 0x53, false},  {VK_F11, 0x57, false},       {VK_F12, 0x58, false},        {VK_HOME, 0x47, true},
    {VK_UP, 0x48, true},        {VK_PRIOR, 0x49, true},      {VK_LEFT, 0x4B, true},        {VK_RIGHT, 0x4D, true},
    {VK_END, 0x4F, true},       {VK_DOWN, 0x50, true},       {VK_NEXT, 0x51, true},        {VK_INSERT, 0x52, true},
    {VK_DELETE, 0x53, true},    {VK_DIVIDE, 0x35, true},     {VK_SNAPSHOT, 0x37, true},    {VK_LWIN, 0x5B, true},
    {VK_RWIN, 0x5C, true},      {VK_APPS, 0x5D, true},
};

const TScan* FindScan(WORD vk)
{
    for (const TScan& s : ScanCodes)
        if (s.Vk == vk) return &s;
    return nullptr;
}

// Left and right modifier keys report the generic key in messages.
WORD GenericVk(WORD vk)
{
    switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU: return VK_MENU;
    default: return vk;
    }
}

// A modifier given without a side counts as the left one, so pressing VK_SHIFT and releasing
// VK_LSHIFT act on the same entry.
WORD SidedVk(WORD vk)
{
    switch (vk) {
    case VK_SHIFT: return VK_LSHIFT;
    case VK_CONTROL: return VK_LCONTROL;
    case VK_MENU: return VK_LMENU;
    default: return vk;
    }
}

// The index is cut to its low byte, so no key code can reach past the 256 entries.
bool IsDown(const std::array<BYTE, 256>& s, WORD vk) { return (s[vk & 0xFF] & 0x80) != 0; }

WORD ButtonVk(TMouseButton b) { return b == mbLeft ? VK_LBUTTON : b == mbRight ? VK_RBUTTON : VK_MBUTTON; }

UINT ClientButtonMessage(TMouseButton b, bool down)
{
    switch (b) {
    case mbLeft: return down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case mbRight: return down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    default: return down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    }
}

// Client message to its non-client twin (WM_LBUTTONDOWN -> WM_NCLBUTTONDOWN ...).
UINT NonClientMessage(UINT clientMsg) { return clientMsg - WM_MOUSEMOVE + WM_NCMOUSEMOVE; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Key state

void TDeviceState::SetKeyDown(std::array<BYTE, 256>& state, WORD vk, bool down)
{
    // A repeated press leaves the toggle bit alone. From 0x00, press gives 0x81, a repeat 0x81,
    // release 0x01, the next press 0x80 and its release 0x00.
    auto set = [&](WORD k) {
        BYTE& b = state[k & 0xFF];
        if (down) {
            if (!(b & 0x80)) b ^= 0x01;  // every fresh press flips the toggle bit
            b |= 0x80;
        } else {
            b &= static_cast<BYTE>(~0x80);
        }
    };
    const WORD generic = GenericVk(vk);
    // VK_SHIFT becomes VK_LSHIFT here and VK_RSHIFT stays itself. For a key without sides, such as
    // 'A', both names are equal and the generic step below is skipped.
    const WORD sided = generic == vk ? SidedVk(vk) : vk;
    set(sided);
    if (generic != sided) {
        // The generic key is down while either side is.
        WORD left = 0, right = 0;
        if (generic == VK_SHIFT) left = VK_LSHIFT, right = VK_RSHIFT;
        if (generic == VK_CONTROL) left = VK_LCONTROL, right = VK_RCONTROL;
        if (generic == VK_MENU) left = VK_LMENU, right = VK_RMENU;
        // With both Shift keys held, releasing the left one leaves VK_SHIFT down through the right
        // one. The generic toggle bit flips only when the first side goes down, not when the
        // second joins it.
        const bool any = IsDown(state, left) || IsDown(state, right);
        BYTE& g = state[generic];
        if (any && !(g & 0x80)) g = static_cast<BYTE>((g ^ 0x01) | 0x80);
        if (!any) g &= static_cast<BYTE>(~0x80);
    }
}

void TDeviceState::Forget(HWND hwnd)
{
    if (LastClick.Hwnd == hwnd) LastClick = {};
}

WPARAM TDeviceState::MouseKeyFlags() const
{
    WPARAM f = 0;
    if (IsDown(AsyncKeys, VK_LBUTTON)) f |= MK_LBUTTON;
    if (IsDown(AsyncKeys, VK_RBUTTON)) f |= MK_RBUTTON;
    if (IsDown(AsyncKeys, VK_MBUTTON)) f |= MK_MBUTTON;
    if (IsDown(AsyncKeys, VK_SHIFT)) f |= MK_SHIFT;
    if (IsDown(AsyncKeys, VK_CONTROL)) f |= MK_CONTROL;
    return f;
}

// Reads the table that ConvertInput advances event by event, so a handler sees the keys as they
// were at its message, even when later input is already queued. An entry of 0x81 gives 0x8001,
// which is negative as a SHORT.
SHORT GetKeyState(int vk)
{
    const BYTE b = WM().Device.SyncKeys[static_cast<std::size_t>(vk) & 0xFF];
    return static_cast<SHORT>(((b & 0x80) ? 0x8000 : 0) | (b & 0x01));
}

// Reads the table that changes as soon as an event is queued, so it can run ahead of GetKeyState.
// The toggle bit is not reported.
SHORT GetAsyncKeyState(int vk)
{
    const BYTE b = WM().Device.AsyncKeys[static_cast<std::size_t>(vk) & 0xFF];
    return static_cast<SHORT>((b & 0x80) ? 0x8000 : 0);
}

BOOL GetKeyboardState(BYTE* state256)
{
    if (!state256) return FALSE;
    std::copy(WM().Device.SyncKeys.begin(), WM().Device.SyncKeys.end(), state256);
    return TRUE;
}

UINT MapVirtualKeyA(UINT code, UINT mapType)
{
    if (mapType == MAPVK_VK_TO_VSC) {
        const TScan* s = FindScan(static_cast<WORD>(code));
        return s ? s->Code : 0;
    }
    // Extended rows are passed over, so 0x47 gives VK_NUMPAD7 and not VK_HOME. Sided modifiers
    // come back generic: 0x36 is found as VK_RSHIFT and returned as VK_SHIFT.
    if (mapType == MAPVK_VSC_TO_VK) {
        for (const TScan& s : ScanCodes)
            if (s.Code == code && !s.Extended) return GenericVk(s.Vk);
        return 0;
    }
    // The key is looked up without any modifier, and a letter is then raised to its capital, so
    // 'a' is returned as 'A'. A negative result means the key gives no character and becomes 0.
    if (mapType == MAPVK_VK_TO_CHAR) {
        const int c = CharFromKey(static_cast<WORD>(code), false, false, false, false);
        if (c < 0) return 0;
        return (c >= 'a' && c <= 'z') ? static_cast<UINT>(c - 'a' + 'A') : static_cast<UINT>(c);
    }
    return 0;
}

BOOL GetCursorPos(POINT* point)
{
    if (!point) return FALSE;
    *point = WM().Device.CursorPos;
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    // Goes the same way as a real movement: the position is clamped to the screen and a move event
    // is queued if it changed.
    MouseMoveTo(x, y);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Queueing

void TWindowManager::QueueInput(TInputEvent ev)
{
    // Time and position are fixed when the event is queued, not when it is converted, so a click
    // lands where the pointer was at that moment. Callers must therefore update Device.CursorPos
    // before they call this.
    ev.Serial = Queue.NextSerial++;
    ev.Time = Now();
    ev.Pos = Device.CursorPos;
    Queue.Input.push_back(ev);
}

void MouseMoveTo(int screenX, int screenY)
{
    auto& m = WM();
    // On a screen 800 wide, x is kept within 0 to 799. The inner max keeps the upper bound from
    // falling below the lower one when the screen has no size, which std::clamp does not allow.
    const TPoint p{std::clamp<LONG>(screenX, 0, std::max(0, m.Table.Screen.cx - 1)),
                   std::clamp<LONG>(screenY, 0, std::max(0, m.Table.Screen.cy - 1))};
    if (p == m.Device.CursorPos) return;
    m.Device.CursorPos = p;
    TInputEvent ev;
    ev.Kind = ikMouseMove;
    ev.MouseKeys = m.Device.MouseKeyFlags();
    m.QueueInput(ev);
}

void MouseLeaveScreen()
{
    auto& m = WM();
    // Just below the coordinate range: no window rectangle can contain it.
    const TPoint off{kMinCoord - 1, kMinCoord - 1};
    // Leaving twice queues one event. As this position is never on the screen, the next
    // MouseMoveTo always differs from it and queues a move.
    if (m.Device.CursorPos == off) return;
    m.Device.CursorPos = off;
    TInputEvent ev;
    ev.Kind = ikMouseLeaveScreen;
    ev.MouseKeys = m.Device.MouseKeyFlags();
    m.QueueInput(ev);
}

namespace {

void QueueButton(TMouseButton button, bool down)
{
    auto& m = WM();
    // The key table changes before the flags are taken, so a left press carries MK_LBUTTON in its
    // own event and the release no longer does.
    TDeviceState::SetKeyDown(m.Device.AsyncKeys, ButtonVk(button), down);
    TInputEvent ev;
    ev.Kind = down ? ikButtonDown : ikButtonUp;
    ev.Button = button;
    ev.MouseKeys = m.Device.MouseKeyFlags();
    m.QueueInput(ev);
}

}  // namespace

void MouseButtonDown(TMouseButton button) { QueueButton(button, true); }

void MouseButtonUp(TMouseButton button) { QueueButton(button, false); }

void MouseClick(TMouseButton button)
{
    MouseButtonDown(button);
    MouseButtonUp(button);
}

void MouseWheel(int delta)
{
    auto& m = WM();
    TInputEvent ev;
    ev.Kind = ikWheel;
    ev.Delta = delta;
    ev.MouseKeys = m.Device.MouseKeyFlags();
    m.QueueInput(ev);
}

namespace {

void QueueKey(WORD vk, bool down, char32_t packetChar = 0)
{
    auto& m = WM();
    // Must be read before SetKeyDown changes the table. It tells a first press from a repeat, and
    // a release of a key that is not down is dropped without an event.
    const bool wasDown = IsDown(m.Device.AsyncKeys, vk);
    if (!down && !wasDown) return;
    const TScan* s = FindScan(vk);
    LPARAM data = 1 | PacketCharKeyData(packetChar);
    // A key without a row, such as VK_PACKET, adds neither a scan code nor the extended bit here.
    if (s) {
        data |= static_cast<LPARAM>(s->Code) << 16;
        if (s->Extended) data |= KF_EXTENDED_BIT;
    }
    TDeviceState::SetKeyDown(m.Device.AsyncKeys, vk, down);
    // When Alt itself is released the table already shows it up, so that case is added by hand.
    // Its release then still carries the Alt bit and, without Ctrl, is converted to WM_SYSKEYUP.
    const bool alt = IsDown(m.Device.AsyncKeys, VK_MENU) || (!down && GenericVk(vk) == VK_MENU);
    if (alt) data |= KF_ALTDOWN_BIT;
    if (wasDown) data |= KF_REPEAT_BIT;
    if (!down) data |= KF_UP_BIT;
    TInputEvent ev;
    ev.Kind = down ? ikKeyDown : ikKeyUp;
    ev.Vk = vk;
    ev.KeyData = data;
    m.QueueInput(ev);
}

}  // namespace

void KeyDown(WORD vk) { QueueKey(vk, true); }
void KeyUp(WORD vk) { QueueKey(vk, false); }

void KeyPress(WORD vk)
{
    KeyDown(vk);
    KeyUp(vk);
}

void PacketKeyDown(char32_t Char) { QueueKey(VK_PACKET, true, Char); }
void PacketKeyUp(char32_t Char) { QueueKey(VK_PACKET, false, Char); }

namespace {

// The key of the main block that gives this ASCII character, plain or with Shift; 0 for none.
WORD KeyOfChar(char32_t c, bool& shift)
{
    // A line feed is typed with the Return key, so each newline in a text given to TypeText
    // presses Enter.
    const int wanted = c == CharLineFeed ? CharReturn : static_cast<int>(c);
    for (const TScan& s : ScanCodes) {
        if (GenericVk(s.Vk) != s.Vk) continue;
        if (s.Vk >= VK_NUMPAD0 && s.Vk <= VK_DIVIDE) continue;  // prefer the main block
        if (CharFromKey(s.Vk, false, false, false, false) == wanted) {
            shift = false;
            return s.Vk;
        }
        if (CharFromKey(s.Vk, true, false, false, false) == wanted) {
            shift = true;
            return s.Vk;
        }
    }
    return 0;
}

}  // namespace

void TypeChar(char32_t Char)
{
    auto& m = WM();
    bool shift = false;
    // Only ASCII characters are looked for on the keyboard; the rest go out as a VK_PACKET press
    // and release that carry the character in their key data.
    const WORD vk = Char < FirstNonAsciiChar ? KeyOfChar(Char, shift) : 0;
    if (!vk) {
        // Control characters without a key stay untyped, as a keyboard cannot make them.
        if (Char < FirstNonAsciiChar) return;
        PacketKeyDown(Char);
        PacketKeyUp(Char);
        return;
    }
    // Caps Lock reverses what Shift does to letters. With it on, 'A' is typed without Shift and
    // 'a' with it; digits and signs are not affected.
    if (vk >= 'A' && vk <= 'Z' && (m.Device.AsyncKeys[VK_CAPITAL] & 0x01)) shift = !shift;
    // A Shift that is already down is neither pressed again nor released, so the caller's hold
    // outlasts this call.
    const bool held = IsDown(m.Device.AsyncKeys, VK_SHIFT);
    if (shift && !held) KeyDown(VK_SHIFT);
    KeyDown(vk);
    KeyUp(vk);
    if (shift && !held) KeyUp(VK_SHIFT);
}

void TypeText(const std::string& text)
{
    // A byte that is not UTF-8 is typed as U+FFFD: no keyboard can make a stray byte.
    text::ForEachChar(text, [](const text::TDecoded& d, std::size_t) { TypeChar(d.Char); });
}

// ---------------------------------------------------------------------------------------------
// Conversion

namespace {

bool ConvertKey(TWindowManager& m, const TInputEvent& ev, MSG& out)
{
    const WORD vk = GenericVk(ev.Vk);
    // The table gets the sided key while the message gets the generic one. It is updated before a
    // target is sought, so key state stays in step even when no window takes the key.
    TDeviceState::SetKeyDown(m.Device.SyncKeys, ev.Vk, ev.Kind == ikKeyDown);
    const bool alt = (ev.KeyData & KF_ALTDOWN_BIT) != 0;
    const bool ctrl = IsDown(m.Device.SyncKeys, VK_CONTROL);
    // Alt alone makes a system key, but Ctrl together with Alt gives the ordinary messages. F10 is
    // a system key with or without Alt.
    bool sys = (alt && !ctrl) || vk == VK_F10;
    HWND target = m.Find(m.Activation.Focus) ? m.Activation.Focus : nullptr;
    if (!target) {
        // Without a focus window the active window gets the keys as system keys.
        target = m.Find(m.Activation.Active) ? m.Activation.Active : nullptr;
        sys = true;
    }
    if (!target) return false;
    out.hwnd = target;
    out.message = ev.Kind == ikKeyDown ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    out.wParam = vk;
    out.lParam = ev.KeyData;
    return true;
}

bool IsDoubleClick(TWindowManager& m, HWND target, bool client, const TInputEvent& ev)
{
    const TClickRecord& l = m.Device.LastClick;
    if (!l.Valid || l.Hwnd != target || l.Button != ev.Button || l.Client != client) return false;
    // The limit itself still counts: at 500 ms, a gap of 500 pairs and one of 501 does not.
    if (ev.Time - l.Time > m.Device.DoubleClickTime) return false;
    // The system metric is the full width of the area around the first click, so a metric of 4
    // allows 2 pixels to either side.
    return std::abs(ev.Pos.X - l.Pos.X) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
           std::abs(ev.Pos.Y - l.Pos.Y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

}  // namespace

// Returns true only when `out` holds a message to deliver; false means the event ended here.
// Window procedures run during the conversion through SendMessageA and may destroy windows, so
// handles are looked up again with Find after such calls, and a TWindow pointer must not be kept
// across them.
bool TWindowManager::ConvertInput(const TInputEvent& ev, MSG& out)
{
    out = MSG{};
    out.time = ev.Time;
    out.pt = ev.Pos;
    if (ev.Kind == ikKeyDown || ev.Kind == ikKeyUp) return ConvertKey(*this, ev, out);
    if (ev.Kind == ikMouseLeaveScreen) {
        // Off the screen the pointer is over nothing, captured or not; only hover tracking learns of it.
        CheckMouseLeave(nullptr, HTNOWHERE, ev.Pos);
        return false;
    }

    // Done ahead of the early returns below, so GetKeyState is right even when the click is
    // swallowed, refused by a disabled window or taken by a scroll bar.
    if (ev.Kind == ikButtonDown || ev.Kind == ikButtonUp)
        TDeviceState::SetKeyDown(Device.SyncKeys, ButtonVk(ev.Button), ev.Kind == ikButtonDown);

    if (ev.Kind == ikWheel) {
        // The wheel goes to the focus window, or else the active one, whatever lies under the
        // pointer.
        HWND target =
            Find(Activation.Focus) ? Activation.Focus : (Find(Activation.Active) ? Activation.Active : nullptr);
        if (!target) return false;
        out.hwnd = target;
        out.message = WM_MOUSEWHEEL;
        // The delta travels as a signed 16-bit value in the high word: -120 is stored as 0xFF88.
        // The position stays in screen coordinates, unlike that of client button messages.
        out.wParam =
            MAKEWPARAM(static_cast<WORD>(ev.MouseKeys), static_cast<WORD>(static_cast<std::int16_t>(ev.Delta)));
        out.lParam = PointToLParam(ev.Pos);
        return true;
    }

    // A scroll bar being tracked takes the mouse for itself, as its modal loop would.
    if (TrackingScrollBar() && ScrollTrackInput(ev)) return false;

    UINT clientMsg = WM_MOUSEMOVE;
    if (ev.Kind != ikMouseMove) clientMsg = ClientButtonMessage(ev.Button, ev.Kind == ikButtonDown);

    // Capture bypasses the hit test, WM_MOUSEACTIVATE and WM_SETCURSOR. Every message is a client
    // one, and its coordinates can be negative or beyond the window's size.
    if (Find(Activation.Capture)) {
        const HWND target = Activation.Capture;
        CheckMouseLeave(target, HTCLIENT, ev.Pos);
        if (!Find(target)) return false;
        const TPoint o = ClientOrigin(target);
        out.hwnd = target;
        out.message = clientMsg;
        out.wParam = ev.MouseKeys;
        out.lParam = PointToLParam({ev.Pos.X - o.X, ev.Pos.Y - o.Y});
        if (ev.Kind == ikButtonDown) {
            TWindow* w = Find(target);
            const bool dbl = (w->Class->Style & CS_DBLCLKS) && IsDoubleClick(*this, target, true, ev);
            if (dbl) {
                // Each double-click message lies two above its button-down message, as
                // WM_LBUTTONDBLCLK (0x203) does above WM_LBUTTONDOWN (0x201). Clearing the record
                // makes a third quick click a plain press again instead of a second double-click.
                out.message = clientMsg + 2;
                Device.LastClick = {};
            } else {
                Device.LastClick = {true, target, ev.Button, true, ev.Time, ev.Pos};
            }
        }
        return true;
    }

    LRESULT hit = HTNOWHERE;
    HWND target = HitTestTree(Table.Desktop, ev.Pos, hit);
    CheckMouseLeave(target, hit, ev.Pos);
    if (!target || !Find(target)) return false;
    // A disabled window still gets WM_SETCURSOR, with HTERROR as the hit code, so it can react to
    // the press. This comes before the click record and activation, so neither changes.
    if (hit == HTERROR || (Find(target)->Style & WS_DISABLED)) {
        SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                     MAKELPARAM(static_cast<WORD>(HTERROR), static_cast<WORD>(clientMsg)));
        return false;
    }
    const bool client = hit == HTCLIENT;

    // Outside the client area the message moves to its non-client twin by a fixed distance: 0x201
    // - 0x200 + 0xA0 gives 0xA1, WM_NCLBUTTONDOWN.
    UINT msgId = client ? clientMsg : NonClientMessage(clientMsg);
    if (ev.Kind == ikButtonDown) {
        TWindow* w = Find(target);
        // CS_DBLCLKS is asked for only in the client area; a frame or caption reports
        // double-clicks for every class.
        const bool dbl = (!client || (w->Class->Style & CS_DBLCLKS)) && IsDoubleClick(*this, target, client, ev);
        if (dbl) {
            msgId += 2;
            Device.LastClick = {};
        } else {
            Device.LastClick = {true, target, ev.Button, client, ev.Time, ev.Pos};
        }
    }

    bool eat = false;
    if (ev.Kind == ikButtonDown) {
        const HWND top = Table.Root(target);
        // The question is asked only when the press falls in a top-level window that is not active
        // yet. The answer decides two things separately: whether to activate, and whether the
        // press is still delivered.
        if (top && top != Activation.Active) {
            const LRESULT r = SendMessageA(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                           MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(clientMsg)));
            if ((r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT) && Find(top)) ActivateWindow(top, WA_CLICKACTIVE);
            eat = r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT;
        }
    }
    if (!Find(target)) return false;
    // Sent before an eaten press is dropped, so the cursor is updated even for a click that only
    // activates the window.
    SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                 MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(clientMsg)));
    if (eat || !Find(target)) return false;

    out.hwnd = target;
    out.message = msgId;
    if (client) {
        // Taken only now, after the handlers above have run, so a window they moved gets
        // coordinates for its new place. With the origin at (100, 50), a pointer at (130, 90)
        // gives (30, 40).
        const TPoint o = ClientOrigin(target);
        out.wParam = ev.MouseKeys;
        out.lParam = PointToLParam({ev.Pos.X - o.X, ev.Pos.Y - o.Y});
    } else {
        // Non-client messages carry the hit code instead of the button and modifier flags, and the
        // position in screen coordinates.
        out.wParam = static_cast<WPARAM>(hit);
        out.lParam = PointToLParam(ev.Pos);
    }
    return true;
}

}  // namespace vantrel::win
