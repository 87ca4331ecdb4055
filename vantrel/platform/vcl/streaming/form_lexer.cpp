#include <vantrel/platform/vcl/streaming/form_lexer.h>

#include <cstdio>
#include <limits>
#include <string>

#include <vantrel/platform/text/utf8.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/streaming/form_printer.h>

namespace vantrel::vcl {

namespace {

bool IsLetter(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_'; }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsBlank(char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\n' || C == '\f' || C == '\v'; }

// The digit's value, or -1 for any other character. The '\0' that Peek gives at the end of the
// text is therefore no digit either.
int HexDigit(char C)
{
    if (C >= '0' && C <= '9') return C - '0';
    if (C >= 'A' && C <= 'F') return C - 'A' + 10;
    if (C >= 'a' && C <= 'f') return C - 'a' + 10;
    return -1;
}

// The character that starts at Pos, as a form file would write it: 'x', #N or #{HH}.
String Describe(std::string_view Text, std::size_t Pos)
{
    return QuoteFormString(Text.substr(Pos, text::DecodeAt(Text, Pos).Length));
}

// $D800: a code point as the form's hexadecimal notation writes it.
String HexCode(char32_t Code)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "$%04X", static_cast<unsigned>(Code));
    return digits;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;

constexpr std::string_view kSymbols = "=:[],<>().+";

}  // namespace

TFormLexer::TFormLexer(std::string_view Text, std::size_t MaxBinaryBytes) : FText(Text), FMaxBinaryBytes(MaxBinaryBytes)
{
    // A byte-order mark that an editor put in front of the text is no part of it.
    if (FText.starts_with(kByteOrderMark)) FIndex = kByteOrderMark.size();
    if (!AtEnd()) FCharEnd = FIndex + text::DecodeAt(FText, FIndex).Length;
    Next();
}

void TFormLexer::Fail(TFormPos Pos, const String& Reason) const { throw EParserError(Pos.Line, Pos.Column, Reason); }

// Moves one byte on; the column counts characters, so it moves only when a character ends.
void TFormLexer::Advance()
{
    const bool newline = FText[FIndex] == '\n';
    ++FIndex;
    if (FIndex < FCharEnd) return;
    if (newline) {
        ++FLine;
        FColumn = 1;
    } else {
        ++FColumn;
    }
    FCharEnd = AtEnd() ? FIndex : FIndex + text::DecodeAt(FText, FIndex).Length;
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
    const char c = Peek();
    if (IsLetter(c))
        ReadIdent();
    else if (IsDigit(c) || c == '$' || c == '-')
        ReadNumber();
    else if (c == '\'' || c == '#')
        ReadString();
    else if (c == '{')
        ReadBinary();
    else if (kSymbols.find(c) != std::string_view::npos) {
        FToken.Kind = ftSymbol;
        FToken.Text = String(1, c);
        Advance();
    } else {
        Fail(FToken.Pos, "Invalid character " + Describe(FText, FIndex));
    }
}

void TFormLexer::ReadIdent()
{
    FToken.Kind = ftIdent;
    const std::size_t start = FIndex;
    while (!AtEnd() && (IsLetter(Peek()) || IsDigit(Peek()))) Advance();
    FToken.Text = String(FText.substr(start, FIndex - start));
}

void TFormLexer::ReadNumber()
{
    FToken.Kind = ftInteger;
    const std::size_t start = FIndex;
    bool negative = false;
    if (Peek() == '-') {
        negative = true;
        Advance();
    }
    int base = 10;
    if (Peek() == '$') {
        base = 16;
        Advance();
    }
    std::uint64_t magnitude = 0;
    bool overflow = false;
    int digits = 0;
    for (;;) {
        const int digit = base == 16 ? HexDigit(Peek()) : (IsDigit(Peek()) ? Peek() - '0' : -1);
        if (AtEnd() || digit < 0) break;
        // Tests before multiplying, so magnitude never wraps. In base 10, 1844674407370955161 may
        // still take the digit 5, which gives the largest 64-bit value, but not 6. Scanning goes
        // on after an overflow so that the message shows the whole number.
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - static_cast<std::uint64_t>(digit)) /
                            static_cast<std::uint64_t>(base))
            overflow = true;
        else
            magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        ++digits;
        Advance();
    }
    // A number runs into nothing that could continue a word or a fraction.
    bool bad = digits == 0;
    // Takes in the rest of the word, so 12abc or 1.5 is reported as one invalid number and not
    // split into several tokens.
    while (!AtEnd() && (IsLetter(Peek()) || IsDigit(Peek()) || Peek() == '.')) {
        bad = true;
        Advance();
    }
    const String lexeme(FText.substr(start, FIndex - start));
    if (bad) Fail(FToken.Pos, "Invalid number '" + lexeme + "'");
    // Negative numbers reach one further, to 2^63. The limit holds for hex as well:
    // $FFFFFFFFFFFFFFFF is out of range, not -1.
    const std::uint64_t limit =
        negative ? std::uint64_t{1} << 63 : static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (overflow || magnitude > limit) Fail(FToken.Pos, "Number out of range '" + lexeme + "'");
    // Negated while unsigned, because 2^63 has no positive signed counterpart; 0 - 2^63 wraps to
    // the same bits, the smallest int64.
    FToken.Integer = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    FToken.Text = lexeme;
}

