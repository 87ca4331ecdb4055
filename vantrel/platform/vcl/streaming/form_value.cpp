#include <vantrel/platform/vcl/streaming/form_value.h>

#include <utility>

#include <vantrel/platform/vcl/exceptions.h>

namespace vantrel::vcl {

// The special members are defined here because TFormItem is still incomplete where the class
// declares a vector of it. A default value is the integer 0 at position 0:0.
TFormValue::TFormValue() = default;
TFormValue::TFormValue(const TFormValue&) = default;
TFormValue::TFormValue(TFormValue&&) noexcept = default;
TFormValue& TFormValue::operator=(const TFormValue&) = default;
TFormValue& TFormValue::operator=(TFormValue&&) noexcept = default;
TFormValue::~TFormValue() = default;

TFormValue TFormValue::FromInteger(std::int64_t Value, TFormPos Pos)
{
    TFormValue v;
    v.FKind = fvInteger;
    v.FInteger = Value;
    v.FPos = Pos;
    return v;
}

TFormValue TFormValue::FromString(String Value, TFormPos Pos)
{
    TFormValue v;
    v.FKind = fvString;
    v.FText = std::move(Value);
    v.FPos = Pos;
    return v;
}

TFormValue TFormValue::FromIdent(String Value, TFormPos Pos)
{
    TFormValue v;
    v.FKind = fvIdent;
    v.FText = std::move(Value);
    v.FPos = Pos;
    return v;
}

// Booleans have no kind of their own: they are identifiers, and AsIdent gives "True" or "False"
// for them.
TFormValue TFormValue::FromBoolean(bool Value, TFormPos Pos) { return FromIdent(Value ? "True" : "False", Pos); }

TFormValue TFormValue::FromSet(std::vector<TFormIdent> Items, TFormPos Pos)
{
    TFormValue v;
    v.FKind = fvSet;
    v.FSet = std::move(Items);
    v.FPos = Pos;
    return v;
}

TFormValue TFormValue::FromBytes(TBytes Bytes, TFormPos Pos)
{
    TFormValue v;
    v.FKind = fvBinary;
    v.FBytes = std::move(Bytes);
    v.FPos = Pos;
    return v;
}

TFormValue TFormValue::FromList(std::vector<TFormValue> Values, TFormPos Pos)
{
    TFormValue v;
    v.FKind = fvList;
    v.FList = std::move(Values);
    v.FPos = Pos;
    return v;
}

TFormValue TFormValue::FromItems(std::vector<TFormItem> Items, TFormPos Pos)
{
    TFormValue v;
    v.FKind = fvCollection;
    v.FItems = std::move(Items);
    v.FPos = Pos;
    return v;
}

std::int64_t TFormValue::AsInteger() const
{
    if (FKind != fvInteger) Expected("Integer");
    return FInteger;
}

// The reference points into this value and is good only while the value lives and is not assigned
// to. The same holds for the other accessors that return references.
const String& TFormValue::AsString() const
{
    if (FKind != fvString) Expected("String");
    return FText;
}

const String& TFormValue::AsIdent() const
{
    if (FKind != fvIdent) Expected("Identifier");
    return FText;
}

// Case does not matter, so TRUE is accepted. Any other identifier, and any other kind, is an
// error; the integer 1 is not taken as True.
bool TFormValue::AsBoolean() const
{
    if (FKind == fvIdent) {
        if (SameText(FText, "True")) return true;
        if (SameText(FText, "False")) return false;
    }
    Expected("True or False");
}

const std::vector<TFormIdent>& TFormValue::AsSet() const
{
    if (FKind != fvSet) Expected("Set");
    return FSet;
}

const TBytes& TFormValue::AsBytes() const
{
    if (FKind != fvBinary) Expected("Binary value");
    return FBytes;
}

const std::vector<TFormValue>& TFormValue::AsList() const
{
    if (FKind != fvList) Expected("List");
    return FList;
}

const std::vector<TFormItem>& TFormValue::AsItems() const
{
    if (FKind != fvCollection) Expected("Collection");
    return FItems;
}

void TFormValue::Fail(const String& Reason) const { throw EParserError(FPos.Line, FPos.Column, Reason); }

void TFormValue::Expected(const String& What) const { Fail(What + " expected, found " + KindName(FKind)); }

const char* TFormValue::KindName(TFormValueKind Kind)
{
    switch (Kind) {
    case fvInteger: return "integer";
    case fvString: return "string";
    case fvIdent: return "identifier";
    case fvSet: return "set";
    case fvBinary: return "binary value";
    case fvList: return "list";
    case fvCollection: return "collection";
    }
    return "value";
}

// Appends without looking for an earlier property of that name; Find would still return the
// earlier one. The property gets position 0:0, the value keeps its own. Returning the item lets
// calls be chained.
TFormItem& TFormItem::Add(String Name, TFormValue Value)
{
    Properties.push_back(TFormProperty{std::move(Name), {}, std::move(Value)});
    return *this;
}

// The pointer leads into Properties, so a later Add may leave it dangling.
const TFormValue* TFormItem::Find(std::string_view Name) const
{
    for (const TFormProperty& p : Properties)
        if (SameText(p.Name, Name)) return &p.Value;
    return nullptr;
}

bool NestsDeeperThan(const TFormValue& Value, int Limit)
{
    if (Value.Kind() != fvList && Value.Kind() != fvCollection) return false;
    if (Limit <= 0) return true;
    if (Value.Kind() == fvList) {
        for (const TFormValue& inner : Value.AsList())
            if (NestsDeeperThan(inner, Limit - 1)) return true;
        return false;
    }
    for (const TFormItem& item : Value.AsItems())
        for (const TFormProperty& p : item.Properties)
            if (NestsDeeperThan(p.Value, Limit - 1)) return true;
    return false;
}

}  // namespace vantrel::vcl
