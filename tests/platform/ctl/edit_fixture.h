#pragma once
// A parent window holding one edit control, on the headless screen: the parent records the
// notifications it receives and can answer the colour messages; input goes through the input
// device and pixels are read back from the screen. Every test ends with windows and drawing
// objects back where they started.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <vantrel/platform/ctl/edit_class.h>
#include <vantrel/platform/gdi/device_context.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/win/window_manager.h>

#include "support/resource_counters.h"

namespace vantrel::ctl::test {

using win::HWND;

class EditTest : public ::testing::Test {
public:
    static constexpr int kId = 7;
    static constexpr int kLeft = 20;  // the edit's client origin on the screen
    static constexpr int kTop = 30;

protected:
    void SetUp() override;
    void TearDown() override;

public:
    // Creates the edit (WS_CHILD | WS_VISIBLE added) at (10, 20) in the parent's client area.
    HWND Create(win::DWORD style = win::ES_AUTOHSCROLL, const char* text = "", int width = 200, int height = 20);
    // Creates the edit and gives it the focus; the notifications so far are dropped.
    void Start(const char* text, win::DWORD style = win::ES_AUTOHSCROLL);
    // The clipboard's text, put there and read back.
    static void SetClipboard(const std::string& text);
    static std::string Clipboard();

    std::string Text() const;
    std::pair<int, int> Sel() const;
    void SetSel(int start, int end) const;
    win::LRESULT Send(win::UINT msg, win::WPARAM wParam = 0, win::LPARAM lParam = 0) const;

    void Pump() const;
    void Type(const std::string& text) const;
    // Presses and releases vk with the modifiers held around it.
    void Key(win::WORD vk, bool shift = false, bool ctrl = false) const;
    // The pointer to a client point of the edit, then a left press/release there.
    void MoveTo(int x, int y) const;
    void Press(int x, int y, bool shift = false) const;
    void Release() const;
    void Click(int x, int y) const { Press(x, y), Release(); }

    // The notification codes the parent received from the edit, in order; cleared by Take.
    std::vector<win::UINT> Take();
    win::COLORREF Pixel(int x, int y) const { return gdi::GetScreenPixel(kLeft + x, kTop + y); }
    // The x of the boundary before character pos, in the edit's client coordinates.
    int XOf(int pos) const;

    HWND FParent = nullptr;
    HWND FEdit = nullptr;
    std::vector<win::UINT> FNotes;
    // Colour answers of the parent: none when the brush is null.
    win::HBRUSH FEditBrush = nullptr;
    win::HBRUSH FStaticBrush = nullptr;
    win::COLORREF FTextColor = 0;
    std::vector<win::UINT> FColorMessages;

private:
    static win::LRESULT ParentProc(HWND hwnd, win::UINT msg, win::WPARAM wParam, win::LPARAM lParam);

    std::optional<testing::TResourceSnapshot> FStart;
};

}  // namespace vantrel::ctl::test
