/*
 * Turns a tree of form objects into form-file text by appending to one string that is passed down
 * through the calls. An object block writes its properties first and its child blocks after them,
 * and a value picks its notation by its kind. The At argument is the indentation of the line a
 * value or block belongs to, and nested parts derive their own from it. QuoteFormString also works
 * alone, on one string.
 */
#include <vantrel/platform/vcl/streaming/form_printer.h>

namespace vantrel::vcl {

namespace {

constexpr int kIndentStep = 2;
constexpr std::size_t kBytesPerLine = 32;

void Indent(String& Out, int Spaces) { Out.append(static_cast<std::size_t>(Spaces), ' '); }

void AppendValue(String& Out, const TFormValue& V, int At);

void AppendProperty(String& Out, const TFormProperty& P, int At)
{
    Indent(Out, At);
    Out += P.Name;
    Out += " = ";
    AppendValue(Out, P.Value, At);
    Out += '\n';
}

// A byte gives two hex digits, high half first. A line break comes before bytes 0, 32, 64 and so
// on, so 33 bytes fill one line and put a single byte on the next. Empty data gives {} on the same
// line.
void AppendBinary(String& Out, const TBytes& Bytes, int At)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    Out += '{';
    for (std::size_t i = 0; i < Bytes.size(); ++i) {
        if (i % kBytesPerLine == 0) {
            Out += '\n';
            Indent(Out, At + kIndentStep);
        }
        Out += kHex[Bytes[i] >> 4];
        Out += kHex[Bytes[i] & 0x0F];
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

bool IsLiteral(unsigned char C) { return C >= 32 && C <= 126 && C != '\''; }

}  // namespace

String QuoteFormString(std::string_view S)
{
    // Without this an empty string would produce no text at all, and the property would have no
    // value after its equals sign.
    if (S.empty()) return "''";
    String out;
    // Tells whether a quoted piece is open in the output. The bytes of it's, 13, x come out as
    // 'it''s'#13'x': the piece closes before the number and reopens after it.
    bool quoted = false;
    for (char ch : S) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsLiteral(c) || c == '\'') {
            if (!quoted) out += '\'';
            quoted = true;
            if (c == '\'') out += '\'';
            out += ch;
        } else {
            if (quoted) out += '\'';
            quoted = false;
            out += '#';
            out += IntToStr(c);
        }
    }
    if (quoted) out += '\'';
    return out;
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
