#include <vantrel/platform/vcl/streaming/form_parser.h>

#include <vantrel/platform/vcl/streaming/form_lexer.h>

namespace vantrel::vcl {

namespace {

class TFormParser {
public:
    explicit TFormParser(std::string_view Text) : FLexer(Text) {}

    TFormObject ParseRoot()
    {
        TFormObject Root = ParseObject(1);
        ExpectEnd();
        return Root;
    }

    TFormValue ParseSingleValue()
    {
        TFormValue V = ParseValue(0);
        ExpectEnd();
        return V;
    }

private:
    const TFormToken& Tok() const { return FLexer.Current(); }

    [[noreturn]] void Fail(const String& Reason) const { FLexer.Fail(Tok().Pos, Reason); }
    [[noreturn]] void Unexpected(const String& Wanted) const
    {
        if (Tok().Kind == ftEndOfText) Fail("Unexpected end of file; " + Wanted + " expected");
        Fail(Wanted + " expected");
    }

    void ExpectEnd() const
    {
        if (Tok().Kind != ftEndOfText) Fail("End of file expected");
    }

    String ExpectIdent()
    {
        if (Tok().Kind != ftIdent) Unexpected("Identifier");
        String Text = Tok().Text;
        FLexer.Next();
        return Text;
    }

    void ExpectSymbol(char C)
    {
        if (!Tok().IsSymbol(C)) Unexpected(String("'") + C + "'");
        FLexer.Next();
    }

    static bool IsReserved(const TFormToken& T) { return T.IsWord("object") || T.IsWord("end") || T.IsWord("item"); }

    TFormObject ParseObject(int Depth)
    {
        TFormObject Obj;
        Obj.Pos = Tok().Pos;
        if (!Tok().IsWord("object")) Unexpected("'object'");
        if (Depth > kMaxComponentDepth) Fail("Components nested too deeply");
        FLexer.Next();
        Obj.NamePos = Tok().Pos;
        String First = ExpectIdent();
        if (Tok().IsSymbol(':')) {
            FLexer.Next();
            Obj.Name = std::move(First);
            Obj.ClassPos = Tok().Pos;
            Obj.ClassName = ExpectIdent();
        } else {
            Obj.ClassPos = Obj.NamePos;
            Obj.ClassName = std::move(First);
        }
        for (;;) {
            if (Tok().IsWord("end")) {
                FLexer.Next();
                return Obj;
            }
            if (Tok().IsWord("object")) {
                Obj.Children.push_back(ParseObject(Depth + 1));
                continue;
            }
            if (Tok().Kind != ftIdent) Unexpected("'end'");
            if (!Obj.Children.empty()) Fail("Properties come before nested objects");
            Obj.Properties.push_back(ParseProperty(0));
        }
    }

    TFormProperty ParseProperty(int Depth)
    {
        TFormProperty P;
        P.Pos = Tok().Pos;
        P.Name = ExpectIdent();
        while (Tok().IsSymbol('.')) {
            FLexer.Next();
            P.Name += '.';
            P.Name += ExpectIdent();
        }
        ExpectSymbol('=');
        P.Value = ParseValue(Depth);
        return P;
    }

    TFormValue ParseValue(int Depth)
    {
        const TFormPos Pos = Tok().Pos;
        switch (Tok().Kind) {
        case ftInteger: {
            TFormValue V = TFormValue::FromInteger(Tok().Integer, Pos);
            FLexer.Next();
            return V;
        }
        case ftString: {
            String Text = Tok().Text;
            FLexer.Next();
            while (Tok().IsSymbol('+')) {
                FLexer.Next();
                if (Tok().Kind != ftString) Unexpected("String");
                Text += Tok().Text;
                FLexer.Next();
            }
            return TFormValue::FromString(std::move(Text), Pos);
        }
        case ftIdent: {
            if (IsReserved(Tok())) Fail("Value expected");
            TFormValue V = TFormValue::FromIdent(Tok().Text, Pos);
            FLexer.Next();
            return V;
        }
        case ftBinary: {
            TFormValue V = TFormValue::FromBytes(Tok().Bytes, Pos);
            FLexer.Next();
            return V;
        }
        case ftSymbol:
            if (Tok().IsSymbol('[')) return ParseSet(Pos);
            if (Tok().IsSymbol('(')) return ParseList(Pos, Depth + 1);
            if (Tok().IsSymbol('<')) return ParseCollection(Pos, Depth + 1);
            break;
        case ftEndOfText: break;
        }
        Unexpected("Value");
    }

    TFormValue ParseSet(TFormPos Pos)
    {
        FLexer.Next();
        std::vector<TFormIdent> Items;
        if (!Tok().IsSymbol(']')) {
            for (;;) {
                TFormIdent Item;
                Item.Pos = Tok().Pos;
                Item.Text = ExpectIdent();
                Items.push_back(std::move(Item));
                if (Tok().IsSymbol(']')) break;
                ExpectSymbol(',');
            }
        }
        FLexer.Next();
        return TFormValue::FromSet(std::move(Items), Pos);
    }

    TFormValue ParseList(TFormPos Pos, int Depth)
    {
        if (Depth > kMaxValueDepth) Fail("Values nested too deeply");
        FLexer.Next();
        std::vector<TFormValue> Values;
        while (!Tok().IsSymbol(')')) Values.push_back(ParseValue(Depth));
        FLexer.Next();
        return TFormValue::FromList(std::move(Values), Pos);
    }

    TFormValue ParseCollection(TFormPos Pos, int Depth)
    {
        if (Depth > kMaxValueDepth) Fail("Values nested too deeply");
        FLexer.Next();
        std::vector<TFormItem> Items;
        while (!Tok().IsSymbol('>')) {
            if (!Tok().IsWord("item")) Unexpected("'item'");
            TFormItem Item;
            Item.Pos = Tok().Pos;
            FLexer.Next();
            while (!Tok().IsWord("end")) {
                if (Tok().Kind != ftIdent) Unexpected("'end'");
                Item.Properties.push_back(ParseProperty(Depth));
            }
            FLexer.Next();
            Items.push_back(std::move(Item));
        }
        FLexer.Next();
        return TFormValue::FromItems(std::move(Items), Pos);
    }

    TFormLexer FLexer;
};

}  // namespace

TFormObject ParseFormText(std::string_view Text) { return TFormParser(Text).ParseRoot(); }

TFormValue ParseValueText(std::string_view Text) { return TFormParser(Text).ParseSingleValue(); }

}  // namespace vantrel::vcl
