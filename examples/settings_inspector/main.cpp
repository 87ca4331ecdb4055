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
// Exit status: 0; 1 when FILE does not read (its line and the reason on standard error, the file
// untouched) or a save failed; 2 for wrong arguments or a script line that cannot be run.

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/win/window_manager.h>
#ifdef INSPECTOR_HAVE_X11
#include <vantrel/backends/x11_run.h>
#endif

#include "inspector_form.h"
#include "inspector_script.h"
#include "prompt_form.h"
#include "settings_file.h"

namespace {

using namespace inspector;

namespace vcl = vantrel::vcl;

int Usage()
{
    std::cerr << "usage: settings_inspector FILE [--script SCRIPT] [--out DIR] [--x11]\n";
    return 2;
}

bool ReadWhole(const std::string& Path, std::string& Text)
{
    std::ifstream in(Path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    Text = text.str();
    return !in.bad();
}

void PrintSettings(const TSettingsFile& File)
{
    for (const std::string& section : File.Sections()) {
        std::cout << "[" << section << "]\n";
        for (const TSetting& setting : File.Settings()) {
            if (setting.Section != section) continue;
            std::cout << "  " << setting.Key << " (" << setting.Type.KindName() << ") = " << setting.Shown() << "\n";
        }
    }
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

    std::string text;
    if (!ReadWhole(path, text)) {
        std::cerr << "settings_inspector: cannot read " << path << ": " << std::strerror(errno) << "\n";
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
        TInspectorForm inspector(file, path, scripted, std::cout);
        TInspectorScript run(inspector, scripted, out, std::cout);
        inspector.Form().Show();
        vcl::Application()->ProcessMessages();
        inspector.View().SetFocus();
        vcl::Application()->ProcessMessages();

        if (!script.empty()) {
            std::ifstream in(script);
            if (!in) {
                std::cerr << "settings_inspector: cannot read " << script << "\n";
                return 2;
            }
            try {
                run.Run(in, script);
            } catch (const EScriptError& e) {
                std::cerr << e.what() << "\n";
                return 2;
            }
        }
        if (x11) {
#ifdef INSPECTOR_HAVE_X11
            windowPrompt = std::make_unique<TFormPathPrompt>(inspector.Form());
            inspector.SetPrompt(*windowPrompt);
            vantrel::backends::RunInteractive(*vcl::Application());
            if (inspector.Modified()) std::cout << "closed with changes not saved" << std::endl;
#else
            std::cerr << "settings_inspector: built without the X11 backend\n";
            return 2;
#endif
        }
        return inspector.SaveFailed() ? 1 : 0;
    } catch (const std::exception& e) {
        std::cerr << "settings_inspector: " << e.what() << "\n";
        return 1;
    }
}
