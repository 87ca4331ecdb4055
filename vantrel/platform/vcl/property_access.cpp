#include <vantrel/platform/vcl/property_access.h>

#include <cstdint>
#include <limits>

#include <vantrel/platform/vcl/colors.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/streaming/form_parser.h>
#include <vantrel/platform/vcl/streaming/form_printer.h>

namespace vantrel::vcl {

namespace {

const TPropInfo* FindOwnProperty(TPersistent& Instance, std::string_view Name)
{
    return Instance.ClassType()->FindProperty(Name);
}

String RangeText(const TPropInfo& Prop) { return IntToStr(Prop.MinValue) + ".." + IntToStr(Prop.MaxValue); }

std::int64_t ReadColor(const TFormValue& Value)
{
    if (Value.Kind() == fvIdent) {
        if (auto Color = IdentToColor(Value.AsIdent())) return *Color;
        Value.Fail("'" + Value.AsIdent() + "' is not a colour name");
    }
    const std::int64_t N = Value.AsInteger();
    // System colours are often written as unsigned hex ($80000005): take the bit pattern.
    if (N < std::numeric_limits<std::int32_t>::min() ||
        N > static_cast<std::int64_t>(std::numeric_limits<std::uint32_t>::max()))
        Value.Fail("Colour value out of range");
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(N));
}

std::int64_t ReadSet(const TFormValue& Value, const TEnumInfo& Enum)
{
    std::uint64_t Bits = 0;
    for (const TFormIdent& Item : Value.AsSet()) {
        const int Ordinal = Enum.IndexOf(Item.Text);
        if (Ordinal < 0 || Ordinal >= 64)
            throw EParserError(Item.Pos.Line, Item.Pos.Column, "'" + Item.Text + "' is not a value of " + Enum.Name);
        Bits |= std::uint64_t{1} << Ordinal;
    }
    return static_cast<std::int64_t>(Bits);
}

void AssignEvent(TPersistent& Instance, const TPropInfo& Prop, const TFormValue& Value, const TNameScope& Scope)
{
    const String& Name = Value.AsIdent();
    for (TComponent* C : Scope.Lookup) {
        const TMethodInfo* Method = C->ClassType()->FindMethod(Name);
        if (Method == nullptr) continue;
        if (*Method->Signature != *Prop.EventSignature)
            Value.Fail("Method " + Name + " does not match the type of " + Prop.Name);
        Prop.SetEvent(Instance, Method, C);
        return;
    }
    const String Where = Scope.Lookup.empty() ? String("this scope") : Scope.Lookup.back()->ClassName();
    Value.Fail("Method " + Name + " not found in " + Where);
}

void AssignValue(TPersistent& Instance, const TPropInfo& Prop, const TFormValue& Value, const TNameScope& Scope)
{
    switch (Prop.Kind) {
    case pkInteger: {
        const std::int64_t N = Value.AsInteger();
        if (N < Prop.MinValue || N > Prop.MaxValue)
            Value.Fail("Value " + IntToStr(N) + " out of range (" + RangeText(Prop) + ")");
        Prop.SetOrd(Instance, N);
        return;
    }
    case pkBoolean: Prop.SetOrd(Instance, Value.AsBoolean() ? 1 : 0); return;
    case pkString: Prop.SetStr(Instance, Value.AsString()); return;
    case pkEnumeration: {
        const int Ordinal = Prop.Enum->IndexOf(Value.AsIdent());
        if (Ordinal < 0) Value.Fail("'" + Value.AsIdent() + "' is not a value of " + Prop.Enum->Name);
        Prop.SetOrd(Instance, Ordinal);
        return;
    }
    case pkSet: Prop.SetOrd(Instance, ReadSet(Value, *Prop.Enum)); return;
    case pkColor: Prop.SetOrd(Instance, ReadColor(Value)); return;
    case pkEvent: AssignEvent(Instance, Prop, Value, Scope); return;
    case pkComponent: {
        const String& Name = Value.AsIdent();
        TComponent* Target = FindScopedComponent(Scope, Name);
        if (Target == nullptr) Value.Fail("Component " + Name + " not found");
        if (!Prop.AcceptsComponent(Target))
            Value.Fail("Component " + Name + " (" + Target->ClassName() + ") does not fit");
        Prop.SetComponent(Instance, Target);
        return;
    }
    case pkClass: Value.Fail("An object property takes its own properties (" + Prop.Name + ".Name = ...)");
    case pkCustom: Prop.ReadCustom(Instance, Value); return;
    }
}

String ReferenceName(const TNameScope& Scope, const TComponent* Target)
{
    for (const TComponent* C : Scope.Lookup)
        if (C == Target || Target->Owner() == C) return Target->Name();
    return String();
}

}  // namespace

TNameScope TNameScope::ForInstance(TPersistent* Instance)
{
    TNameScope Scope;
    for (auto* C = dynamic_cast<TComponent*>(Instance); C != nullptr; C = C->Owner()) Scope.Lookup.push_back(C);
    return Scope;
}

TPropertyTarget FindPropertyPath(TPersistent* Instance, std::string_view Path)
{
    TPersistent* Current = Instance;
    while (Current != nullptr) {
        const auto Dot = Path.find('.');
        const TPropInfo* Prop = FindOwnProperty(*Current, Path.substr(0, Dot));
        if (Prop == nullptr) return {};
        if (Dot == std::string_view::npos) return TPropertyTarget{Current, Prop};
        if (Prop->Kind != pkClass) return {};
        Current = Prop->GetObject(*Current);
        Path.remove_prefix(Dot + 1);
    }
    return {};
}

