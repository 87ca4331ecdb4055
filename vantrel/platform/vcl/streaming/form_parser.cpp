#include <vantrel/platform/vcl/streaming/form_parser.h>

#include <cstddef>
#include <string>

#include <vantrel/platform/vcl/streaming/form_lexer.h>

namespace vantrel::vcl {

namespace {

class TFormParser {
public:
    TFormParser(std::string_view Text, const TFormLimits& Limits) : FLexer(Text, Limits.BinaryBytes), FLimits(Limits) {}

    TFormObject ParseRoot()
    {
        TFormObject root = ParseObject(1);
        ExpectEnd();
        return root;
    }

    TFormValue ParseSingleValue()
    {
        TFormValue v = ParseValue(0);
        ExpectEnd();
        return v;
    }

private:
    // Refers to the lexer's own token, which Next overwrites; whatever is needed later must be
    // copied first.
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
        String text = Tok().Text;
        FLexer.Next();
        return text;
    }

    void ExpectSymbol(char C)
    {
        if (!Tok().IsSymbol(C)) Unexpected(String("'") + C + "'");
        FLexer.Next();
    }

    // Checked where a value is expected, so that in "Width =" followed by end, the end is not
    // taken as an identifier value.
    static bool IsReserved(const TFormToken& T) { return T.IsWord("object") || T.IsWord("end") || T.IsWord("item"); }

    TFormObject ParseObject(int Depth)
    {
        TFormObject obj;
        obj.Pos = Tok().Pos;
        if (!Tok().IsWord("object")) Unexpected("'object'");
        if (Depth > kMaxComponentDepth) Fail("Components nested too deeply");
        if (++FObjects > FLimits.Objects)
            Fail("A form file holds at most " + std::to_string(FLimits.Objects) + " objects");
        FLexer.Next();
        obj.NamePos = Tok().Pos;
        String first = ExpectIdent();
        if (Tok().IsSymbol(':')) {
            FLexer.Next();
            obj.Name = std::move(first);
            obj.ClassPos = Tok().Pos;
            obj.ClassName = ExpectIdent();
        } else {
            obj.ClassPos = obj.NamePos;
            obj.ClassName = std::move(first);
        }
        for (;;) {
            if (Tok().IsWord("end")) {
                FLexer.Next();
                return obj;
            }
            if (Tok().IsWord("object")) {
                obj.Children.push_back(ParseObject(Depth + 1));
                continue;
            }
            if (Tok().Kind != ftIdent) Unexpected("'end'");
            if (!obj.Children.empty()) Fail("Properties come before nested objects");
            obj.Properties.push_back(ParseProperty(0));
        }
    }

    TFormProperty ParseProperty(int Depth)
    {
        TFormProperty p;
        p.Pos = Tok().Pos;
        p.Name = ExpectIdent();
        // The parts are joined into one dotted name. Blanks around the dots vanish, since the
        // lexer has dropped them.
        while (Tok().IsSymbol('.')) {
            FLexer.Next();
            p.Name += '.';
            p.Name += ExpectIdent();
        }
        ExpectSymbol('=');
        p.Value = ParseValue(Depth);
        return p;
    }

    TFormValue ParseValue(int Depth)
    {
        const TFormPos pos = Tok().Pos;
        switch (Tok().Kind) {
        case ftInteger: {
            TFormValue v = TFormValue::FromInteger(Tok().Integer, pos);
            FLexer.Next();
            return v;
        }
        case ftString: {
            String text = Tok().Text;
            FLexer.Next();
            // Pieces joined by + become one value at the position of the first. Without the +, a
            // second string is a token of its own, which inside a list makes a second entry.
            while (Tok().IsSymbol('+')) {
                FLexer.Next();
                if (Tok().Kind != ftString) Unexpected("String");
                text += Tok().Text;
                FLexer.Next();
            }
            return TFormValue::FromString(std::move(text), pos);
        }
        case ftIdent: {
            if (IsReserved(Tok())) Fail("Value expected");
            TFormValue v = TFormValue::FromIdent(Tok().Text, pos);
            FLexer.Next();
            return v;
        }
        case ftBinary: {
            TFormValue v = TFormValue::FromBytes(Tok().Bytes, pos);
            FLexer.Next();
            return v;
        }
        case ftSymbol:
            if (Tok().IsSymbol('[')) return ParseSet(pos);
            // Only lists and collections add to the depth, as only they can hold further values; a
            // set holds plain identifiers.
            if (Tok().IsSymbol('(')) return ParseList(pos, Depth + 1);
            if (Tok().IsSymbol('<')) return ParseCollection(pos, Depth + 1);
            break;
        case ftEndOfText: break;
        }
        // Unexpected never returns, so no value is needed after it.
        Unexpected("Value");
    }

    TFormValue ParseSet(TFormPos Pos)
    {
        FLexer.Next();
        std::vector<TFormIdent> items;
        if (!Tok().IsSymbol(']')) {
            for (;;) {
                if (items.size() == FLimits.SetNames)
                    Fail("A set holds at most " + std::to_string(FLimits.SetNames) + " names");
                TFormIdent item;
                item.Pos = Tok().Pos;
                item.Text = ExpectIdent();
                items.push_back(std::move(item));
                if (Tok().IsSymbol(']')) break;
                ExpectSymbol(',');
            }
        }
        FLexer.Next();
        return TFormValue::FromSet(std::move(items), Pos);
    }

    TFormValue ParseList(TFormPos Pos, int Depth)
    {
        if (Depth > kMaxValueDepth) Fail("Values nested too deeply");
        FLexer.Next();
        std::vector<TFormValue> values;
        while (!Tok().IsSymbol(')')) {
            if (values.size() == FLimits.ListValues)
                Fail("A list holds at most " + std::to_string(FLimits.ListValues) + " values");
            values.push_back(ParseValue(Depth));
        }
        FLexer.Next();
        return TFormValue::FromList(std::move(values), Pos);
    }

    TFormValue ParseCollection(TFormPos Pos, int Depth)
    {
        if (Depth > kMaxValueDepth) Fail("Values nested too deeply");
        FLexer.Next();
        std::vector<TFormItem> items;
        while (!Tok().IsSymbol('>')) {
            if (!Tok().IsWord("item")) Unexpected("'item'");
            if (items.size() == FLimits.CollectionItems)
                Fail("A collection holds at most " + std::to_string(FLimits.CollectionItems) + " items");
            TFormItem item;
            item.Pos = Tok().Pos;
            FLexer.Next();
            while (!Tok().IsWord("end")) {
                if (Tok().Kind != ftIdent) Unexpected("'end'");
                item.Properties.push_back(ParseProperty(Depth));
            }
            FLexer.Next();
            items.push_back(std::move(item));
        }
        FLexer.Next();
        return TFormValue::FromItems(std::move(items), Pos);
    }

    TFormLexer FLexer;
    TFormLimits FLimits;
    std::size_t FObjects = 0;
};

}  // namespace

TFormObject ParseFormText(std::string_view Text, const TFormLimits& Limits)
{
    return TFormParser(Text, Limits).ParseRoot();
}

TFormValue ParseValueText(std::string_view Text) { return TFormParser(Text, TFormLimits{}).ParseSingleValue(); }

}  // namespace vantrel::vcl
