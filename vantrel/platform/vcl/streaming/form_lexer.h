#pragma once
// Splits form-file text into tokens, each with its line and column (columns count UTF-8
// characters; a byte that is not UTF-8 counts as one). Adjacent string pieces
// ('abc'#13#10'def') come out as one string token: a quoted piece keeps its bytes as they are,
// #N or #$H adds code point N as UTF-8 and #{C3FF} adds the bytes C3 FF as they are. A brace
// block { 0A1B ... } is one binary token. Faults raise EParserError at the place they start.

#include <cstdint>
#include <string_view>

#include <vantrel/platform/vcl/streaming/form_limits.h>
#include <vantrel/platform/vcl/streaming/form_value.h>
#include <vantrel/platform/vcl/text_utils.h>

namespace vantrel::vcl {

enum TFormTokenKind { ftEndOfText, ftIdent, ftInteger, ftString, ftBinary, ftSymbol };

struct TFormToken {
    TFormTokenKind Kind = ftEndOfText;
    TFormPos Pos;
    String Text;  // identifier, decoded string, or the symbol character
    std::int64_t Integer = 0;
    TBytes Bytes;

    bool IsSymbol(char C) const { return Kind == ftSymbol && Text.size() == 1 && Text[0] == C; }
    // An identifier equal to Word, ignoring case.
    bool IsWord(std::string_view Word) const { return Kind == ftIdent && SameText(Text, Word); }
};

class TFormLexer {
public:
    // Binary values longer than MaxBinaryBytes are refused.
    explicit TFormLexer(std::string_view Text, std::size_t MaxBinaryBytes = kMaxFormBinaryBytes);

    const TFormToken& Current() const { return FToken; }
    void Next();

    [[noreturn]] void Fail(TFormPos Pos, const String& Reason) const;

private:
    bool AtEnd() const { return FIndex >= FText.size(); }
    char Peek(std::size_t Ahead = 0) const { return FIndex + Ahead < FText.size() ? FText[FIndex + Ahead] : '\0'; }
    void Advance();
    TFormPos Here() const { return TFormPos{FLine, FColumn}; }

    void SkipBlanks();
    void ReadIdent();
    void ReadNumber();
    void ReadString();
    void ReadCharCode(TFormPos PiecePos);
    void ReadRawBytes(TFormPos PiecePos);
    void ReadBinary();

    std::string_view FText;
    std::size_t FMaxBinaryBytes;
    std::size_t FIndex = 0;
    std::size_t FCharEnd = 0;  // where the character at FIndex ends
    int FLine = 1;
    int FColumn = 1;
    TFormToken FToken;
};

}  // namespace vantrel::vcl
