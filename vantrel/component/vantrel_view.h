#pragma once
// TVantrelView: a tree view with two columns. The left column shows the hierarchy with lines,
// buttons, a check or option glyph and the node text; the right column shows a value per node
// that the application supplies through OnGetNodeData.
//
// The class is declared here once; its member functions live in the folder of the behaviour they
// belong to: component/ (creation, properties, dispatch methods, the state engine), render/
// (item painting, header bar and flat frame), interaction/ (the column splitter, the mouse and
// keyboard commands), editing/ (hosting the in-place editor).

#include <array>
#include <memory>

#include <vantrel/component/glyph_table.h>
#include <vantrel/component/vantrel_types.h>
#include <vantrel/platform/vcl/controls/shortcuts.h>
#include <vantrel/platform/vcl/graphics/bitmap.h>
#include <vantrel/platform/vcl/tree/tree_view.h>
#include <vantrel/platform/win/messages.h>

namespace vantrel {

struct TVantrelRowLayout;
class TVantrelInplaceEdit;
class TStateRefreshMemo;

class TVantrelView : public vcl::TCustomTreeView {
    using inherited = vcl::TCustomTreeView;
    friend struct TVantrelViewTestAccess;
    // The in-place editors drive the tree view through its key, click and editing members.
    friend class TCustomInplaceEdit;
    friend class TVantrelInplaceEdit;

public:
    // The ClickKey a new view starts with, and the one a form file leaves out: F2.
    static constexpr vcl::TShortCut DefaultClickKey = win::VK_F2;

    explicit TVantrelView(vcl::TComponent* AOwner);
    ~TVantrelView() override;

    static vcl::TClass StaticClass();
    vcl::TClass ClassType() const override { return StaticClass(); }

