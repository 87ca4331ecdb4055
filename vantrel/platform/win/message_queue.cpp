// Sending, posting and retrieving messages; WM_PAINT and WM_TIMER generation; TranslateMessage.
//
// Retrieval order: posted messages, a pending quit request (whatever the filter), input (turned
// into its message when the queue reaches it), WM_PAINT, WM_TIMER. WM_PAINT is never queued: it
// is generated while some visible window has an update region, until that region is validated.

#include <algorithm>

#include <vantrel/platform/win/char_codes.h>
#include <vantrel/platform/win/manager_state.h>

namespace vantrel::win {

// Input that is still raw has no target window, so it stays queued and gets one when ConvertInput
// runs at its turn. The Converted test keeps such entries from being matched by the unset Msg they
// carry.
void TMessageQueue::Forget(HWND hwnd)
{
    std::erase_if(Posted, [&](const MSG& m) { return m.hwnd == hwnd; });
    std::erase_if(Input, [&](const TInputEvent& e) { return e.Converted && e.Msg.hwnd == hwnd; });
    std::erase_if(Timers, [&](const TTimer& t) { return t.Hwnd == hwnd; });
}

// SendDepth is left alone as well: a reset from inside a window procedure must not upset the
// decrement that SendMessageA still has to make.
void TMessageQueue::Reset()
{
    Posted.clear();
    Input.clear();
    QuitPending = false;
    QuitCode = 0;
    WaitHook = nullptr;
    LastMessageTime = 0;
    LastMessagePos = {};
    Timers.clear();
}

// A null procedure gives 0 here, while SendMessageA falls back to DefWindowProcA for a window
// without one.
LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!proc) return 0;
    return proc(hwnd, msg, wParam, lParam);
}

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto& m = WM();
    TWindow* w = m.Find(hwnd);
    if (!w) return 0;
    // Copied before the call because the handler may destroy the window, after which w must not be
    // read.
    WNDPROC proc = w->Proc;
    ++m.Queue.SendDepth;
    const LRESULT r = proc ? proc(hwnd, msg, wParam, lParam) : DefWindowProcA(hwnd, msg, wParam, lParam);
    --m.Queue.SendDepth;
    return r;
}

// Sends come from the same thread, so no message is ever sent from another one.
BOOL InSendMessage() { return FALSE; }

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto& m = WM();
    // A null hwnd is accepted and queues a message that belongs to no window; DispatchMessageA
    // later answers 0 for it unless it is a timer with a callback.
    if (hwnd && !m.Find(hwnd)) return FALSE;
    MSG q;
    q.hwnd = hwnd;
    q.message = msg;
    q.wParam = wParam;
    q.lParam = lParam;
    // Time and pointer position are taken when the message is posted, so GetMessageTime and
    // GetMessagePos describe that moment and not the retrieval.
    q.time = m.Now();
    q.pt = m.Device.CursorPos;
    m.Queue.Posted.push_back(q);
    return TRUE;
}

// The request is a flag and not a queue entry: matching posted messages still come out first, and
// a second call before retrieval replaces the exit code without producing a second WM_QUIT.
void PostQuitMessage(int exitCode)
{
    WM().Queue.QuitPending = true;
    WM().Queue.QuitCode = exitCode;
}

// Counts raw input too, even an event that will turn out to deliver no message. A pending quit,
// paint and due timers are not included.
int PendingMessageCount() { return static_cast<int>(WM().Queue.Posted.size() + WM().Queue.Input.size()); }

namespace {

// The handle value -1 selects messages without a window, null accepts any window, and a real
// handle accepts that window and its descendants. The range is inclusive at both ends.
bool MatchesFilter(const MSG& msg, HWND hwnd, UINT mn, UINT mx)
{
    if (hwnd == HandleFromValue<HWND>(static_cast<std::uintptr_t>(-1))) {
        if (msg.hwnd) return false;
    } else if (hwnd) {
        if (msg.hwnd != hwnd && !WM().Table.IsDescendant(hwnd, msg.hwnd)) return false;
    }
    if (mn == 0 && mx == 0) return true;
    return msg.message >= mn && msg.message <= mx;
}

// The range test alone, usable before there is a message: it spares PeekMessageA the search for a
// window to paint or a due timer.
bool RangeIncludes(UINT mn, UINT mx, UINT msg) { return (mn == 0 && mx == 0) || (msg >= mn && msg <= mx); }

// Runs for a peek that leaves the message in place as well, so the two getters follow the last
// message seen, removed or not.
void Retrieved(const MSG& msg)
{
    WM().Queue.LastMessageTime = msg.time;
    WM().Queue.LastMessagePos = msg.pt;
}

}  // namespace

