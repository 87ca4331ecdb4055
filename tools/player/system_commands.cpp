// What the system holds beside the windows: the clipboard's text, put there as another program
// would or printed, and the number of beeps in this run.

#include "tools/player/player.h"
#include "tools/player/player_text.h"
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

}  // namespace vantrel::player
