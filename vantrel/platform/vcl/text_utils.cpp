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
    String Result(S);
    for (char& C : Result) C = UpCase(C);
    return Result;
}

String LowerCase(std::string_view S)
{
    String Result(S);
    for (char& C : Result)
        if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
    return Result;
}

int CompareStr(std::string_view S1, std::string_view S2) { return Sign(S1.compare(S2)); }

int CompareText(std::string_view S1, std::string_view S2)
{
    const std::size_t N = S1.size() < S2.size() ? S1.size() : S2.size();
    for (std::size_t I = 0; I < N; ++I) {
        const auto A = static_cast<unsigned char>(UpCase(S1[I]));
        const auto B = static_cast<unsigned char>(UpCase(S2[I]));
        if (A != B) return A < B ? -1 : 1;
    }
    return Sign(static_cast<int>(S1.size() > S2.size()) - static_cast<int>(S1.size() < S2.size()));
}

bool SameText(std::string_view S1, std::string_view S2) { return S1.size() == S2.size() && CompareText(S1, S2) == 0; }

bool IsValidIdent(std::string_view Ident)
{
    if (Ident.empty() || !IsIdentStart(Ident.front())) return false;
    for (char C : Ident.substr(1))
        if (!IsIdentChar(C)) return false;
    return true;
}

String IntToStr(std::int64_t Value) { return std::to_string(Value); }

}  // namespace vantrel::vcl