void TFormLexer::ReadString()
{
    FToken.Kind = ftString;
    while (!AtEnd() && (Peek() == '\'' || Peek() == '#')) {
        const TFormPos piecePos = Here();
        if (Peek() == '\'') {
            Advance();
            for (;;) {
                if (AtEnd() || Peek() == '\n' || Peek() == '\r') Fail(piecePos, "Unterminated string");
                if (Peek() == '\'') {
                    Advance();
                    if (Peek() != '\'' || AtEnd()) break;
                }
                FToken.Text += Peek();
                Advance();
            }
        } else {
            Advance();
            if (Peek() == '{' && !AtEnd())
                ReadRawBytes(piecePos);
            else
                ReadCharCode(piecePos);
        }
    }
}

// #N or #$H: a code point, added as its UTF-8.
void TFormLexer::ReadCharCode(TFormPos PiecePos)
{
    int base = 10;
    if (Peek() == '$' && !AtEnd()) {
        base = 16;
        Advance();
    }
    char32_t code = 0;
    int digits = 0;
    bool tooBig = false;
    for (;;) {
        const int digit = base == 16 ? HexDigit(Peek()) : (IsDigit(Peek()) ? Peek() - '0' : -1);
        if (AtEnd() || digit < 0) break;
        // Past the last code point the value stops growing, so no count of digits overflows.
        if (!tooBig) code = code * static_cast<char32_t>(base) + static_cast<char32_t>(digit);
        if (code > text::MaxCodePoint) tooBig = true;
        ++digits;
        Advance();
    }
    if (digits == 0) Fail(PiecePos, "Invalid character code");
    if (tooBig) Fail(PiecePos, "Character code out of range (above $10FFFF)");
    if (code >= kFirstSurrogate && code <= kLastSurrogate)
        Fail(PiecePos, "Character code " + HexCode(code) + " is a surrogate, not a character");
    text::AppendUtf8(FToken.Text, code);
}

// #{HH...}: bytes as they are, for text that is not UTF-8.
void TFormLexer::ReadRawBytes(TFormPos PiecePos)
{
    Advance();
    std::size_t digits = 0;
    int high = 0;
    for (;;) {
        if (AtEnd() || Peek() == '\n' || Peek() == '\r') Fail(PiecePos, "Unterminated byte code");
        if (Peek() == '}') break;
        const int digit = HexDigit(Peek());
        if (digit < 0) Fail(Here(), "Invalid byte code: " + Describe(FText, FIndex));
        if (digits % 2 == 0)
            high = digit;
        else
            FToken.Text += static_cast<char>(static_cast<unsigned char>(high * 16 + digit));
        ++digits;
        Advance();
    }
    if (digits == 0) Fail(PiecePos, "Empty byte code");
    if (digits % 2 != 0) Fail(PiecePos, "Odd number of digits in byte code");
    Advance();
}

void TFormLexer::ReadBinary()
{
    FToken.Kind = ftBinary;
    const TFormPos open = Here();
    Advance();
    int high = -1;
    for (;;) {
        SkipBlanks();
        if (AtEnd()) Fail(open, "Unterminated binary value");
        const char c = Peek();
        if (c == '}') {
            if (high >= 0) Fail(open, "Odd number of digits in binary value");
            Advance();
            return;
        }
        const int digit = HexDigit(c);
        if (digit < 0) Fail(Here(), "Invalid binary value: " + Describe(FText, FIndex));
        if (high < 0) {
            high = digit;
        } else {
            if (FToken.Bytes.size() == FMaxBinaryBytes)
                Fail(open, "A binary value holds at most " + std::to_string(FMaxBinaryBytes) + " bytes");
            FToken.Bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
            high = -1;
        }
        Advance();
    }
}

}  // namespace vantrel::vcl
