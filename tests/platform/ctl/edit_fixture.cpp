/*
 * Puts a parent window and one edit on the screen for each test, then drives the edit through the
 * input device or by messages. Input helpers drain the message queue before they return, so a test
 * can check the result at once. The parent's window procedure finds the fixture through the
 * window's user data and records notifications in FNotes, which Take hands over and empties. A
 * resource snapshot spans the whole test, so SetUp takes it before creating anything and TearDown
 * compares it after releasing everything.
 */
#include "edit_fixture.h"

#include <vector>

#include "support/keyboard.h"
#include <vantrel/platform/gdi/text_ops.h>

namespace vantrel::ctl::test {

using namespace win;

void EditTest::SetUp()
{
    ResetWindowManager();
    gdi::ResetGraphics();
    FStart.emplace();
    RegisterEditClass();
    WNDCLASSA wc;
    wc.lpfnWndProc = ParentProc;
    wc.hbrBackground = HandleFromValue<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "EditTestParent";
    ASSERT_NE(RegisterClassA(&wc), 0);
    FParent = CreateWindowExA(0, "EditTestParent", "", WS_POPUP | WS_VISIBLE, 10, 10, 300, 100, nullptr, nullptr,
                              nullptr, nullptr);
    ASSERT_NE(FParent, nullptr);
    // Messages sent while the parent is being created find no fixture pointer and fall through to
    // DefWindowProcA.
    SetWindowLongPtrA(FParent, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    Pump();
}

void EditTest::TearDown()
{
    DestroyWindow(FParent);
    Pump();
    // Tests hand their brushes over to the fixture, which must delete them before the snapshot is
    // compared.
    for (HBRUSH b : {FEditBrush, FStaticBrush})
        if (b) gdi::DeleteObject(b);
    FStart->ExpectUnchanged();
    FStart.reset();
    ResetWindowManager();
}

HWND EditTest::Create(DWORD style, const char* text, int width, int height)
{
    // The popup has no border, so its client area starts at (10, 10); adding (10, 20) gives kLeft
    // 20 and kTop 30.
    FEdit = CreateWindowExA(0, "EDIT", text, WS_CHILD | WS_VISIBLE | style, 10, 20, width, height, FParent,
                            HandleFromValue<HMENU>(kId), nullptr, nullptr);
    EXPECT_NE(FEdit, nullptr);
    Pump();
    FNotes.clear();
    return FEdit;
}

LRESULT EditTest::ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<EditTest*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (self && msg == WM_COMMAND && LOWORD(wParam) == kId && reinterpret_cast<HWND>(lParam) == self->FEdit) {
        self->FNotes.push_back(HIWORD(wParam));
        return 0;
    }
    // Recorded even without a brush; the default answer then applies and FTextColor goes unused.
    if (self && (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORSTATIC)) {
        self->FColorMessages.push_back(msg);
        HBRUSH b = msg == WM_CTLCOLOREDIT ? self->FEditBrush : self->FStaticBrush;
        if (b) {
            gdi::SetTextColor(reinterpret_cast<HDC>(wParam), self->FTextColor);
            return reinterpret_cast<LRESULT>(b);
        }
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void EditTest::Start(const char* text, DWORD style)
{
    Create(style, text);
    SetFocus(FEdit);
    Pump();
    Take();
}

void EditTest::SetClipboard(const std::string& text)
{
    OpenClipboard(nullptr);
    EmptyClipboard();
    SetClipboardText(text);
    CloseClipboard();
}

std::string EditTest::Clipboard()
{
    OpenClipboard(nullptr);
    std::string text = GetClipboardText();
    CloseClipboard();
    return text;
}

std::string EditTest::Text() const
{
    // Text beyond 255 characters is cut off here.
    char buffer[256] = {};
    GetWindowTextA(FEdit, buffer, sizeof buffer);
    return buffer;
}

std::pair<int, int> EditTest::Sel() const
{
    DWORD start = 0;
    DWORD end = 0;
    // The order is start before end, so this cannot tell which end holds the caret.
    SendMessageA(FEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

void EditTest::SetSel(int start, int end) const
{
    SendMessageA(FEdit, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
}

LRESULT EditTest::Send(UINT msg, WPARAM wParam, LPARAM lParam) const
{
    return SendMessageA(FEdit, msg, wParam, lParam);
}

void EditTest::Pump() const
{
    MSG msg;
    // The bound ends the loop even if a window keeps producing messages, such as WM_PAINT for an
    // area it never validates.
    for (int guard = 0; guard < 10000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++guard) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void EditTest::Type(const std::string& text) const
{
    TypeText(text);
    Pump();
}

void EditTest::Key(WORD vk, bool shift, bool ctrl) const
{
    std::vector<WORD> held;
    if (shift) held.push_back(VK_SHIFT);
    if (ctrl) held.push_back(VK_CONTROL);
    testing::PressKey(vk, held);
    Pump();
}

void EditTest::MoveTo(int x, int y) const
{
    MouseMoveTo(kLeft + x, kTop + y);
    Pump();
}

void EditTest::Press(int x, int y, bool shift) const
{
    MoveTo(x, y);
    if (shift) KeyDown(VK_SHIFT);
    MouseButtonDown(mbLeft);
    // The press must be handled while Shift is still down, so the queue is drained before the key
    // goes up.
    Pump();
    if (shift) {
        KeyUp(VK_SHIFT);
        Pump();
    }
}

void EditTest::Release() const
{
    MouseButtonUp(mbLeft);
    Pump();
}

std::vector<UINT> EditTest::Take()
{
    std::vector<UINT> notes;
    notes.swap(FNotes);
    return notes;
}

int EditTest::XOf(int pos) const
{
    // The signed low word keeps positions scrolled off to the left negative.
    return GET_X_LPARAM(SendMessageA(FEdit, EM_POSFROMCHAR, static_cast<WPARAM>(pos), 0));
}

}  // namespace vantrel::ctl::test
