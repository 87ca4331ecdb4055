#pragma once
// The inspector's window: a TVantrelView that shows a settings file as a tree, with a Save button
// and a status line below it.
//
//   [section]                a root node, expanded
//     key (bool)             a check box; its glyph toggles the value
//     key (option a|b|c)     a node whose children are option buttons, one per item
//     key (choice a|b|c)     a value edited with a drop-down pick list
//     key (flags a|b|c)      a value edited with a drop-down check list
//     key (path)             a value edited with an ellipsis button that asks for a path
//     key (secret)           a value shown and edited masked
//     key (text, int)        a value edited as plain text
//
// Every edit goes through the file's check of its kind: a value it refuses is reported and the
// setting keeps its old value. Save writes the file back through a temporary file and refuses to
// overwrite it when another program has changed it since it was read (replace_file.h).

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include <vantrel/component/vantrel_view.h>
#include <vantrel/platform/vcl/controls/button.h>
#include <vantrel/platform/vcl/controls/edit.h>
#include <vantrel/platform/vcl/controls/forms.h>

#include "file_stamp.h"
#include "path_prompt.h"
#include "settings_file.h"

namespace inspector {

class TInspectorForm {
public:
    static constexpr int FormWidth = 440;
    static constexpr int FormHeight = 330;

    // Shows File, which was read from Path as Stamp says and is saved there; what happens is
    // written to Log, one line per event. While it lives it is the application's exception
    // handler.
    TInspectorForm(TSettingsFile& File, std::string Path, const TFileStamp& Stamp, TPathPrompt& Prompt,
                   std::ostream& Log);
    ~TInspectorForm();
    TInspectorForm(const TInspectorForm&) = delete;
    TInspectorForm& operator=(const TInspectorForm&) = delete;

    const TSettingsFile& File() const { return FFile; }
    vantrel::vcl::TForm& Form() const { return *FForm; }
    vantrel::TVantrelView& View() const { return *FView; }
    vantrel::vcl::TButton& SaveButton() const { return *FSaveButton; }

    // The node of a section, a key ("section/key") or an option ("section/key/item"); nullptr
    // when there is none.
    vantrel::TTreeNode* FindNode(const std::string& Path) const;

    // The prompt that the ellipsis button of a path setting asks from now on.
    void SetPrompt(TPathPrompt& Prompt) { FPrompt = &Prompt; }

    // Writes the file; false (reported) when it could not be written.
    bool Save();
    // Whether the last save failed: a good save clears it.
    bool SaveFailed() const { return FSaveFailed; }
    bool Modified() const { return FModified; }
    // The settings whose values differ from the file as it was read or last saved.
    std::vector<std::size_t> Unsaved() const;

    // An exception that reached the message loop: a refused value or another error.
    void ReportException(vantrel::vcl::TObject* Sender, const vantrel::vcl::Exception& E);

private:
    enum class TRole { Section, Setting, Option };
    struct TNodeInfo {
        TRole Role = TRole::Section;
        std::size_t Setting = 0;
    };

    void Build();
    const TNodeInfo* Info(const vantrel::TTreeNode* Node) const;
    const TSetting* SettingOf(const vantrel::TTreeNode* Node) const;
    // Sets a value through the file's check; ESettingValueError for one it refuses.
    void Commit(std::size_t Setting, const std::string& Value);
    // The status line and the log.
    void Report(const std::string& Text);
    // The editor open on Node shows the value the setting holds.
    void ShowInEditor(vantrel::TTreeNode* Node);
    // The answer of the path prompt for Node.
    void PathAnswered(vantrel::TTreeNode* Node, const std::string& Path);

    // The view's events.
    void GetNodeData(vantrel::TTreeNode* Node, vantrel::String& aData, bool& PwdChar, int& MaxLength);
    void ValidateNodeData(vantrel::TTreeNode* Node, const vantrel::String& aData);
    void IsReadOnlyNode(vantrel::TTreeNode* Node, bool& aReadOnly);
    void GetEditStyle(vantrel::TTreeNode* Node, vantrel::TEditStyle& aEditStyle);
    void GetPicklist(vantrel::TTreeNode* Node, vantrel::vcl::TStrings*& aPickList);
    void EditButtonClick(vantrel::TTreeNode* Node);
    void StateChanging(vantrel::TTreeNode* Node, bool& AllowChange);
    void StateChange(vantrel::TTreeNode* Node, int Oldindex);

    TSettingsFile& FFile;
    std::string FPath;
    // The file on the disk as this form last read or wrote it, and the values it holds.
    TFileStamp FStamp;
    std::vector<std::string> FSavedValues;
    TPathPrompt* FPrompt;
    std::ostream& FLog;
    std::unique_ptr<vantrel::vcl::TForm> FForm;
    // Owned by the form.
    vantrel::TVantrelView* FView = nullptr;
    vantrel::vcl::TButton* FSaveButton = nullptr;
    vantrel::vcl::TEdit* FStatus = nullptr;
    std::unordered_map<const vantrel::TTreeNode*, TNodeInfo> FNodes;
    bool FSaveFailed = false;
    bool FModified = false;
};

}  // namespace inspector
