#pragma once
// Writes a component, its published properties and its nested components as form-file text
// (see form_parser.h for the notation). Properties come in published order, a value equal
// to its stored default is left out, sub-object properties are written dotted
// (Font.Name = 'Arial'), and the components that GetChildren names follow, nested.
// Events are written by the name of the root's published handler they hold.

#include <vantrel/platform/vcl/component.h>
#include <vantrel/platform/vcl/streaming/form_value.h>
#include <vantrel/platform/vcl/text_utils.h>

namespace vantrel::vcl {

String WriteComponentToText(TComponent* Root);
// The same, as the parsed shape.
TFormObject WriteComponentToForm(TComponent* Root);
// EFCreateError when the file cannot be written.
void WriteComponentToFile(TComponent* Root, const String& FileName);

}  // namespace vantrel::vcl