BOOL PeekMessageA(MSG* out, HWND hwnd, UINT mn, UINT mx, UINT removeFlags)
{
    auto& m = WM();
    const bool remove = (removeFlags & PM_REMOVE) != 0;
    MSG dummy;
    if (!out) out = &dummy;
    // A handle that names no window becomes null, which matches messages of any window. The value
    // -1 is exempt because it is a filter code and not a window.
    if (hwnd && hwnd != HandleFromValue<HWND>(static_cast<std::uintptr_t>(-1)) && !m.Find(hwnd)) hwnd = nullptr;
    // The caret blinks while the application pumps messages.
    m.UpdateCaretBlink();

restart:
    for (auto it = m.Queue.Posted.begin(); it != m.Queue.Posted.end(); ++it) {
        if (!MatchesFilter(*it, hwnd, mn, mx)) continue;
        *out = *it;
        // The message has been copied out by now, and the erase invalidates the iterator, so the
        // function has to return without advancing it.
        if (remove) m.Queue.Posted.erase(it);
        Retrieved(*out);
        return TRUE;
    }
    if (m.Queue.QuitPending) {
        *out = MSG{};
        out->message = WM_QUIT;
        out->wParam = static_cast<WPARAM>(m.Queue.QuitCode);
        out->time = m.Now();
        out->pt = m.Device.CursorPos;
        // Without PM_REMOVE the flag stays set and the next call reports WM_QUIT again.
        if (remove) m.Queue.QuitPending = false;
        Retrieved(*out);
        return TRUE;
    }
    for (std::size_t i = 0; i < m.Queue.Input.size(); ++i) {
        TInputEvent& ev = m.Queue.Input[i];
        // Seen when a handler called during conversion pumps messages: the entry is being
        // converted further up the stack, and converting it again would recurse without end. The
        // nested call goes on to later input.
        if (ev.Converting) continue;
        if (!ev.Converted) {
            // Turning input into a message sends WM_NCHITTEST, WM_SETCURSOR and the like; the
            // handlers may pump messages themselves, so the entry is found again by its serial.
            ev.Converting = true;
            const std::uint64_t serial = ev.Serial;
            // ConvertInput gets a copy because a nested pump or newly queued input can change the
            // deque and leave ev dangling.
            const TInputEvent copy = ev;
            MSG msg;
            const bool produced = m.ConvertInput(copy, msg);
            auto pos = std::find_if(m.Queue.Input.begin(), m.Queue.Input.end(),
                                    [&](const TInputEvent& e) { return e.Serial == serial; });
            // The entry may be gone, for example after a Reset made by a handler during the
            // conversion.
            if (pos != m.Queue.Input.end()) {
                if (produced) {
                    pos->Converting = false;
                    pos->Converted = true;
                    pos->Msg = msg;
                } else {
                    m.Queue.Input.erase(pos);
                }
            }
            // Starts over because the handlers may have posted messages or asked to quit, and
            // those come before input.
            goto restart;
        }
        // Conversion happens before the filter is applied and also when only peeking. An entry
        // that does not match keeps its finished message for a later call.
        if (!MatchesFilter(ev.Msg, hwnd, mn, mx)) continue;
        *out = ev.Msg;
        if (remove) m.Queue.Input.erase(m.Queue.Input.begin() + static_cast<std::ptrdiff_t>(i));
        Retrieved(*out);
        return TRUE;
    }
    // With the -1 filter the search is skipped, since a WM_PAINT belongs to a window. Nothing is
    // removed here, even with PM_REMOVE.
    if (RangeIncludes(mn, mx, WM_PAINT) && hwnd != HandleFromValue<HWND>(static_cast<std::uintptr_t>(-1))) {
        if (HWND p = m.FindPaintWindow(hwnd)) {
            *out = MSG{};
            out->hwnd = p;
            out->message = WM_PAINT;
            out->time = m.Now();
            out->pt = m.Device.CursorPos;
            Retrieved(*out);
            return TRUE;
        }
    }
    if (RangeIncludes(mn, mx, WM_TIMER)) {
        const DWORD now = m.Now();
        for (TTimer& t : m.Queue.Timers) {
            // The signed difference survives the wrap of the tick counter: now 5 and Due
            // 0xFFFFFFFB give 10, which is due, while now 5 and Due 16 give -11, which is not.
            if (static_cast<std::int32_t>(now - t.Due) < 0) continue;
            MSG msg;
            msg.hwnd = t.Hwnd;
            msg.message = WM_TIMER;
            msg.wParam = t.Id;
            msg.lParam = reinterpret_cast<LPARAM>(t.Proc);
            msg.time = now;
            msg.pt = m.Device.CursorPos;
            if (!MatchesFilter(msg, hwnd, mn, mx)) continue;
            // Counting from now merges missed periods: a 100 ms timer due at 1000 and retrieved at
            // 1350 gives one message and is next due at 1450.
            if (remove) t.Due = now + t.Elapse;
            *out = msg;
            Retrieved(*out);
            return TRUE;
        }
    }
    return FALSE;
}

