/*
 * Builds a window over a settings file and carries edits from the tree back into it. FNodes ties
 * tree nodes to a role and an index into the file's settings, and the view's event handlers look
 * nodes up there to supply values, pick editors and decide what may change. Typed values, checks,
 * options and prompted paths all end in Commit, which asks the file to accept the value and then
 * reports it. Save writes the file's text and renews the stamp and the saved values that later
 * saves and Unsaved compare with.
 */
#include "inspector_form.h"

#include <utility>

#include <vantrel/editing/vantrel_inplace_edit.h>
#include <vantrel/platform/vcl/controls/application.h>

#include "printable.h"
#include "replace_file.h"

namespace inspector {

namespace vcl = vantrel::vcl;

using vantrel::String;
using vantrel::TTreeNode;

namespace {

// 330 - 36 = 294, which leaves a strip 36 high for the button and the status line.
constexpr int ViewHeight = TInspectorForm::FormHeight - 36;

// A value the file refused, on its way from OnValidateNodeData to the application's exception
// handler: the editor closes and the setting keeps its value.
class ESettingRefused : public vcl::Exception {
public:
    using vcl::Exception::Exception;
};

std::string Name(const TSetting& Setting) { return "[" + Printable(Setting.Section) + "] " + Printable(Setting.Key); }

std::vector<std::string> ValuesOf(const TSettingsFile& File)
{
    std::vector<std::string> values;
    for (const TSetting& setting : File.Settings()) values.push_back(setting.Value);
    return values;
}

}  // namespace

// File, Prompt and Log are kept by reference or pointer, so they must outlive the form. The saved
// values are copied here, before any edit can reach File.
TInspectorForm::TInspectorForm(TSettingsFile& File, std::string Path, const TFileStamp& Stamp, TPathPrompt& Prompt,
                               std::ostream& Log)
    : FFile(File), FPath(std::move(Path)), FStamp(Stamp), FSavedValues(ValuesOf(File)), FPrompt(&Prompt), FLog(Log)
{
    Build();
    vcl::Application()->OnException = vcl::TExceptionEvent::Bind(this, &TInspectorForm::ReportException);
}

// The handler is bound to this object, so it must be cleared before the object goes away. It is
// set to none, not to whatever was there before.
TInspectorForm::~TInspectorForm() { vcl::Application()->OnException = nullptr; }

void TInspectorForm::Build()
{
    FForm = std::make_unique<vcl::TForm>(nullptr);
    FForm->SetName("InspectorForm");
    FForm->SetBounds(0, 0, FormWidth, FormHeight);

    FView = new vantrel::TVantrelView(FForm.get());
    FView->SetName("View");
    FView->SetParent(FForm.get());
    FView->SetBounds(0, 0, FormWidth, ViewHeight);
    FView->SetWidthOutline(170);
    FView->SetPropText("Setting");
    FView->SetValuesText("Value");
    FView->OnGetNodeData = vantrel::TTreeGetNodeDataEvent::Bind(this, &TInspectorForm::GetNodeData);
    FView->OnValidateNodeData = vantrel::TTreeValidateNodeDataEvent::Bind(this, &TInspectorForm::ValidateNodeData);
    FView->OnIsReadOnlyNode = vantrel::TTreeIsReadOnlyNodeEvent::Bind(this, &TInspectorForm::IsReadOnlyNode);
    FView->OnGetEditStyle = vantrel::TTreeGetEditStyleEvent::Bind(this, &TInspectorForm::GetEditStyle);
    FView->OnGetPicklist = vantrel::TTreeGetPicklistEvent::Bind(this, &TInspectorForm::GetPicklist);
    FView->OnEditButtonClick = vantrel::TTreeEditButtonClickEvent::Bind(this, &TInspectorForm::EditButtonClick);
    FView->OnStateChanging = vantrel::TStateChangingEvent::Bind(this, &TInspectorForm::StateChanging);
    FView->OnStateChange = vantrel::TStateChangeEvent::Bind(this, &TInspectorForm::StateChange);

    FSaveButton = new vcl::TButton(FForm.get());
    FSaveButton->SetName("Save");
    FSaveButton->SetParent(FForm.get());
    FSaveButton->SetBounds(8, ViewHeight + 6, 75, 25);
    FSaveButton->SetCaption("&Save");
    FSaveButton->OnClick = [this](vcl::TObject*) { Save(); };

    FStatus = new vcl::TEdit(FForm.get());
    FStatus->SetName("Status");
    FStatus->SetParent(FForm.get());
    FStatus->SetBounds(91, ViewHeight + 8, FormWidth - 99, 21);
    FStatus->SetReadOnly(true);
    FStatus->SetTabStop(false);
    FStatus->SetText(FPath);

    vcl::TTreeNodes* nodes = FView->Items();
    for (const std::string& section : FFile.Sections()) {
        TTreeNode* sectionNode = nodes->AddChild(nullptr, section);
        // The index 0 is a filler for sections: SettingOf and the handlers test the role before
        // they use it.
        FNodes[sectionNode] = {TRole::Section, 0};
        const auto& settings = FFile.Settings();
        // The whole list is scanned for each section so that i is the index in the file, not
        // within the section. If [a] holds one setting and [b] the next, the node in [b] stores 1,
        // which is what Commit needs.
        for (std::size_t i = 0; i < settings.size(); ++i) {
            const TSetting& setting = settings[i];
            if (setting.Section != section) continue;
            TTreeNode* node = nodes->AddChild(sectionNode, setting.Key);
            FNodes[node] = {TRole::Setting, i};
            if (setting.Type.Kind == TSettingKind::Bool)
                node->SetStateIndex(setting.Value == "true" ? vantrel::siChecked : vantrel::siUnchecked);
            if (setting.Type.Kind != TSettingKind::Option) continue;
            for (const std::string& item : setting.Type.Items) {
                TTreeNode* option = nodes->AddChild(node, item);
                // An option is marked when its text equals the value; its node stores the index of
                // the parent's setting, so choosing it changes that setting.
                option->SetStateIndex(item == setting.Value ? vantrel::siOptioned : vantrel::siUnoptioned);
                FNodes[option] = {TRole::Option, i};
            }
        }
    }
    FView->FullExpand();
    if (nodes->GetFirstNode() != nullptr) FView->SetSelected(nodes->GetFirstNode());
}

// Goes down one level for each part between slashes. For "net/port" it finds "net" among the
// roots, moves to its first child with start at 4, then finds "port" and returns it because no
// slash is left. Among siblings with equal text the first wins.
TTreeNode* TInspectorForm::FindNode(const std::string& Path) const
{
    TTreeNode* level = FView->Items()->GetFirstNode();
    TTreeNode* found = nullptr;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = Path.find('/', start);
        const std::string part = Path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        found = nullptr;
        for (TTreeNode* node = level; node != nullptr; node = node->getNextSibling())
            if (node->Text() == part) {
                found = node;
                break;
            }
        if (found == nullptr || slash == std::string::npos) return found;
        level = found->getFirstChild();
        start = slash + 1;
    }
}

