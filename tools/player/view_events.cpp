// The application's side of the view: a handler on every event that prints one line as it fires
// and answers from the player's model. The four query events print only after "trace all".

#include <string>
#include <string_view>

#include "tools/player/node_paths.h"
#include "tools/player/player.h"
#include "tools/player/player_text.h"
#include <vantrel/platform/vcl/exceptions.h>

namespace vantrel::player {

using namespace vcl;
using vcl::TTreeNode;

namespace {

// Names come out in the order of the table, whatever order the set was built in, so the same state
// always prints the same text: ssCtrl with ssShift gives "[ssShift, ssCtrl]", and an empty set
// gives "[]".
std::string ShiftText(TShiftState Shift)
{
    static const struct {
        TShiftStateItem Item;
        const char* Name;
    } names[] = {{ssShift, "ssShift"}, {ssAlt, "ssAlt"},       {ssCtrl, "ssCtrl"},    {ssLeft, "ssLeft"},
                 {ssRight, "ssRight"}, {ssMiddle, "ssMiddle"}, {ssDouble, "ssDouble"}};
    std::string out = "[";
    for (const auto& n : names)
        if (Shift.Contains(n.Item)) {
            // A length above 1 means a name already follows the opening bracket, so the first name
            // gets no comma.
            if (out.size() > 1) out += ", ";
            out += n.Name;
        }
    return out + "]";
}

std::string ButtonText(TMouseButton Button)
{
    switch (Button) {
    case mbLeft: return "mbLeft";
    case mbRight: return "mbRight";
    case mbMiddle: return "mbMiddle";
    }
    // Reached only by a value outside the three cases; it prints as the left button.
    return "mbLeft";
}

// The common start of every node event's line, such as OnChange "PATH"; handlers append their
// other parameters as " Name=value".
std::string On(const char* Event, const TTreeNode* Node) { return std::string(Event) + " " + Quote(NodePath(Node)); }

// Puts Print in the event, after whatever handler the event held.
template <class R, class... Args, class F>
void Chain(TClosure<R(Args...)>& Event, F Print)
{
    // The capture copies the old handler before the assignment replaces it, so the new closure
    // owns the old one. A second Chain on the same event would therefore print its line twice.
    Event = [previous = Event, Print](Args... A) {
        if (previous) previous(A...);
        // By-reference arguments are passed on as the same variables, so Print sees what the
        // previous handler wrote into them.
        Print(A...);
    };
}

}  // namespace

// Assigns the first group of events outright, dropping any handler they held, and chains the rest.
// The closures keep this player's address, so the player must outlive every event the view can
// fire.
void TPlayer::AttachEvents(TVantrelView& V)
{
    // After "raise EVENT on" the handler prints its line and then fails; a failing
    // OnValidateNodeData keeps the node's old value.
    const auto raiseIfAsked = [this](std::string_view Event) {
        // Matches the exact event name. Only the four handlers that call this can be made to fail,
        // and whatever they did before the call stays done.
        if (FRaising.find(Event) != FRaising.end()) throw Exception(std::string(Event) + " failed");
    };
    // Own events.
    V.OnMouseEnter = [this](TObject*) { Print("OnMouseEnter"); };
    V.OnMouseLeave = [this](TObject*) { Print("OnMouseLeave"); };
    V.OnStateChanging = [this, raiseIfAsked](TTreeNode* Node, bool& AllowChange) {
        TNodeModel& m = Model(Node);
        // The new state is set while the change is still being asked about, before the path is
        // printed and the answer given.
        if (m.Restate) Node->SetStateIndex(*m.Restate);
        // The model can only refuse; without Deny the value the caller passed in stands.
        if (m.Deny) AllowChange = false;
        Print(On("OnStateChanging", Node) + " AllowChange=" + Bool(AllowChange));
        raiseIfAsked("OnStateChanging");
    };
    V.OnStateChange = [this](TTreeNode* Node, int Oldindex) {
        Print(On("OnStateChange", Node) + " Oldindex=" + std::to_string(Oldindex));
    };
    V.OnGetNodeData = [this, raiseIfAsked](TTreeNode* Node, String& aData, bool& PwdChar, int& MaxLength) {
        const TNodeModel& m = Model(Node);
        aData = m.Value;
        // An unset optional leaves the caller's default in place, and the trace line below then
        // shows that default.
        if (m.Password) PwdChar = *m.Password;
        if (m.MaxLength) MaxLength = *m.MaxLength;
        if (FTraceAll)
            Print(On("OnGetNodeData", Node) + " aData=" + Quote(aData) + " PwdChar=" + Bool(PwdChar) +
                  " MaxLength=" + std::to_string(MaxLength));
        raiseIfAsked("OnGetNodeData");
    };
    V.OnValidateNodeData = [this, raiseIfAsked](TTreeNode* Node, const String& aData) {
        Print(On("OnValidateNodeData", Node) + " aData=" + Quote(aData));
        // Must stay ahead of the assignment: raised after it, the model would already hold the
        // rejected text.
        raiseIfAsked("OnValidateNodeData");
        Model(Node).Value = aData;
        // The text lives in the model, not in the view, so the view has to be told to repaint.
        if (FView != nullptr) FView->Invalidate();
    };
    V.OnEditButtonClick = [this, raiseIfAsked](TTreeNode* Node) {
        Print(On("OnEditButtonClick", Node));
        raiseIfAsked("OnEditButtonClick");
    };
    V.OnIsReadOnlyNode = [this](TTreeNode* Node, bool& aReadOnly) {
        const TNodeModel& m = Model(Node);
        if (m.ReadOnly) aReadOnly = *m.ReadOnly;
        if (FTraceAll) Print(On("OnIsReadOnlyNode", Node) + " aReadOnly=" + Bool(aReadOnly));
    };
    V.OnGetPicklist = [this](TTreeNode* Node, TStrings*& aPickList) {
        const TNodeModel& m = Model(Node);
        // Fills the caller's list in place and never replaces the pointer; "a,b" becomes two
        // items. A null list is left alone and traced as an empty text.
        if (m.PickList && aPickList != nullptr) aPickList->SetCommaText(*m.PickList);
        if (FTraceAll)
            Print(On("OnGetPicklist", Node) + " aPickList=" + Quote(aPickList ? aPickList->CommaText() : ""));
    };
    V.OnGetEditStyle = [this](TTreeNode* Node, TEditStyle& aEditStyle) {
        const TNodeModel& m = Model(Node);
        if (m.Style) aEditStyle = *m.Style;
        // The style's value indexes the name table directly; the TEditStyle{} argument only
        // selects which enumeration's table is used.
        if (FTraceAll) Print(On("OnGetEditStyle", Node) + " aEditStyle=" + EnumInfo(TEditStyle{}).Names[aEditStyle]);
    };

    // Events of the tree view and the control. A handler that is already there (a loaded view's
    // forwarders, or handlers a form file named) keeps running: the printing handler calls it
    // first, then prints what the event's by-reference parameters hold.
    Chain(V.OnChange, [this](TObject*, TTreeNode* Node) { Print(On("OnChange", Node)); });
    // Only reports: AllowChange prints as the earlier handler left it, and nothing here alters it.
    // The expanding and collapsing handlers below work the same way.
    Chain(V.OnChanging, [this](TObject*, TTreeNode* Node, bool& AllowChange) {
        Print(On("OnChanging", Node) + " AllowChange=" + Bool(AllowChange));
    });
    Chain(V.OnExpanding, [this](TObject*, TTreeNode* Node, bool& AllowExpansion) {
        Print(On("OnExpanding", Node) + " AllowExpansion=" + Bool(AllowExpansion));
    });
    Chain(V.OnExpanded, [this](TObject*, TTreeNode* Node) { Print(On("OnExpanded", Node)); });
    Chain(V.OnCollapsing, [this](TObject*, TTreeNode* Node, bool& AllowCollapse) {
        Print(On("OnCollapsing", Node) + " AllowCollapse=" + Bool(AllowCollapse));
    });
    Chain(V.OnCollapsed, [this](TObject*, TTreeNode* Node) { Print(On("OnCollapsed", Node)); });
    Chain(V.OnDeletion, [this](TObject*, TTreeNode* Node) {
        Print(On("OnDeletion", Node));
        // Comes after the print, while the node can still give its path. The model is keyed by
        // node, so an entry left behind could be picked up by a later node allocated at the same
        // address.
        FModel.erase(Node);
    });
    Chain(V.OnClick, [this](TObject*) { Print("OnClick"); });
    Chain(V.OnDblClick, [this](TObject*) { Print("OnDblClick"); });
    Chain(V.OnEnter, [this](TObject*) { Print("OnEnter"); });
    Chain(V.OnExit, [this](TObject*) { Print("OnExit"); });
    Chain(V.OnMouseDown, [this](TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
        Print("OnMouseDown Button=" + ButtonText(Button) + " Shift=" + ShiftText(Shift) + " X=" + std::to_string(X) +
              " Y=" + std::to_string(Y));
    });
    Chain(V.OnMouseUp, [this](TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
        Print("OnMouseUp Button=" + ButtonText(Button) + " Shift=" + ShiftText(Shift) + " X=" + std::to_string(X) +
              " Y=" + std::to_string(Y));
    });
    Chain(V.OnMouseMove, [this](TObject*, TShiftState Shift, int X, int Y) {
        Print("OnMouseMove Shift=" + ShiftText(Shift) + " X=" + std::to_string(X) + " Y=" + std::to_string(Y));
    });
    // Key is a reference, so if the earlier handler set it to 0 to swallow the key, the line reads
    // Key=0.
    Chain(V.OnKeyDown, [this](TObject*, win::WORD& Key, TShiftState Shift) {
        Print("OnKeyDown Key=" + std::to_string(Key) + " Shift=" + ShiftText(Shift));
    });
    Chain(V.OnKeyUp, [this](TObject*, win::WORD& Key, TShiftState Shift) {
        Print("OnKeyUp Key=" + std::to_string(Key) + " Shift=" + ShiftText(Shift));
    });
    // Printed as a character rather than a number: "a" for a letter, #13 for Enter.
    Chain(V.OnKeyPress, [this](TObject*, vcl::TChar& Key) { Print("OnKeyPress Key=" + CharText(Key)); });
}

}  // namespace vantrel::player