// Returns 1 for a message, 0 for WM_QUIT and -1 when waiting cannot go on, so a loop that tests
// just for nonzero does not stop at -1. Unlike in PeekMessageA, msg must not be null.
BOOL GetMessageA(MSG* msg, HWND hwnd, UINT mn, UINT mx)
{
    auto& m = WM();
    for (;;) {
        if (PeekMessageA(msg, hwnd, mn, mx, PM_REMOVE)) return msg->message == WM_QUIT ? 0 : 1;
        // No input can arrive by itself: a backend's hook feeds it, else the call fails.
        if (!m.Queue.WaitHook) return -1;
        // The copy keeps the function alive while it runs, even if it calls SetMessageWaitHook or
        // Reset. Returning true means look again, not that a message is certain.
        auto hook = m.Queue.WaitHook;
        if (!hook()) return -1;
    }
}

void SetMessageWaitHook(std::function<bool()> hook) { WM().Queue.WaitHook = std::move(hook); }

LRESULT DispatchMessageA(const MSG* msg)
{
    if (!msg) return 0;
    // PeekMessageA put the callback in lParam. It is called directly, past the window procedure,
    // so it also works for timers without a window.
    if (msg->message == WM_TIMER && msg->lParam) {
        auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
        proc(msg->hwnd, WM_TIMER, msg->wParam, WM().Now());
        return 0;
    }
    if (!msg->hwnd) return 0;
    return SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LONG GetMessageTime() { return static_cast<LONG>(WM().Queue.LastMessageTime); }

// Each coordinate is cut to 16 bits, so readers must sign-extend: (-5, 10) becomes 0x000AFFFB.
DWORD GetMessagePos()
{
    const TPoint p = WM().Queue.LastMessagePos;
    return static_cast<DWORD>(
        MAKELONG(static_cast<WORD>(static_cast<std::int16_t>(p.X)), static_cast<WORD>(static_cast<std::int16_t>(p.Y))));
}

// ---------------------------------------------------------------------------------------------
// Timers

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    auto& m = WM();
    if (hwnd && !m.Find(hwnd)) return 0;
    // Shorter periods, zero included, are raised to 10 ms.
    elapse = std::max<UINT>(elapse, 10);
    // Without a window the caller's id is ignored and a fresh one is handed out, the first being
    // 0x7F01; KillTimer needs that returned value.
    if (!hwnd) id = ++m.Queue.NextTimerId;
    for (TTimer& t : m.Queue.Timers) {
        if (t.Hwnd == hwnd && t.Id == id) {
            t.Elapse = elapse;
            // Setting an existing timer again restarts its period from now.
            t.Due = m.Now() + elapse;
            t.Proc = proc;
            return hwnd ? 1 : id;
        }
    }
    m.Queue.Timers.push_back({hwnd, id, elapse, m.Now() + elapse, proc});
    // An id of 0 is legal for a window's timer, so 1 is returned in its place to keep 0 as the
    // sign of failure.
    return hwnd ? (id ? id : 1) : id;
}

