#include <vantrel/platform/ctl/edit_text.h>

#include <algorithm>
#include <utility>

namespace vantrel::ctl {

int TEditText::Clamp(int pos) const { return std::clamp(pos, 0, Length()); }

void TEditText::EmptyUndo()
{
    FCanUndo = false;
    FUndo = TSnapshot{};
    FRun = erNone;
}

void TEditText::SetText(const std::string& text)
{
    FText = text;
    FAnchor = FCaret = 0;
    EmptyUndo();
}

void TEditText::SetSelection(int anchor, int caret)
{
    FAnchor = Clamp(anchor);
    FCaret = Clamp(caret);
    FRun = erNone;
}

bool TEditText::Replace(int from, int to, const std::string& with, bool undoable, TEditRun run)
{
    from = Clamp(from);
    to = Clamp(to);
    if (from > to) std::swap(from, to);
    if (from == to && with.empty()) return false;
    if (undoable) {
        // A run goes on while the edits follow each other where the last one ended; the first
        // edit of a run keeps the text as it was before the run.
        const bool continues = run != erNone && run == FRun && FCaret == FRunEnd && !HasSelection();
        if (!continues) {
            FUndo = TSnapshot{FText, FAnchor, FCaret};
            FCanUndo = true;
        }
    }
    FText.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from), with);
    FAnchor = FCaret = from + static_cast<int>(with.size());
    FRun = undoable ? run : erNone;
    FRunEnd = FCaret;
    return true;
}

bool TEditText::Undo()
{
    if (!FCanUndo) return false;
    TSnapshot now{FText, FAnchor, FCaret};
    const bool changed = now.Text != FUndo.Text;
    std::swap(now, FUndo);
    FText = std::move(now.Text);
    FAnchor = now.Anchor;
    FCaret = now.Caret;
    FRun = erNone;
    return changed;
}

}  // namespace vantrel::ctl