// FNodes is filled in Build alone, and an unordered_map does not move its elements, so the pointer
// stays good while the form lives.
const TInspectorForm::TNodeInfo* TInspectorForm::Info(const TTreeNode* Node) const
{
    const auto at = FNodes.find(Node);
    return at == FNodes.end() ? nullptr : &at->second;
}

// Null for option nodes as well as sections, though options do carry a setting index: callers use
// this for nodes that show a value of their own.
const TSetting* TInspectorForm::SettingOf(const TTreeNode* Node) const
{
    const TNodeInfo* info = Info(Node);
    if (info == nullptr || info->Role != TRole::Setting) return nullptr;
    return &FFile.Settings()[info->Setting];
}

// When SetValue returns false nothing is marked or reported, and when it throws the exception
// passes through before FModified is touched. The repaint makes the view show the stored value.
void TInspectorForm::Commit(std::size_t Setting, const std::string& Value)
{
    if (!FFile.SetValue(Setting, Value)) return;
    FModified = true;
    const TSetting& setting = FFile.Settings()[Setting];
    Report(Name(setting) + " = " + Printable(setting.Shown()));
    FView->Invalidate();
}

void TInspectorForm::Report(const std::string& Text)
{
    FLog << Text << std::endl;
    FStatus->SetText(Text);
}

bool TInspectorForm::Save()
{
    // An editor still open commits its text first, as leaving it would.
    FView->HideEditor();
    try {
        // If ReplaceFile throws, the assignment does not happen, so the next try is still checked
        // against the old stamp.
        FStamp = ReplaceFile(FPath, FFile.Text(), FStamp);
    } catch (const EFileWriteError& e) {
        FSaveFailed = true;
        Report(std::string("not saved: ") + e.what());
        return false;
    }
    FSaveFailed = false;
    FModified = false;
    FSavedValues = ValuesOf(FFile);
    Report("saved " + FPath);
    return true;
}

std::vector<std::size_t> TInspectorForm::Unsaved() const
{
    std::vector<std::size_t> unsaved;
    // Compares by index, so both lists must keep the same order and length. A value changed from 5
    // to 6 and back to 5 is not listed, though Modified stays true until a save.
    for (std::size_t i = 0; i < FFile.Settings().size(); ++i)
        if (FFile.Settings()[i].Value != FSavedValues[i]) unsaved.push_back(i);
    return unsaved;
}

void TInspectorForm::ReportException(vcl::TObject* Sender, const vcl::Exception& E)
{
    (void)Sender;
    if (dynamic_cast<const ESettingRefused*>(&E) != nullptr)
        Report("refused " + E.Message());
    else
        Report("error: " + E.Message());
}

// ---------------------------------------------------------------------------------------------
// The view's events

void TInspectorForm::GetNodeData(TTreeNode* Node, String& aData, bool& PwdChar, int& MaxLength)
{
    (void)MaxLength;
    const TSetting* setting = SettingOf(Node);
    if (setting == nullptr) {
        aData.clear();
        return;
    }
    aData = setting->Value;
    PwdChar = setting->Type.Kind == TSettingKind::Secret;
}

