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

void AppendBinary(String& Out, const TBytes& Bytes, int At)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    Out += '{';
    for (std::size_t I = 0; I < Bytes.size(); ++I) {
        if (I % kBytesPerLine == 0) {
            Out += '\n';
            Indent(Out, At + kIndentStep);
        }
        Out += kHex[Bytes[I] >> 4];
        Out += kHex[Bytes[I] & 0x0F];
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
        bool First = true;
        for (const TFormIdent& Item : V.AsSet()) {
            if (!First) Out += ", ";
            First = false;
            Out += Item.Text;
        }
        Out += ']';
        return;
    }
    case fvBinary: AppendBinary(Out, V.AsBytes(), At); return;
    case fvList:
        Out += '(';
        for (const TFormValue& Item : V.AsList()) {
            Out += '\n';
            Indent(Out, At + kIndentStep);
            AppendValue(Out, Item, At + kIndentStep);
        }
        Out += ')';
        return;
    case fvCollection: {
        Out += '<';
        const auto& Items = V.AsItems();
        for (std::size_t I = 0; I < Items.size(); ++I) {
            Out += '\n';
            Indent(Out, At + kIndentStep);
            Out += "item\n";
            for (const TFormProperty& P : Items[I].Properties) AppendProperty(Out, P, At + 2 * kIndentStep);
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
    for (const TFormProperty& P : Obj.Properties) AppendProperty(Out, P, At + kIndentStep);
    for (const TFormObject& Child : Obj.Children) AppendObject(Out, Child, At + kIndentStep);
    Indent(Out, At);
    Out += "end\n";
}

bool IsLiteral(unsigned char C) { return C >= 32 && C <= 126 && C != '\''; }

}  // namespace

String QuoteFormString(std::string_view S)
{
    if (S.empty()) return "''";
    String Out;
    bool Quoted = false;
    for (char Ch : S) {
        const auto C = static_cast<unsigned char>(Ch);
        if (IsLiteral(C) || C == '\'') {
            if (!Quoted) Out += '\'';
            Quoted = true;
            if (C == '\'') Out += '\'';
            Out += Ch;
        } else {
            if (Quoted) Out += '\'';
            Quoted = false;
            Out += '#';
            Out += IntToStr(C);
        }
    }
    if (Quoted) Out += '\'';
    return Out;
}

String FormatValueText(const TFormValue& Value, int At)
{
    String Out;
    AppendValue(Out, Value, At);
    return Out;
}

String FormatFormText(const TFormObject& Root)
{
    String Out;
    AppendObject(Out, Root, 0);
    return Out;
}

}  // namespace vantrel::vcl
