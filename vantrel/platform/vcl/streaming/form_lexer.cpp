#include <vantrel/platform/vcl/streaming/form_lexer.h>

#include <limits>

#include <vantrel/platform/vcl/exceptions.h>

namespace vantrel::vcl {

namespace {

bool IsLetter(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsBlank(char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\n' || C == '\f' || C == '\v'; }

int HexDigit(char C)
{
    if (C >= '0' && C <= '9') return C - '0';
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    return -1;
}

String Describe(char C)
{
    const auto Byte = static_cast<unsigned char>(C);
    String Text(1, Byte > 32 && Byte < 127 ? '\'' : '#');
    if (Text[0] == '#') return Text.append(IntToStr(Byte));
    Text += C;
    Text += '\'';
    return Text;
}

constexpr std::string_view kSymbols = "=:[],<>().+";

}  // namespace

TFormLexer::TFormLexer(std::string_view Text) : FText(Text) { Next(); }

void TFormLexer::Fail(TFormPos Pos, const String& Reason) const { throw EParserError(Pos.Line, Pos.Column, Reason); }

void TFormLexer::Advance()
{
    if (FText[FIndex] == '\n') {
        ++FLine;
        FColumn = 1;
    } else {
        ++FColumn;
    }
    ++FIndex;
}

void TFormLexer::SkipBlanks()
{
    while (!AtEnd() && IsBlank(Peek())) Advance();
}

void TFormLexer::Next()
{
    SkipBlanks();
    FToken = TFormToken{};
    FToken.Pos = Here();
    if (AtEnd()) return;
    const char C = Peek();
    if (IsLetter(C))
        ReadIdent();
    else if (IsDigit(C) || C == '$' || C == '-')
        ReadNumber();
    else if (C == '\'' || C == '#')
        ReadString();
    else if (C == '{')
        ReadBinary();
    else if (kSymbols.find(C) != std::string_view::npos) {
        FToken.Kind = ftSymbol;
        FToken.Text = String(1, C);
        Advance();
    } else {
        Fail(FToken.Pos, "Invalid character " + Describe(C));
    }
}

void TFormLexer::ReadIdent()
{
    FToken.Kind = ftIdent;
    const std::size_t Start = FIndex;
    while (!AtEnd() && (IsLetter(Peek()) || IsDigit(Peek()))) Advance();
    FToken.Text = String(FText.substr(Start, FIndex - Start));
}

void TFormLexer::ReadNumber()
{
    FToken.Kind = ftInteger;
    const std::size_t Start = FIndex;
    bool Negative = false;
    if (Peek() == '-') {
        Negative = true;
        Advance();
    }
    int Base = 10;
    if (Peek() == '$') {
        Base = 16;
        Advance();
    }
    std::uint64_t Magnitude = 0;
    bool Overflow = false;
    int Digits = 0;
    for (;;) {
        const int Digit = Base == 16 ? HexDigit(Peek()) : (IsDigit(Peek()) ? Peek() - '0' : -1);
        if (AtEnd() || Digit < 0) break;
        if (Magnitude > (std::numeric_limits<std::uint64_t>::max() - static_cast<std::uint64_t>(Digit)) /
                            static_cast<std::uint64_t>(Base))
            Overflow = true;
        else
            Magnitude = Magnitude * static_cast<std::uint64_t>(Base) + static_cast<std::uint64_t>(Digit);
        ++Digits;
        Advance();
    }
    // A number runs into nothing that could continue a word or a fraction.
    bool Bad = Digits == 0;
    while (!AtEnd() && (IsLetter(Peek()) || IsDigit(Peek()) || Peek() == '.')) {
        Bad = true;
        Advance();
    }
    const String Lexeme(FText.substr(Start, FIndex - Start));
    if (Bad) Fail(FToken.Pos, "Invalid number '" + Lexeme + "'");
    const std::uint64_t Limit =
        Negative ? std::uint64_t{1} << 63 : static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (Overflow || Magnitude > Limit) Fail(FToken.Pos, "Number out of range '" + Lexeme + "'");
    FToken.Integer = Negative ? static_cast<std::int64_t>(0 - Magnitude) : static_cast<std::int64_t>(Magnitude);
    FToken.Text = Lexeme;
}

void TFormLexer::ReadString()
{
    FToken.Kind = ftString;
    while (!AtEnd() && (Peek() == '\'' || Peek() == '#')) {
        const TFormPos PiecePos = Here();
        if (Peek() == '\'') {
            Advance();
            for (;;) {
                if (AtEnd() || Peek() == '\n' || Peek() == '\r') Fail(PiecePos, "Unterminated string");
                if (Peek() == '\'') {
                    Advance();
                    if (Peek() != '\'' || AtEnd()) break;
                }
                FToken.Text += Peek();
                Advance();
            }
        } else {
            Advance();
            int Base = 10;
            if (Peek() == '$' && !AtEnd()) {
                Base = 16;
                Advance();
            }
            int Code = 0;
            int Digits = 0;
            bool TooBig = false;
            for (;;) {
                const int Digit = Base == 16 ? HexDigit(Peek()) : (IsDigit(Peek()) ? Peek() - '0' : -1);
                if (AtEnd() || Digit < 0) break;
                Code = Code * Base + Digit;
                if (Code > 255) {
                    TooBig = true;
                    Code = 256;
                }
                ++Digits;
                Advance();
            }
            if (Digits == 0) Fail(PiecePos, "Invalid character code");
            if (TooBig) Fail(PiecePos, "Character code out of range (above 255)");
            FToken.Text += static_cast<char>(static_cast<unsigned char>(Code));
        }
    }
}

void TFormLexer::ReadBinary()
{
    FToken.Kind = ftBinary;
    const TFormPos Open = Here();
    Advance();
    int High = -1;
    for (;;) {
        SkipBlanks();
        if (AtEnd()) Fail(Open, "Unterminated binary value");
        const char C = Peek();
        if (C == '}') {
            if (High >= 0) Fail(Open, "Odd number of digits in binary value");
            Advance();
            return;
        }
        const int Digit = HexDigit(C);
        if (Digit < 0) Fail(Here(), "Invalid binary value: " + Describe(C));
        if (High < 0) {
            High = Digit;
        } else {
            FToken.Bytes.push_back(static_cast<std::uint8_t>(High * 16 + Digit));
            High = -1;
        }
        Advance();
    }
}

}  // namespace vantrel::vcl