void TInspectorForm::ValidateNodeData(TTreeNode* Node, const String& aData)
{
    const TNodeInfo* info = Info(Node);
    if (info == nullptr || info->Role != TRole::Setting) return;
    try {
        Commit(info->Setting, aData);
    } catch (const ESettingValueError& e) {
        // ReportException receives a vcl::Exception, so the refusal is rethrown as one and told
        // apart there by its type. The message names the setting, since the handler does not know
        // the node.
        throw ESettingRefused(Name(FFile.Settings()[info->Setting]) + ": " + e.what());
    }
}

// Only values typed or picked are edited in place; checks and options change by their glyphs.
void TInspectorForm::IsReadOnlyNode(TTreeNode* Node, bool& aReadOnly)
{
    const TSetting* setting = SettingOf(Node);
    // Nodes without a value of their own, sections and options, count as read-only too.
    aReadOnly =
        setting == nullptr || setting->Type.Kind == TSettingKind::Bool || setting->Type.Kind == TSettingKind::Option;
}

void TInspectorForm::GetEditStyle(TTreeNode* Node, vantrel::TEditStyle& aEditStyle)
{
    const TSetting* setting = SettingOf(Node);
    if (setting == nullptr) return;
    switch (setting->Type.Kind) {
    case TSettingKind::Choice: aEditStyle = vantrel::etsPickList; break;
    case TSettingKind::Flags: aEditStyle = vantrel::etsCheckList; break;
    case TSettingKind::Path: aEditStyle = vantrel::etsEllipsis; break;
    default: aEditStyle = vantrel::etsSimple; break;
    }
}

void TInspectorForm::GetPicklist(TTreeNode* Node, vcl::TStrings*& aPickList)
{
    const TSetting* setting = SettingOf(Node);
    if (setting == nullptr || aPickList == nullptr) return;
    aPickList->Clear();
    // Serves both list styles, the pick list of a choice and the check list of flags.
    for (const std::string& item : setting->Type.Items) aPickList->Add(item);
}

void TInspectorForm::EditButtonClick(TTreeNode* Node)
{
    const TSetting* setting = SettingOf(Node);
    if (setting == nullptr || setting->Type.Kind != TSettingKind::Path) return;
    // The callback holds this form and the node, so it must not be run after either is gone.
    FPrompt->Ask(Name(*setting), setting->Value, [this, Node](const std::string& Path) { PathAnswered(Node, Path); });
}

// The answer is committed at once; an editor still open on the node shows the value it led to.
void TInspectorForm::PathAnswered(TTreeNode* Node, const std::string& Path)
{
    const TNodeInfo* info = Info(Node);
    if (info == nullptr || info->Role != TRole::Setting) return;
    try {
        Commit(info->Setting, Path);
    } catch (const ESettingValueError& e) {
        // Reported here directly, unlike in ValidateNodeData, so that ShowInEditor below still
        // runs and puts the old value back in an open editor.
        Report("refused " + Name(FFile.Settings()[info->Setting]) + ": " + e.what());
    }
    ShowInEditor(Node);
}

// The in-place editor is a multi-line edit control, which reports no change for text set by the
// program: the commit stays done, and closing the editor commits nothing more.
void TInspectorForm::ShowInEditor(TTreeNode* Node)
{
    vantrel::TVantrelInplaceEdit* editor = FView->InplaceEdit();
    const TSetting* setting = SettingOf(Node);
    // The editor may be closed or open on another node by the time the answer arrives. Equal text
    // is left alone, which keeps the user's selection.
    if (editor == nullptr || setting == nullptr || FView->EditNode() != Node || editor->Text() == setting->Value)
        return;
    editor->SetText(setting->Value);
    editor->SelectAll();
}

// A check toggles freely; an option is chosen by choosing another, never switched off; nothing
// else has a state to toggle.
void TInspectorForm::StateChanging(TTreeNode* Node, bool& AllowChange)
{
    const TNodeInfo* info = Info(Node);
    if (info == nullptr || info->Role == TRole::Section) {
        AllowChange = false;
        return;
    }
    const TSetting& setting = FFile.Settings()[info->Setting];
    // Refuses a change on the option that is already on, so a click cannot leave the setting with
    // none chosen.
    if (info->Role == TRole::Option)
        AllowChange = Node->StateIndex() != vantrel::siOptioned;
    else
        AllowChange = setting.Type.Kind == TSettingKind::Bool;
}

void TInspectorForm::StateChange(TTreeNode* Node, int Oldindex)
{
    (void)Oldindex;
    const TNodeInfo* info = Info(Node);
    if (info == nullptr) return;
    if (info->Role == TRole::Option) {
        // An option that goes off stores nothing. Moving from a to b therefore commits "b" once,
        // from the node that is now on, whichever node's change is told first.
        if (Node->StateIndex() == vantrel::siOptioned) Commit(info->Setting, Node->Text());
    } else if (info->Role == TRole::Setting) {
        Commit(info->Setting, Node->StateIndex() == vantrel::siChecked ? "true" : "false");
    }
}

}  // namespace inspector
