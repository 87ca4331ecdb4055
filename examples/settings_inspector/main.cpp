// The settings inspector: shows a settings file (sections, keys and values, with the kind of
// each value given by a schema comment above its key, as sample.ini describes) as a tree in a
// TVantrelView, lets the user edit the values in place and saves the file back.
//
//   settings_inspector FILE                  prints the settings as the tree shows them
//   settings_inspector FILE --script SCRIPT  runs the steps of SCRIPT (inspector_script.h)
//                                            with the mouse and the keyboard
//   settings_inspector FILE --x11            the window, until it is closed
//   ... --out DIR                            where snapshots of the script go
//
// At the start, temporary files that a killed save of FILE left beside it are removed. When the
// session ends (the script done, the window closed, the display lost, an error) with edits that
// were not saved, the edited settings are named on standard error and the whole file as edited is
// written to FILE.recovered (recovery_file.h).
//
// Exit status: 0; 1 when FILE does not read (its line and the reason on standard error, the file
// untouched), the last save failed, the session ended with edits not saved or with an error; 2 for
// wrong arguments or a script line that cannot be run.

#include <csignal>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/win/window_manager.h>
#ifdef INSPECTOR_HAVE_X11
#include <vantrel/backends/x11_run.h>
#endif

#include "file_stamp.h"
#include "inspector_form.h"
#include "inspector_script.h"
#include "printable.h"
#include "prompt_form.h"
#include "recovery_file.h"
#include "replace_file.h"
#include "settings_file.h"

namespace {

using namespace inspector;

namespace vcl = vantrel::vcl;

int Usage()
{
    std::cerr << "usage: settings_inspector FILE [--script SCRIPT] [--out DIR] [--x11]\n";
    return 2;
}

void PrintSettings(const TSettingsFile& File)
{
    for (const std::string& section : File.Sections()) {
        std::cout << "[" << Printable(section) << "]\n";
        for (const TSetting& setting : File.Settings()) {
            if (setting.Section != section) continue;
            std::cout << "  " << Printable(setting.Key) << " (" << setting.Type.KindName()
                      << ") = " << Printable(setting.Shown()) << "\n";
        }
    }
}

// Names the settings whose edits were not saved and writes the file as edited to a recovery
// file beside Path; false when there were such edits.
bool KeepUnsaved(const TInspectorForm& Inspector, const std::string& Path)
{
    const std::vector<std::size_t> unsaved = Inspector.Unsaved();
    if (unsaved.empty()) return true;
    std::cerr << "settings_inspector: " << Path << ": these edits were not saved:\n";
    for (const std::size_t index : unsaved) {
        const TSetting& setting = Inspector.File().Settings()[index];
        std::cerr << "  [" << Printable(setting.Section) << "] " << Printable(setting.Key) << " = "
                  << Printable(setting.Shown()) << "\n";
    }
    try {
        const std::string recovery = WriteRecoveryFile(Path, Inspector.File().Text());
        std::cerr << "settings_inspector: the file with these edits is in " << recovery << "\n";
    } catch (const EFileWriteError& e) {
        std::cerr << "settings_inspector: " << e.what() << ": the edits are lost\n";
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string path, script, out;
    bool x11 = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--x11") {
            x11 = true;
        } else if ((arg == "--script" || arg == "--out") && i + 1 < argc) {
            (arg == "--script" ? script : out) = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && path.empty()) {
            path = arg;
        } else {
            return Usage();
        }
    }
    if (path.empty()) return Usage();
    // No write kills the inspector before it has kept the edits: a write past the file size
    // limit or into a closed pipe fails instead (a save says why; lost output is only lost).
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);

    for (const std::string& stale : RemoveStaleTemporaries(path))
        std::cerr << "settings_inspector: removed " << stale << ", left by a save that did not finish\n";
    std::string text;
    TFileStamp stamp;
    try {
        stamp = ReadFileStamped(path, text);
    } catch (const EFileReadError& e) {
        std::cerr << "settings_inspector: " << e.what() << "\n";
        return 1;
    }
    TSettingsFile file;
    try {
        file = TSettingsFile::Parse(text);
    } catch (const ESettingsFileError& e) {
        std::cerr << "settings_inspector: " << path << ":" << e.Line() << ": " << e.Reason() << "\n";
        return 1;
    }
    if (script.empty() && !x11) {
        PrintSettings(file);
        return 0;
    }

    try {
        vantrel::win::SetScreenSize(TInspectorForm::FormWidth, TInspectorForm::FormHeight);
        TScriptedPathPrompt scripted;
        // The prompt a person answers comes with the window; until then the script answers.
        std::unique_ptr<TFormPathPrompt> windowPrompt;
        TInspectorForm inspector(file, path, stamp, scripted, std::cout);
        TInspectorScript run(inspector, scripted, out, std::cout);
        int status = 0;
        try {
            inspector.Form().Show();
            vcl::Application()->ProcessMessages();
            inspector.View().SetFocus();
            vcl::Application()->ProcessMessages();

            if (!script.empty()) {
                std::ifstream in(script);
                if (!in) throw EScriptError("settings_inspector: cannot read " + script);
                run.Run(in, script);
            }
            if (x11) {
#ifdef INSPECTOR_HAVE_X11
                windowPrompt = std::make_unique<TFormPathPrompt>(inspector.Form());
                inspector.SetPrompt(*windowPrompt);
                vantrel::backends::RunInteractive(*vcl::Application());
                if (inspector.Modified()) std::cout << "closed with changes not saved" << std::endl;
#else
                throw EScriptError("settings_inspector: built without the X11 backend");
#endif
            }
        } catch (const EScriptError& e) {
            std::cerr << e.what() << "\n";
            status = 2;
        } catch (const std::exception& e) {
            // The display went away or the session broke down: the edits are kept below all the same.
            std::cerr << "settings_inspector: " << e.what() << "\n";
            status = 1;
        }
        const bool kept = KeepUnsaved(inspector, path);
        if (status == 0 && (!kept || inspector.SaveFailed())) status = 1;
        return status;
    } catch (const std::exception& e) {
        std::cerr << "settings_inspector: " << e.what() << "\n";
        return 1;
    }
}
