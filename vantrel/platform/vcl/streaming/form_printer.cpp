#include <vantrel/platform/vcl/streaming/form_printer.h>

#include <vantrel/platform/text/utf8.h>

namespace vantrel::vcl {

namespace {

constexpr int kIndentStep = 2;
constexpr std::size_t kBytesPerLine = 32;

void Indent(String& Out, int Spaces) { Out.append(static_cast<std::size_t>(Spaces), ' '); }

// One byte as two hexadecimal digits, as binary values and byte codes write it.
void AppendHexByte(String& Out, unsigned char Byte)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    Out += kHex[Byte >> 4];
    Out += kHex[Byte & 0x0F];
}

void AppendValue(String& Out, const TFormValue& V, int At);

void AppendProperty(String& Out, const TFormProperty& P, int At)
{
    Indent(Out, At);
    Out += P.Name;
    Out += " = ";
    AppendValue(Out, P.Value, At);
    Out += '\n';
}

void AppendBinary(String& Out, const TBytes& Bytes, int At)
{
    Out += '{';
    for (std::size_t i = 0; i < Bytes.size(); ++i) {
        if (i % kBytesPerLine == 0) {
            Out += '\n';
            Indent(Out, At + kIndentStep);
        }
        AppendHexByte(Out, Bytes[i]);
    }
    Out += '}';
}

void AppendValue(String& Out, const TFormValue& V, int At)
{
    switch (V.Kind()) {
    case fvInteger: Out += IntToStr(V.AsInteger()); return;
    case fvString: Out += QuoteFormString(V.AsString()); return;
    case fvIdent: Out += V.AsIdent(); return;
    case fvSet: {
        Out += '[';
        bool first = true;
        for (const TFormIdent& item : V.AsSet()) {
            if (!first) Out += ", ";
            first = false;
            Out += item.Text;
        }
        Out += ']';
        return;
    }
    case fvBinary: AppendBinary(Out, V.AsBytes(), At); return;
    case fvList:
        Out += '(';
        for (const TFormValue& item : V.AsList()) {
            Out += '\n';
            Indent(Out, At + kIndentStep);
            AppendValue(Out, item, At + kIndentStep);
        }
        Out += ')';
        return;
    case fvCollection: {
        Out += '<';
        const auto& items = V.AsItems();
        for (std::size_t i = 0; i < items.size(); ++i) {
            Out += '\n';
            Indent(Out, At + kIndentStep);
            Out += "item\n";
            // For a property at column 2, "item" and "end" stand at column 4 and the item's own
            // properties at column 6.
            for (const TFormProperty& p : items[i].Properties) AppendProperty(Out, p, At + 2 * kIndentStep);
            Indent(Out, At + kIndentStep);
            Out += "end";
        }
        Out += '>';
        return;
    }
    }
}

void AppendObject(String& Out, const TFormObject& Obj, int At)
{
    Indent(Out, At);
    Out += "object ";
    if (!Obj.Name.empty()) {
        Out += Obj.Name;
        Out += ": ";
    }
    Out += Obj.ClassName;
    Out += '\n';
    for (const TFormProperty& p : Obj.Properties) AppendProperty(Out, p, At + kIndentStep);
    for (const TFormObject& child : Obj.Children) AppendObject(Out, child, At + kIndentStep);
    Indent(Out, At);
    Out += "end\n";
}

// Builds a string from quoted runs, #N codes and #{HH} byte runs, opening and closing each
// run as the kind of piece changes.
class TQuotedBuilder {
public:
    void Literal(std::string_view Bytes)
    {
        Enter(kQuoted);
        for (char c : Bytes) {
            if (c == '\'') FOut += '\'';
            FOut += c;
        }
    }
    void Code(char32_t C)
    {
        Enter(kNone);
        FOut += '#';
        FOut += IntToStr(static_cast<std::int64_t>(C));
    }
    void RawByte(unsigned char B)
    {
        Enter(kRaw);
        AppendHexByte(FOut, B);
    }
    String Finish()
    {
        Enter(kNone);
        return std::move(FOut);
    }

private:
    enum TPiece { kNone, kQuoted, kRaw };
    void Enter(TPiece Piece)
    {
        if (Piece == FPiece) return;
        if (FPiece == kQuoted) FOut += '\'';
        if (FPiece == kRaw) FOut += '}';
        if (Piece == kQuoted) FOut += '\'';
        if (Piece == kRaw) FOut += "#{";
        FPiece = Piece;
    }
    String FOut;
    TPiece FPiece = kNone;
};

}  // namespace

String QuoteFormString(std::string_view S)
{
    if (S.empty()) return "''";
    TQuotedBuilder out;
    text::ForEachChar(S, [&](const text::TDecoded& D, std::size_t Pos) {
        if (!D.Valid)
            out.RawByte(static_cast<unsigned char>(S[Pos]));
        else if (text::IsControlChar(D.Char))
            out.Code(D.Char);
        else
            out.Literal(S.substr(Pos, D.Length));
    });
    return out.Finish();
}

String FormatValueText(const TFormValue& Value, int At)
{
    String out;
    AppendValue(out, Value, At);
    return out;
}

String FormatFormText(const TFormObject& Root)
{
    String out;
    AppendObject(out, Root, 0);
    return out;
}

}  // namespace vantrel::vcl
