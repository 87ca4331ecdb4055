#include <vantrel/platform/vcl/streaming/form_value.h>

#include <utility>

#include <vantrel/platform/vcl/exceptions.h>

namespace vantrel::vcl {

TFormValue::TFormValue() = default;
TFormValue::TFormValue(const TFormValue&) = default;
TFormValue::TFormValue(TFormValue&&) noexcept = default;
TFormValue& TFormValue::operator=(const TFormValue&) = default;
TFormValue& TFormValue::operator=(TFormValue&&) noexcept = default;
TFormValue::~TFormValue() = default;

TFormValue TFormValue::FromInteger(std::int64_t Value, TFormPos Pos)
{
    TFormValue V;
    V.FKind = fvInteger;
    V.FInteger = Value;
    V.FPos = Pos;
    return V;
}

TFormValue TFormValue::FromString(String Value, TFormPos Pos)
{
    TFormValue V;
    V.FKind = fvString;
    V.FText = std::move(Value);
    V.FPos = Pos;
    return V;
}

TFormValue TFormValue::FromIdent(String Value, TFormPos Pos)
{
    TFormValue V;
    V.FKind = fvIdent;
    V.FText = std::move(Value);
    V.FPos = Pos;
    return V;
}

TFormValue TFormValue::FromBoolean(bool Value, TFormPos Pos) { return FromIdent(Value ? "True" : "False", Pos); }

TFormValue TFormValue::FromSet(std::vector<TFormIdent> Items, TFormPos Pos)
{
    TFormValue V;
    V.FKind = fvSet;
    V.FSet = std::move(Items);
    V.FPos = Pos;
    return V;
}

TFormValue TFormValue::FromBytes(TBytes Bytes, TFormPos Pos)
{
    TFormValue V;
    V.FKind = fvBinary;
    V.FBytes = std::move(Bytes);
    V.FPos = Pos;
    return V;
}

TFormValue TFormValue::FromList(std::vector<TFormValue> Values, TFormPos Pos)
{
    TFormValue V;
    V.FKind = fvList;
    V.FList = std::move(Values);
    V.FPos = Pos;
    return V;
}

TFormValue TFormValue::FromItems(std::vector<TFormItem> Items, TFormPos Pos)
{
    TFormValue V;
    V.FKind = fvCollection;
    V.FItems = std::move(Items);
    V.FPos = Pos;
    return V;
}

std::int64_t TFormValue::AsInteger() const
{
    if (FKind != fvInteger) Expected("Integer");
    return FInteger;
}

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

TFormItem& TFormItem::Add(String Name, TFormValue Value)
{
    Properties.push_back(TFormProperty{std::move(Name), {}, std::move(Value)});
    return *this;
}

const TFormValue* TFormItem::Find(std::string_view Name) const
{
    for (const TFormProperty& P : Properties)
        if (SameText(P.Name, Name)) return &P.Value;
    return nullptr;
}

}  // namespace vantrel::vcl
