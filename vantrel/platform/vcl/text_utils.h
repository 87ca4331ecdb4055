#pragma once
// Text is single-byte; these helpers compare and fold ASCII letters only.

#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel::vcl {

using String = std::string;

char UpCase(char C);
String UpperCase(std::string_view S);
String LowerCase(std::string_view S);

// Byte-wise comparison: negative, zero or positive like strcmp.
int CompareStr(std::string_view S1, std::string_view S2);
// Comparison that ignores the case of ASCII letters.
int CompareText(std::string_view S1, std::string_view S2);
bool SameText(std::string_view S1, std::string_view S2);

// A Pascal identifier: a letter or underscore, then letters, digits and underscores.
bool IsValidIdent(std::string_view Ident);

String IntToStr(std::int64_t Value);

}  // namespace vantrel::vcl