bool IsStoredValue(TPersistent& Instance, const TPropInfo& Prop)
{
    if (Prop.IsStored && !Prop.IsStored(Instance)) return false;
    switch (Prop.Kind) {
    case pkInteger:
    case pkBoolean:
    case pkEnumeration:
    case pkSet:
    case pkColor: return !Prop.OrdDefault || Prop.GetOrd(Instance) != *Prop.OrdDefault;
    case pkString: return !Prop.StrDefault || Prop.GetStr(Instance) != *Prop.StrDefault;
    case pkEvent:
    case pkClass:
    case pkComponent:
    case pkCustom: return true;
    }
    return true;
}

std::optional<TFormValue> GetPropertyValue(TPersistent& Instance, const TPropInfo& Prop, const TNameScope& Scope)
{
    switch (Prop.Kind) {
    case pkInteger: return TFormValue::FromInteger(Prop.GetOrd(Instance));
    case pkBoolean: return TFormValue::FromBoolean(Prop.GetOrd(Instance) != 0);
    case pkString: return TFormValue::FromString(Prop.GetStr(Instance));
    case pkEnumeration: {
        const std::int64_t Ordinal = Prop.GetOrd(Instance);
        if (Ordinal >= 0 && Ordinal < static_cast<std::int64_t>(Prop.Enum->Names.size()))
            return TFormValue::FromIdent(Prop.Enum->Names[static_cast<std::size_t>(Ordinal)]);
        return TFormValue::FromInteger(Ordinal);
    }
    case pkSet: {
        const auto Bits = static_cast<std::uint64_t>(Prop.GetOrd(Instance));
        std::vector<TFormIdent> Items;
        for (std::size_t I = 0; I < Prop.Enum->Names.size() && I < 64; ++I)
            if (Bits & (std::uint64_t{1} << I)) Items.push_back(TFormIdent{Prop.Enum->Names[I], {}});
        return TFormValue::FromSet(std::move(Items));
    }
    case pkColor: {
        const auto Color = static_cast<TColor>(Prop.GetOrd(Instance));
        if (auto Name = ColorToIdent(Color)) return TFormValue::FromIdent(*Name);
        return TFormValue::FromInteger(Color);
    }
    case pkEvent:
        if (!Prop.EventAssigned(Instance)) return std::nullopt;
        for (TComponent* C : Scope.Lookup)
            for (const TMethodInfo& M : C->ClassType()->Methods())
                if (Prop.EventBoundTo(Instance, M, *C)) return TFormValue::FromIdent(M.Name);
        return std::nullopt;
    case pkComponent: {
        const auto* Target = dynamic_cast<const TComponent*>(Prop.GetObject(Instance));
        if (Target == nullptr) return std::nullopt;
        String Name = ReferenceName(Scope, Target);
        if (Name.empty()) return std::nullopt;
        return TFormValue::FromIdent(std::move(Name));
    }
    case pkCustom: {
        TFormValue Out;
        if (!Prop.WriteCustom(Instance, Out)) return std::nullopt;
        return Out;
    }
    case pkClass: break;
    }
    return std::nullopt;
}

void SetPropertyValue(TPersistent& Instance, const TPropInfo& Prop, const TFormValue& Value, const TNameScope& Scope)
{
    try {
        AssignValue(Instance, Prop, Value, Scope);
    } catch (const EParserError& E) {
        throw EParserError(E.Line(), E.Column(), "Invalid value for " + Prop.Name + ": " + E.Reason());
    }
}

TComponent* FindScopedComponent(const TNameScope& Scope, std::string_view Name)
{
    if (Name.empty()) return nullptr;
    for (TComponent* C : Scope.Lookup) {
        if (SameText(C->Name(), Name)) return C;
        if (TComponent* Found = C->FindComponent(Name)) return Found;
    }
    return nullptr;
}

String GetPropertyText(TPersistent* Instance, std::string_view Path)
{
    const TPropertyTarget Target = FindPropertyPath(Instance, Path);
    if (!Target) throw EPropertyError("Property " + String(Path) + " does not exist");
    if (Target.Prop->Kind == pkClass)
        throw EPropertyError("Property " + String(Path) + " is an object; name one of its properties");
    const auto Value = GetPropertyValue(*Target.Instance, *Target.Prop, TNameScope::ForInstance(Instance));
    return Value ? FormatValueText(*Value) : String();
}

void SetPropertyText(TPersistent* Instance, std::string_view Path, std::string_view Text, TComponent* Root)
{
    const TPropertyTarget Target = FindPropertyPath(Instance, Path);
    if (!Target) throw EPropertyError("Property " + String(Path) + " does not exist");
    const TPropInfo& Prop = *Target.Prop;
    if (Prop.Kind == pkClass)
        throw EPropertyError("Property " + String(Path) + " is an object; name one of its properties");
    if (Text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        if (Prop.Kind == pkEvent) return Prop.SetEvent(*Target.Instance, nullptr, nullptr);
        if (Prop.Kind == pkComponent) return Prop.SetComponent(*Target.Instance, nullptr);
    }
    const TNameScope Scope = Root != nullptr ? TNameScope{{Root}} : TNameScope::ForInstance(Instance);
    SetPropertyValue(*Target.Instance, Prop, ParseValueText(Text), Scope);
}

}  // namespace vantrel::vcl
