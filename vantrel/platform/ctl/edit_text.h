#pragma once
// The edit control's text model: the text, the selection as an anchor and a caret, the
// modification flag and the one-level undo. No window, no pixels: the window procedure decides
// what a user may do and this model does it. The text is UTF-8 and positions are byte offsets;
// the window procedure keeps them on cluster boundaries.

#include <string>

namespace vantrel::ctl {

// Edits of one kind at the place the last one left off are undone together, as a run.
enum TEditRun { erNone, erTyping, erDeleting };

class TEditText {
public:
    const std::string& Text() const { return FText; }
    int Length() const { return static_cast<int>(FText.size()); }
    int Anchor() const { return FAnchor; }
    int Caret() const { return FCaret; }
    int SelStart() const { return FAnchor < FCaret ? FAnchor : FCaret; }
    int SelEnd() const { return FAnchor < FCaret ? FCaret : FAnchor; }
    bool HasSelection() const { return FAnchor != FCaret; }
    std::string SelectedText() const { return FText.substr(SelStart(), SelEnd() - SelStart()); }

    bool Modified() const { return FModified; }
    void SetModified(bool value) { FModified = value; }
    bool CanUndo() const { return FCanUndo; }
    void EmptyUndo();

    // Replaces the whole text; the caret goes to the start and the undo buffer is emptied.
    void SetText(const std::string& text);
    // Clamps both ends to the text; ends a run of typing.
    void SetSelection(int anchor, int caret);
    // Replaces [from, to) with `with`, the caret after the inserted text. Returns whether the
    // text changed. `undoable` false leaves the undo buffer as it was.
    bool Replace(int from, int to, const std::string& with, bool undoable, TEditRun run);
    bool ReplaceSelection(const std::string& with, bool undoable, TEditRun run)
    {
        return Replace(SelStart(), SelEnd(), with, undoable, run);
    }
    // Swaps the text with the undo buffer, so a second undo redoes. Returns whether the text
    // changed.
    bool Undo();

private:
    struct TSnapshot {
        std::string Text;
        int Anchor = 0;
        int Caret = 0;
    };

    int Clamp(int pos) const;

    std::string FText;
    int FAnchor = 0;
    int FCaret = 0;
    bool FModified = false;
    bool FCanUndo = false;
    TSnapshot FUndo;
    TEditRun FRun = erNone;
    int FRunEnd = 0;  // where the caret stood after the last edit of the run
};

}  // namespace vantrel::ctl
