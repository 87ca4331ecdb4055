// What the system holds beside the windows: the clipboard's text, put there as another program
// would or printed, the number of beeps in this run, and the system colours.

#include <algorithm>
#include <charconv>
#include <iterator>

#include "tools/player/player.h"
#include "tools/player/player_text.h"
#include <vantrel/platform/gdi/surface.h>
#include <vantrel/platform/gdi/sys_colors.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::player {

void TPlayer::CmdClipboard(const TCommandLine& C, const TArgs& A)
{
    if (A.empty()) {
        Print("clipboard " + Quote(win::GetClipboardText()));
        return;
    }
    // TEXT is the rest of the line: one word or quoted text as it reads, several words as they
    // stand in the line, blanks and quotes included.
    std::string text = A[0].Text;
    if (A.size() > 1) {
        const auto start = static_cast<std::size_t>(A[0].Column - 1);
        text = C.Text.substr(start, A.back().End - start);
    }
    if (!win::OpenClipboard(nullptr)) throw EScenarioError(0, "the clipboard is open");
    win::EmptyClipboard();
    win::SetClipboardText(text);
    win::CloseClipboard();
}

void TPlayer::CmdBeeps(const TCommandLine&, const TArgs&)
{
    Print("beeps " + std::to_string(win::BeepCount() - FBeepsAtStart));
}

namespace {

struct TSysColorName {
    const char* Name;
    int Index;
};

// The system colours by the names of their COLOR_ constants, in lower case without the prefix.
constexpr TSysColorName kSysColorNames[] = {
    {"scrollbar", win::COLOR_SCROLLBAR},
    {"background", win::COLOR_BACKGROUND},
    {"activecaption", win::COLOR_ACTIVECAPTION},
    {"inactivecaption", win::COLOR_INACTIVECAPTION},
    {"menu", win::COLOR_MENU},
    {"window", win::COLOR_WINDOW},
    {"windowframe", win::COLOR_WINDOWFRAME},
    {"menutext", win::COLOR_MENUTEXT},
    {"windowtext", win::COLOR_WINDOWTEXT},
    {"captiontext", win::COLOR_CAPTIONTEXT},
    {"activeborder", win::COLOR_ACTIVEBORDER},
    {"inactiveborder", win::COLOR_INACTIVEBORDER},
    {"appworkspace", win::COLOR_APPWORKSPACE},
    {"highlight", win::COLOR_HIGHLIGHT},
    {"highlighttext", win::COLOR_HIGHLIGHTTEXT},
    {"btnface", win::COLOR_BTNFACE},
    {"btnshadow", win::COLOR_BTNSHADOW},
    {"graytext", win::COLOR_GRAYTEXT},
    {"btntext", win::COLOR_BTNTEXT},
    {"inactivecaptiontext", win::COLOR_INACTIVECAPTIONTEXT},
    {"btnhighlight", win::COLOR_BTNHIGHLIGHT},
    {"3ddkshadow", win::COLOR_3DDKSHADOW},
    {"3dlight", win::COLOR_3DLIGHT},
    {"infotext", win::COLOR_INFOTEXT},
    {"infobk", win::COLOR_INFOBK},
    {"hotlight", gdi::COLOR_HOTLIGHT},
    {"gradientactivecaption", gdi::COLOR_GRADIENTACTIVECAPTION},
    {"gradientinactivecaption", gdi::COLOR_GRADIENTINACTIVECAPTION},
    {"menuhilight", gdi::COLOR_MENUHILIGHT},
    {"menubar", gdi::COLOR_MENUBAR},
};

int SysColorIndex(const std::string& Name)
{
    const auto* row = std::find_if(std::begin(kSysColorNames), std::end(kSysColorNames),
                                   [&](const TSysColorName& r) { return Name == r.Name; });
    if (row == std::end(kSysColorNames)) throw EScenarioError(0, "unknown system colour " + Quote(Name));
    return row->Index;
}

// RRGGBB as the pixel commands print it, as a COLORREF (0x00BBGGRR).
win::COLORREF ColorRefFromHex(const std::string& Text)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value, 16);
    if (Text.size() != 6 || error != std::errc() || end != Text.data() + Text.size())
        throw EScenarioError(0, "expected a colour RRGGBB, got " + Quote(Text));
    return win::RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

}  // namespace

void TPlayer::CmdSysColor(const TCommandLine&, const TArgs& A)
{
    const int index = SysColorIndex(A[0].Text);
    if (A.size() == 1) {
        const win::COLORREF c = gdi::GetSysColor(index);
        Print("syscolor " + A[0].Text + " " + HexColor(gdi::PixelFromColorRef(c)));
        return;
    }
    const win::COLORREF color = ColorRefFromHex(A[1].Text);
    gdi::SetSysColors(1, &index, &color);
}

}  // namespace vantrel::player