    // Published properties of its own.
    vcl::TShortCut ClickKey() const { return FClickKey; }
    void SetClickKey(vcl::TShortCut Value) { FClickKey = Value; }
    TTreeOptions TreeOptions() const { return FTreeOptions; }
    void SetTreeOptions(TTreeOptions Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    int WidthOutline() const { return FWidthOutline; }
    void SetWidthOutline(int Value);
    bool ShowHeaders() const { return FShowHeaders; }
    void SetShowheaders(bool Value);
    int HeadersHeight() const { return FHeadersHeight; }
    void SetHeadersHeight(int Value);
    const String& ValuesText() const { return FValuesText; }
    void SetValuesText(const String& Value);
    const String& PropText() const { return FPropText; }
    void SetPropText(const String& Value);
    vcl::TColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(vcl::TColor Value);
    vcl::TColor SelectedBackgroundColor() const { return FSelectedBackgroundColor; }
    void SetSelBackgroundColor(vcl::TColor Value);

    // The eight glyphs (glyph_table.h). A setter copies the given picture into the view's own
    // bitmap.
    vcl::TBitmap* ButtonChecked() const { return Glyph(gkChecked); }
    void SetButtonChecked(vcl::TBitmap* Value) { SetGlyph(gkChecked, Value); }
    vcl::TBitmap* ButtonUnChecked() const { return Glyph(gkUnChecked); }
    void SetButtonUnChecked(vcl::TBitmap* Value) { SetGlyph(gkUnChecked, Value); }
    vcl::TBitmap* ButtonGrayed() const { return Glyph(gkGrayed); }
    void SetButtonGrayed(vcl::TBitmap* Value) { SetGlyph(gkGrayed, Value); }
    vcl::TBitmap* ButtonOptioned() const { return Glyph(gkOptioned); }
    void SetButtonOptioned(vcl::TBitmap* Value) { SetGlyph(gkOptioned, Value); }
    vcl::TBitmap* ButtonUnOptioned() const { return Glyph(gkUnOptioned); }
    void SetButtonUnOptioned(vcl::TBitmap* Value) { SetGlyph(gkUnOptioned, Value); }
    vcl::TBitmap* ButtonCollapsed() const { return Glyph(gkCollapsed); }
    void SetButtonCollapsed(vcl::TBitmap* Value) { SetGlyph(gkCollapsed, Value); }
    vcl::TBitmap* ButtonExpanded() const { return Glyph(gkExpanded); }
    void SetButtonExpanded(vcl::TBitmap* Value) { SetGlyph(gkExpanded, Value); }
    vcl::TBitmap* ButtonNonChild() const { return Glyph(gkNonChild); }
    void SetButtonNonChild(vcl::TBitmap* Value) { SetGlyph(gkNonChild, Value); }

    // Events of its own.
    vcl::TNotifyEvent OnMouseEnter;
    vcl::TNotifyEvent OnMouseLeave;
    TStateChangingEvent OnStateChanging;
    TStateChangeEvent OnStateChange;
    TTreeGetNodeDataEvent OnGetNodeData;
    TTreeValidateNodeDataEvent OnValidateNodeData;
    TTreeEditButtonClickEvent OnEditButtonClick;
    TTreeIsReadOnlyNodeEvent OnIsReadOnlyNode;
    TTreeGetPicklistEvent OnGetPicklist;
    TTreeGetEditStyleEvent OnGetEditStyle;

    // Dispatch methods: each calls its event with exactly the arguments it received, when the
    // event is assigned; by-reference arguments keep the caller's values otherwise.
    void GetEditText(TTreeNode* Node, String& aData, bool& PwdChar, int& MaxLength);
    void AValidateNodeData(TTreeNode* Node, const String& aData);
    void AEditButtonClick(TTreeNode* Node);
    void AIsReadOnlyNode(TTreeNode* Node, bool& aReadOnly);
    void AGetPicklist(TTreeNode* Node, vcl::TStrings*& aPickList);
    void AGetEditStyle(TTreeNode* Node, TEditStyle& aEditStyle);

    // Check and option states.
    void Toggle(TTreeNode* Node);
    void RefreshTreeStates();
    void NodeStateRefresh(TTreeNode* Node);
    int GetStateIndex(TTreeNode* Node);

    bool MouseInControl() const { return FMouseInControl; }

    // The column splitter's drag, as it stands: a drag in progress, the sizing line's client x
    // (0 without a drag), the line on screen, and the cursor handle kept while the size cursor
    // is up (nullptr otherwise).
    bool Sizing() const { return FSizing; }
    int SizingPos() const { return FSizingPos; }
    bool LineVisible() const { return FLineVisible; }
    win::HCURSOR SizeCursor() const { return FSizeCursor; }

    // Editor hosting (editing/editor_hosting.cpp). ShowEditor asks for the editor on the
    // selected node; HideEditor withdraws that request and ends the binding. UpdateEdit creates,
    // binds and places the editor; HideEdit ends the binding, committing or dropping the text;
    // UpdateText is one step of the commit token. ShowEditorChar opens the editor and posts it
    // the typed character.
    void ShowEditor();
    void ShowEditorChar(vcl::TChar Ch);
    void UpdateEdit();
    void HideEditor();
    void HideEdit();
    void UpdateText();

    // A run-time property, not published: when set, a left press that moves the selection away
    // from the node the editor is bound to commits the editor's pending text first, as a
    // navigation key does; when clear (the default) such a press drops it.
    bool CommitOnRowClick() const { return FCommitOnRowClick; }
    void SetCommitOnRowClick(bool Value) { FCommitOnRowClick = Value; }

    // The editor (nullptr until first needed), the node it is bound to (nullptr when unbound)
    // and whether it has been asked to be visible.
    TVantrelInplaceEdit* InplaceEdit() const { return FInplaceEdit; }
    TTreeNode* EditNode() const { return FEditNode; }
    bool EditorMode() const { return FEditorMode; }

protected:
    void Loaded() override;
    void Paint() override;
    // A row's lines reach one pixel into the row below, and glyphs taller than the row reach
    // further, up and down.
    win::TRect ItemPaintBounds(const win::TRect& RowRect) override;

public:
    // The messages whose handlers this class introduces; Dispatch routes them and hands the rest on.
    static vcl::TMessageTable<TVantrelView> MessageRoutes();

protected:
    // Routes the messages no ancestor has a handler for.
    void Dispatch(win::TMessage& Message) override;

    // A new editor owned by the tree view; UpdateEdit parents and binds it.
    virtual TVantrelInplaceEdit* CreateEditor();
    // The editor never outlives its node: deleting the bound node drops the pending text.
    void NodeDeleting(TTreeNode* Node) override;
    // Frees the editor (the destructor's first step).
    void FreeEditor();
    // The rows move under a shown editor: the tree changed, it scrolled, its size or its font
    // changed. Each runs the platform's step, then keeps the editor on its node's row.
    void NodesChanged() override;
    void TopRowChanged() override;

    // Each overrides the platform's handler of the message and runs it as "inherited".
    void WMNCCalcSize(vcl::TWMNCCalcSize& Message) override;
    void WMNCPaint(vcl::TWMNCPaint& Message) override;
    void WMSetFocus(vcl::TWMSetFocus& Message) override;
    void WMKillFocus(vcl::TWMKillFocus& Message) override;
    void CMMouseEnter(win::TMessage& Message) override;
    void CMMouseLeave(win::TMessage& Message) override;
    void CMEnabledChanged(win::TMessage& Message) override;
    void WMCommand(vcl::TWMCommand& Message) override;
    void CMFontChanged(win::TMessage& Message) override;
    // Hands the form's cancel-mode notification to the editor, so an open drop-down closes.
    void CMCancelMode(vcl::TCMCancelMode& Message) override;

    // Mouse and keyboard commands (interaction/tree_mouse_commands.cpp, tree_key_commands.cpp).
    void MouseDown(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    bool SelectsOnPress(TTreeNode* Node, int X, int Y) override;
    void KeyDown(win::WORD& Key, vcl::TShiftState Shift) override;
    void KeyPress(vcl::TChar& Key) override;
    void WMLButtonDown(vcl::TWMMouse& Message) override;
    void WMChar(vcl::TWMChar& Message) override;
    void WMGetDlgCode(vcl::TWMGetDlgCode& Message) override;
    void CMWantSpecialKey(vcl::TWMKey& Message) override;

    // The column splitter (interaction/column_splitter.cpp): the split is grabbed in the header
    // band, which is non-client area, and dropped where the button is released.
    void WMSetCursor(vcl::TWMSetCursor& Message) override;
    void WMNCHitTest(vcl::TWMNCHitTest& Message) override;
    void WMNCLButtonDown(vcl::TWMNCHitMessage& Message) override;
    void MouseMove(vcl::TShiftState Shift, int X, int Y) override;
    void MouseUp(vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y) override;
    // Introduced here: the platform's controls leave both to the window's default handling.
    virtual void WMNCMouseMove(vcl::TWMNCHitMessage& Message);
    virtual void WMNCLButtonUp(vcl::TWMNCHitMessage& Message);

private:
    // One paint cycle of the rows, from Paint to its last row: the client y from which the split
    // columns may have been drawn over since the last split was drawn.
    struct TPaintCycle {
        int SplitDrawnTo = 0;
        int TallestGlyph = 0;  // read once: a glyph changed meanwhile repaints the view anyway
    };
    // The split beside one row; a row of a paint cycle continues the split drawn so far.
    void DrawSplit(const TVantrelRowLayout& Layout, TPaintCycle* Cycle);

    // The steps of the state engine that Toggle and the refreshes run.
    void NodeStateRefreshSiblings(TTreeNode* Node);
    void NodeStateRefreshChildren(TTreeNode* Node);
    void NodeStateRefreshParent(TTreeNode* Node);
    // Every state write of the engine: the node's setter, and the memo told of a real change.
    void WriteState(TTreeNode* Node, int Value);

    // Item painting, installed on the base class's custom-draw hooks.
    void Draw(vcl::TCustomTreeView* Sender, const win::TRect& ARect, bool& DefaultDraw);
    void DrawItem(vcl::TCustomTreeView* Sender, TTreeNode* Node, vcl::TCustomDrawState State, bool& DefaultDraw);
    void DrawSplit(vcl::TCustomTreeView* Sender, const win::TRect& Rect);
    void UpdateNode(TTreeNode* Node);

    // The commit half of UpdateText: sets the token, then hands the editor's text to the
    // application for the bound node. The caller has checked that a node is bound.
    void CommitText();
    // The node a left press at (X, Y) leaves selected: the row's node, or the selection as it
    // is for a press that toggles a state; nullptr for a press beside every row.
    TTreeNode* SelectedAfterPress(int X, int Y);

    // Moves a shown editor onto its node's row as the row lies now, or hides it when the row
    // is no longer on screen.
    void FollowEditRow();
    // The value cell of Node's row that the editor covers; empty for a row off screen.
    win::TRect EditCell(TTreeNode* Node) const;
    // The editor's window was hidden by FollowEditRow because its row left the screen; it shows
    // again once the row is back.
    bool FEditOffScreen = false;

    // Header bar and flat frame, painted in the non-client area.
    void RedrawBorder(win::HRGN Clip);
    void aWMSetFocus();
    void aWMKillFocus();

    // The sizing line: DrawLine inverts the pixels under it, so a second call erases it;
    // StopSizing erases it when it is on screen.
    void DrawLine();
    void StopSizing();

    // Forwarders that Loaded puts in front of the application's OnExpanded and OnCollapsed.
    void Expanded(vcl::TObject* Sender, TTreeNode* Node);
    void Collapsed(vcl::TObject* Sender, TTreeNode* Node);

    vcl::TBitmap* Glyph(TGlyphKind Kind) const { return FGlyphs[Kind].get(); }
    void SetGlyph(TGlyphKind Kind, vcl::TBitmap* Value);
    // The glyph a node with this state index shows beside its text; nullptr for none.
    vcl::TBitmap* StateGlyph(int StateIndex) const;
    // The height of the tallest glyph: how far a glyph may reach out of a row.
    int TallestGlyph() const;

    // Non-zero while the size cursor is up: what SetCursor returned when it put it up.
    win::HCURSOR FSizeCursor = nullptr;
    vcl::TShortCut FClickKey = DefaultClickKey;
    // The sizing line is on screen; only DrawLine changes it.
    bool FLineVisible = false;
    // The sizing line's client x during a drag; 0 without one.
    int FSizingPos = 0;
    bool FFlat = false;
    TTreeOptions FTreeOptions;
    bool FMouseInControl = false;
    // The in-place editor, owned; created by the first UpdateEdit with totEditing set.
    TVantrelInplaceEdit* FInplaceEdit = nullptr;
    // The node the in-place editor is bound to; nullptr when unbound.
    TTreeNode* FEditNode = nullptr;
    // The editor has been asked to be visible: set only by ShowEditor, cleared only by
    // HideEditor.
    bool FEditorMode = false;
    bool FCommitOnRowClick = false;
    bool FShowHeaders = false;
    int FWidthOutline = 0;
    int FHeadersHeight = 0;
    String FValuesText;
    String FPropText;
    vcl::TTVExpandedEvent FSavedOnExpanded;
    vcl::TTVExpandedEvent FSavedOnCollapsed;
    // A drag of the column split is in progress.
    bool FSizing = false;
    // Indexed by TGlyphKind.
    std::array<std::unique_ptr<vcl::TBitmap>, GlyphCount> FGlyphs;
    vcl::TColor FBackgroundColor = 0;
    vcl::TColor FSelectedBackgroundColor = 0;
    // The paint cycle running, nullptr outside one.
    TPaintCycle* FPaintCycle = nullptr;
    // The steps RefreshTreeStates has taken so far, nullptr outside it.
    TStateRefreshMemo* FStateMemo = nullptr;
};

// Registers TVantrelView with the class registry, so form files can create it, and puts it on the
// component palette page "Talverin". Call it once before the first form file holding a view is
// read; calling it again does nothing. Without it such a read fails with "Class TVantrelView not
// found" and the list of classes form files can create. The platform's own classes (TForm,
// TButton, TTreeView) need no call: the form reader registers them.
void Register();

}  // namespace vantrel
