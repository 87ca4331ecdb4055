#pragma once
// Builds components from form-file text (see form_parser.h for the notation).
//
// The root comes from the class registry by the class name in the text (or is an existing
// instance), nested components are created from the registry too, owned by the root, and
// each hears of the component whose block contains it through SetParentComponent. Every
// component created is marked csLoading (and csReading while its block is read), gets its
// properties through their setters, and once all are read, Loaded() runs on each, root
// first. Events name published handlers of the root; component references may name any
// component of the file, before or after.
//
// The platform's own classes (TForm, TButton, TTreeView) are in the registry before the first
// read (class_registry.h); any other class must be registered by the program. A class name
// that is not registered is reported with the registered classes a form file can create.
//
// Any fault raises EParserError with line and column. Nothing is left behind then: the
// components that read created are freed, and an existing root keeps the properties
// already assigned, loses the loading marks and gains no components.

#include <string_view>

#include <vantrel/platform/vcl/component.h>
#include <vantrel/platform/vcl/text_utils.h>

namespace vantrel::vcl {

// The new root, owned by Owner (or by the caller when Owner is nullptr).
TComponent* ReadComponentFromText(std::string_view Text, TComponent* Owner);
// EFOpenError when the file cannot be read.
TComponent* ReadComponentFromFile(const String& FileName, TComponent* Owner);
// Fills Root, whose class must be the class the text names or derive from it.
void ReadRootComponent(std::string_view Text, TComponent* Root);

}  // namespace vantrel::vcl
