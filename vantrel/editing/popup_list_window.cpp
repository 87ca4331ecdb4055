#include <vantrel/editing/popup_list_window.h>

#include <cstdint>

#include <vantrel/editing/popup_list_owner.h>
#include <vantrel/platform/text/utf8.h>
#include <vantrel/platform/vcl/component.h>
#include <vantrel/platform/win/char_codes.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel {

namespace {

// A longer pause starts a new search.
constexpr std::int32_t kSearchPause = 2000;
constexpr std::size_t kMaxSearchLength = 32;
// Beyond the end of any list shorter than 65536 items, so the search starts at the first item.
constexpr win::WPARAM kSearchFromTop = 0xFFFF;

}  // namespace

TPopupListOwner* PopupListOwnerOf(const vcl::TComponent& List) { return dynamic_cast<TPopupListOwner*>(List.Owner()); }

void MakePopupWindow(vcl::TWinControl& List)
{
    const win::HWND handle = List.Handle();
    win::SetParent(handle, nullptr);
    // Calling DefWndProc directly keeps this made-up focus message from the control's own
    // handlers.
    win::CallWindowProcA(List.DefWndProc(), handle, win::WM_SETFOCUS, 0, 0);
}

void SearchStep(win::HWND List, vcl::TChar& Key, vcl::String& SearchText, win::DWORD& SearchTime)
{
    if (Key == win::CharBackspace || Key == win::CharEscape) {
        SearchText.clear();
        return;
    }
    if (Key < ' ') return;
    const win::DWORD now = win::GetTickCount();
    if (static_cast<std::int32_t>(now - SearchTime) > kSearchPause) SearchText.clear();
    SearchTime = now;
    // The limit counts characters, so a search in any script takes as many of them, whole.
    if (text::CharCount(SearchText) < kMaxSearchLength) text::AppendUtf8(SearchText, Key);
    win::SendMessageA(List, win::LB_SELECTSTRING, kSearchFromTop, reinterpret_cast<win::LPARAM>(SearchText.c_str()));
    Key = 0;
}

}  // namespace vantrel
