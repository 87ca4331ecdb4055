#pragma once
// Form-file text from the parsed shape: the inverse of form_parser.h. Blocks indent by two
// spaces per level; lines end with "\n".

#include <string_view>

#include <vantrel/platform/vcl/streaming/form_value.h>

namespace vantrel::vcl {

// A string in form notation: printable UTF-8 characters in quotes as they are (a quote
// doubled), control characters as #N, and bytes that are not UTF-8 as #{HH...}, which reads
// back as those bytes (and which a reader that knows only #N refuses instead of misreading).
String QuoteFormString(std::string_view S);

// Value text; a value that spans lines (binary data, lists, collections) continues them at
// Indent + 2 spaces, as it would under a property written at Indent.
String FormatValueText(const TFormValue& Value, int Indent = 0);

String FormatFormText(const TFormObject& Root);

}  // namespace vantrel::vcl
