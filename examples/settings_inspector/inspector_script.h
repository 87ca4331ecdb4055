#pragma once
// A scripted session with the inspector: each line of the script is one step a user takes with
// the mouse or the keyboard, sent through the input device, so the view, its editor and its
// drop-down lists handle it as they would a person's.
//
//   click PATH        a click in the value cell of the node (opens its editor)
//   glyph PATH        a click on the node's check or option glyph
//   button            a click on the open editor's button (ellipsis or drop-down arrow)
//   pick ITEM         a click on the item of the open drop-down list (a check list toggles it)
//   type TEXT         the characters of TEXT, typed
//   key NAME [ctrl] [shift] [alt]
//                     a key pressed and released: Enter, Esc, Tab, Space, Up, Down, Left,
//                     Right, Home, End, Insert, Delete, Backspace, F2, or one character
//   answer TEXT       the path the next path prompt answers
//   prompt window     from now on the path prompt is the window a person answers (prompt_form.h),
//                     answered with type and key like any other
//   save              a click on the Save button
//   snapshot FILE     the window as PNG (relative to the output folder)
//   show              prints every setting as the file holds it now
//
// PATH is "section", "section/key" or "section/key/item"; texts are in double quotes with \"
// and \\ escapes. Blank lines and lines starting with # are skipped. A step that cannot be
// taken ends the run with "SCRIPT:LINE: error: ...".

#include <istream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "inspector_form.h"
#include "path_prompt.h"
#include "prompt_form.h"

namespace inspector {

// A script line that cannot be run, with its place.
class EScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TInspectorScript {
public:
    TInspectorScript(TInspectorForm& Inspector, TScriptedPathPrompt& Prompt, std::string OutputFolder,
                     std::ostream& Out);

    // Runs every line of Script (named Name in messages); raises EScriptError at a bad one.
    void Run(std::istream& Script, const std::string& Name);

private:
    void Step(const std::string& Line);

    TInspectorForm& FInspector;
    TScriptedPathPrompt& FPrompt;
    std::unique_ptr<TFormPathPrompt> FWindowPrompt;
    std::string FOutputFolder;
    std::ostream& FOut;
};

}  // namespace inspector