// No WM_TIMER for the timer can turn up later, because PeekMessageA generates them from this list
// and never queues them.
BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    auto& v = WM().Queue.Timers;
    auto it = std::find_if(v.begin(), v.end(), [&](const TTimer& t) { return t.Hwnd == hwnd && t.Id == id; });
    if (it == v.end()) return FALSE;
    v.erase(it);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// TranslateMessage

namespace {

bool Down(WORD vk) { return (GetKeyState(vk) & 0x8000) != 0; }
bool Toggled(WORD vk) { return (GetKeyState(vk) & 1) != 0; }

struct TPunct {
    WORD Vk;
    char Plain;
    char Shifted;
};
constexpr TPunct PunctKeys[] = {
    {VK_OEM_3, '`', '~'},     {VK_OEM_MINUS, '-', '_'},  {VK_OEM_PLUS, '=', '+'}, {VK_OEM_4, '[', '{'},
    {VK_OEM_6, ']', '}'},     {VK_OEM_5, '\\', '|'},     {VK_OEM_1, ';', ':'},    {VK_OEM_7, '\'', '"'},
    {VK_OEM_COMMA, ',', '<'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
};
// Indexed by the digit's value, so the character for 0 comes first: '2' gives index 2, '@'.
constexpr char ShiftedDigits[] = ")!@#$%^&*(";

}  // namespace

// The character a key gives on the US layout with the current key state; 0 for none.
int CharFromKey(WORD vk, bool shift, bool ctrl, bool alt, bool caps)
{
    // The result for no character is -1, which leaves 0 free as a character; callers must test for
    // >= 0.
    if (ctrl && !alt) {
        if (vk >= 'A' && vk <= 'Z') return CtrlLetterChar(static_cast<char>(vk));
        switch (vk) {
        case VK_OEM_4: return CharEscape;
        case VK_OEM_5: return CharFileSep;
        case VK_OEM_6: return CharGroupSep;
        case VK_RETURN: return CharLineFeed;
        case VK_BACK: return CharDelete;
        case VK_SPACE: return ' ';
        case VK_ESCAPE: return CharEscape;
        case '2': return shift ? CharNull : -1;
        case '6': return shift ? CharRecordSep : -1;
        case VK_OEM_MINUS: return shift ? CharUnitSep : -1;
        default: return -1;
        }
    }
    if (ctrl && alt) return -1;  // no AltGr characters on the US layout
    // Shift and Caps Lock cancel each other: with both on, 'A' (65) gives 'a' (97). Caps Lock
    // affects letters alone.
    if (vk >= 'A' && vk <= 'Z') return (shift != caps) ? vk : vk - 'A' + 'a';
    if (vk >= '0' && vk <= '9') return shift ? ShiftedDigits[vk - '0'] : vk;
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return '0' + (vk - VK_NUMPAD0);
    switch (vk) {
    case VK_RETURN: return CharReturn;
    case VK_ESCAPE: return CharEscape;
    case VK_BACK: return CharBackspace;
    case VK_TAB: return CharTab;
    case VK_SPACE: return ' ';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_MULTIPLY: return '*';
    case VK_DIVIDE: return '/';
    case VK_DECIMAL: return '.';
    default: break;
    }
    for (const TPunct& p : PunctKeys)
        if (p.Vk == vk) return shift ? p.Shifted : p.Plain;
    return -1;
}

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg) return FALSE;
    // TRUE means a key message was recognised, not that a character was posted; a function key
    // also gives TRUE.
    if (msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP) return TRUE;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return FALSE;
    const WORD vk = static_cast<WORD>(msg->wParam);
    if (vk == VK_PACKET) {
        // Posted messages precede input, so the character is retrieved before the next key event
        // still waiting in the queue.
        PostMessageA(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR,
                     static_cast<WPARAM>(PacketCharOfKeyData(msg->lParam)), msg->lParam);
        return TRUE;
    }
    const int ch = CharFromKey(vk, Down(VK_SHIFT), Down(VK_CONTROL), Down(VK_MENU), Toggled(VK_CAPITAL));
    if (ch >= 0)
        PostMessageA(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, static_cast<WPARAM>(ch),
                     msg->lParam);
    return TRUE;
}

}  // namespace vantrel::win
