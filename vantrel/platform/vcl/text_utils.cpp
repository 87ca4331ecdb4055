/*
 * Compares, folds and checks single-byte text one byte at a time, with both comparisons giving
 * exactly -1, 0 or 1.
 */
#include <vantrel/platform/vcl/text_utils.h>

namespace vantrel::vcl {

namespace {

bool IsIdentStart(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; }
bool IsIdentChar(char C) { return IsIdentStart(C) || (C >= '0' && C <= '9'); }

int Sign(int Value) { return (Value > 0) - (Value < 0); }

}  // namespace

char UpCase(char C) { return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 'a' + 'A') : C; }

String UpperCase(std::string_view S)
{
    String result(S);
    for (char& c : result) c = UpCase(c);
    return result;
}

String LowerCase(std::string_view S)
{
    String result(S);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return result;
}

int CompareStr(std::string_view S1, std::string_view S2) { return Sign(S1.compare(S2)); }

// Both sides fold to upper case, so an underscore (95) sorts after the letters: "a_" against "AB"
// gives 1, since 95 > 66.
int CompareText(std::string_view S1, std::string_view S2)
{
    const std::size_t n = S1.size() < S2.size() ? S1.size() : S2.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Unsigned, so that bytes above 127 sort after ASCII even where char is signed.
        const auto a = static_cast<unsigned char>(UpCase(S1[i]));
        const auto b = static_cast<unsigned char>(UpCase(S2[i]));
        if (a != b) return a < b ? -1 : 1;
    }
    // The common length matched, so the shorter text sorts first: "ab" against "ABC" gives Sign(0
    // - 1) = -1.
    return Sign(static_cast<int>(S1.size() > S2.size()) - static_cast<int>(S1.size() < S2.size()));
}

bool SameText(std::string_view S1, std::string_view S2) { return S1.size() == S2.size() && CompareText(S1, S2) == 0; }

bool IsValidIdent(std::string_view Ident)
{
    // The empty test must come first, as front() is undefined on an empty view.
    if (Ident.empty() || !IsIdentStart(Ident.front())) return false;
    for (char c : Ident.substr(1))
        if (!IsIdentChar(c)) return false;
    return true;
}

String IntToStr(std::int64_t Value) { return std::to_string(Value); }

}  // namespace vantrel::vcl
