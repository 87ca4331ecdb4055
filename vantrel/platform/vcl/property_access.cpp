/*
 * Moves published property values between live objects and form notation, in both directions. On
 * the way in, a dotted path is resolved to an object and its property, the text is parsed to a
 * TFormValue, and AssignValue converts it by the property's kind and calls the setter. On the way
 * out, GetPropertyValue turns the current value back into notation, with nullopt for nothing to
 * write. Handler and component names are resolved through a TNameScope, whose order decides which
 * match wins. A bad path raises EPropertyError, a bad value EParserError with a position.
 */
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
        if (auto color = IdentToColor(Value.AsIdent())) return *color;
        Value.Fail("'" + Value.AsIdent() + "' is not a colour name");
    }
    // Reached for idents too unless Fail raises, so this function relies on Fail not returning.
    const std::int64_t n = Value.AsInteger();
    // System colours are often written as unsigned hex ($80000005): take the bit pattern.
    if (n < std::numeric_limits<std::int32_t>::min() ||
        n > static_cast<std::int64_t>(std::numeric_limits<std::uint32_t>::max()))
        Value.Fail("Colour value out of range");
    // The low 32 bits are kept and read as signed: $80000005 arrives as 2147483653 and becomes
    // -2147483643, while -1 stays -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(n));
}

// Builds a mask with one bit per ordinal: items with ordinals 0 and 2 give 1 | 4 = 5. A repeated
// item changes nothing, and an empty set gives 0.
std::int64_t ReadSet(const TFormValue& Value, const TEnumInfo& Enum)
{
    std::uint64_t bits = 0;
    for (const TFormIdent& item : Value.AsSet()) {
        const int ordinal = Enum.IndexOf(item.Text);
        // A shift by 64 or more would be undefined, so such an ordinal is refused like an unknown
        // name. The error carries the item's own position, not that of the whole set.
        if (ordinal < 0 || ordinal >= 64)
            throw EParserError(item.Pos.Line, item.Pos.Column, "'" + item.Text + "' is not a value of " + Enum.Name);
        bits |= std::uint64_t{1} << ordinal;
    }
    return static_cast<std::int64_t>(bits);
}

// The first class in the scope that publishes the name decides. If its signature differs, the
// assignment fails there and later components are not tried.
void AssignEvent(TPersistent& Instance, const TPropInfo& Prop, const TFormValue& Value, const TNameScope& Scope)
{
    const String& name = Value.AsIdent();
    for (TComponent* c : Scope.Lookup) {
        const TMethodInfo* method = c->ClassType()->FindMethod(name);
        if (method == nullptr) continue;
        if (*method->Signature != *Prop.EventSignature)
            Value.Fail("Method " + name + " does not match the type of " + Prop.Name);
        // The handler is bound to c, the component whose class publishes the method, which need
        // not be Instance.
        Prop.SetEvent(Instance, method, c);
        return;
    }
    // The message names the last component searched, which is the outermost owner when the scope
    // came from ForInstance.
    const String where = Scope.Lookup.empty() ? String("this scope") : Scope.Lookup.back()->ClassName();
    Value.Fail("Method " + name + " not found in " + where);
}

void AssignValue(TPersistent& Instance, const TPropInfo& Prop, const TFormValue& Value, const TNameScope& Scope)
{
    switch (Prop.Kind) {
    case pkInteger: {
        const std::int64_t n = Value.AsInteger();
        // Both bounds are allowed values. The check comes before the setter, so a refused number
        // leaves the object untouched.
        if (n < Prop.MinValue || n > Prop.MaxValue)
            Value.Fail("Value " + IntToStr(n) + " out of range (" + RangeText(Prop) + ")");
        Prop.SetOrd(Instance, n);
        return;
    }
    case pkBoolean: Prop.SetOrd(Instance, Value.AsBoolean() ? 1 : 0); return;
    case pkString: Prop.SetStr(Instance, Value.AsString()); return;
    case pkEnumeration: {
        const int ordinal = Prop.Enum->IndexOf(Value.AsIdent());
        if (ordinal < 0) Value.Fail("'" + Value.AsIdent() + "' is not a value of " + Prop.Enum->Name);
        Prop.SetOrd(Instance, ordinal);
        return;
    }
    case pkSet: Prop.SetOrd(Instance, ReadSet(Value, *Prop.Enum)); return;
    case pkColor: Prop.SetOrd(Instance, ReadColor(Value)); return;
    case pkEvent: AssignEvent(Instance, Prop, Value, Scope); return;
    case pkComponent: {
        const String& name = Value.AsIdent();
        TComponent* target = FindScopedComponent(Scope, name);
        if (target == nullptr) Value.Fail("Component " + name + " not found");
        // target is dereferenced from here on, so the nil check above has to come first.
        if (!Prop.AcceptsComponent(target))
            Value.Fail("Component " + name + " (" + target->ClassName() + ") does not fit");
        Prop.SetComponent(Instance, target);
        return;
    }
    // No return follows because Fail has to raise; otherwise control would run on into the
    // pkCustom case.
    case pkClass: Value.Fail("An object property takes its own properties (" + Prop.Name + ".Name = ...)");
    case pkCustom: Prop.ReadCustom(Instance, Value); return;
    }
}

// Gives a name only when Target is in the scope or directly owned by a component in it, and ""
// otherwise. Target must not be null.
String ReferenceName(const TNameScope& Scope, const TComponent* Target)
{
    for (const TComponent* c : Scope.Lookup)
        if (c == Target || Target->Owner() == c) return Target->Name();
    return String();
}

}  // namespace

TNameScope TNameScope::ForInstance(TPersistent* Instance)
{
    TNameScope scope;
    // An Instance that is null or not a component gives an empty scope, in which no handler or
    // component name can be found.
    for (auto* c = dynamic_cast<TComponent*>(Instance); c != nullptr; c = c->Owner()) scope.Lookup.push_back(c);
    return scope;
}

// Each pass consumes one part of the path. For "Font.Name" the first pass finds Font and moves to
// the object it holds, leaving "Name"; the second finds no dot and returns that object with its
// Name property.
TPropertyTarget FindPropertyPath(TPersistent* Instance, std::string_view Path)
{
    TPersistent* current = Instance;
    while (current != nullptr) {
        const auto dot = Path.find('.');
        // Without a dot the count is npos, so substr takes the whole remainder.
        const TPropInfo* prop = FindOwnProperty(*current, Path.substr(0, dot));
        if (prop == nullptr) return {};
        if (dot == std::string_view::npos) return TPropertyTarget{current, prop};
        if (prop->Kind != pkClass) return {};
        // A nil sub-object ends the loop and gives the empty target.
        current = prop->GetObject(*current);
        Path.remove_prefix(dot + 1);
    }
    return {};
}

bool IsStoredValue(TPersistent& Instance, const TPropInfo& Prop)
{
    // The property's own IsStored test has the first say: when it refuses, the default is not even
    // compared.
    if (Prop.IsStored && !Prop.IsStored(Instance)) return false;
    switch (Prop.Kind) {
    case pkInteger:
    case pkBoolean:
    case pkEnumeration:
    case pkSet:
    // Without a declared default there is nothing to compare with, so the value counts as stored
    // whatever it is.
    case pkColor: return !Prop.OrdDefault || Prop.GetOrd(Instance) != *Prop.OrdDefault;
    case pkString: return !Prop.StrDefault || Prop.GetStr(Instance) != *Prop.StrDefault;
    case pkEvent:
    case pkClass:
    case pkComponent:
    // These kinds have no default to compare. True only means that storing is not ruled out;
    // GetPropertyValue may still find nothing to write.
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
        const std::int64_t ordinal = Prop.GetOrd(Instance);
        // An ordinal outside the name table is given as a plain number instead of indexing past
        // the table.
        if (ordinal >= 0 && ordinal < static_cast<std::int64_t>(Prop.Enum->Names.size()))
            return TFormValue::FromIdent(Prop.Enum->Names[static_cast<std::size_t>(ordinal)]);
        return TFormValue::FromInteger(ordinal);
    }
    case pkSet: {
        const auto bits = static_cast<std::uint64_t>(Prop.GetOrd(Instance));
        std::vector<TFormIdent> items;
        // Reverses ReadSet: bits 5 gives Names[0] and Names[2]. Bits that have no name are left
        // out, and the limit of 64 keeps the shift defined.
        for (std::size_t i = 0; i < Prop.Enum->Names.size() && i < 64; ++i)
            if (bits & (std::uint64_t{1} << i)) items.push_back(TFormIdent{Prop.Enum->Names[i], {}});
        return TFormValue::FromSet(std::move(items));
    }
    case pkColor: {
        const auto color = static_cast<TColor>(Prop.GetOrd(Instance));
        if (auto name = ColorToIdent(color)) return TFormValue::FromIdent(*name);
        return TFormValue::FromInteger(color);
    }
    case pkEvent:
        if (!Prop.EventAssigned(Instance)) return std::nullopt;
        // The property can only be asked whether it is bound to a given method and component, so
        // each published method in the scope is tried until one fits.
        for (TComponent* c : Scope.Lookup)
            for (const TMethodInfo& m : c->ClassType()->Methods())
                if (Prop.EventBoundTo(Instance, m, *c)) return TFormValue::FromIdent(m.Name);
        return std::nullopt;
    case pkComponent: {
        const auto* target = dynamic_cast<const TComponent*>(Prop.GetObject(Instance));
        if (target == nullptr) return std::nullopt;
        String name = ReferenceName(Scope, target);
        // A reference the scope cannot name is left out, since the text could not be resolved
        // again when read.
        if (name.empty()) return std::nullopt;
        return TFormValue::FromIdent(std::move(name));
    }
    case pkCustom: {
        TFormValue out;
        if (!Prop.WriteCustom(Instance, out)) return std::nullopt;
        return out;
    }
    case pkClass: break;
    }
    return std::nullopt;
}

// Adds the property's name to the reason and keeps line and column, as in "Invalid value for
// Width: Value 500 out of range (0..100)". Other exception types pass through unchanged.
void SetPropertyValue(TPersistent& Instance, const TPropInfo& Prop, const TFormValue& Value, const TNameScope& Scope)
{
    try {
        AssignValue(Instance, Prop, Value, Scope);
    } catch (const EParserError& e) {
        throw EParserError(e.Line(), e.Column(), "Invalid value for " + Prop.Name + ": " + e.Reason());
    }
}

TComponent* FindScopedComponent(const TNameScope& Scope, std::string_view Name)
{
    // An empty name would otherwise match the first component that has no name.
    if (Name.empty()) return nullptr;
    for (TComponent* c : Scope.Lookup) {
        if (SameText(c->Name(), Name)) return c;
        if (TComponent* found = c->FindComponent(Name)) return found;
    }
    return nullptr;
}

String GetPropertyText(TPersistent* Instance, std::string_view Path)
{
    const TPropertyTarget target = FindPropertyPath(Instance, Path);
    if (!target) throw EPropertyError("Property " + String(Path) + " does not exist");
    if (target.Prop->Kind == pkClass)
        throw EPropertyError("Property " + String(Path) + " is an object; name one of its properties");
    // The scope starts at Instance, not at target.Instance: a sub-object that is not a component
    // would give an empty scope.
    const auto value = GetPropertyValue(*target.Instance, *target.Prop, TNameScope::ForInstance(Instance));
    return value ? FormatValueText(*value) : String();
}

void SetPropertyText(TPersistent* Instance, std::string_view Path, std::string_view Text, TComponent* Root)
{
    const TPropertyTarget target = FindPropertyPath(Instance, Path);
    if (!target) throw EPropertyError("Property " + String(Path) + " does not exist");
    const TPropInfo& prop = *target.Prop;
    if (prop.Kind == pkClass)
        throw EPropertyError("Property " + String(Path) + " is an object; name one of its properties");
    // This has to come before parsing, because ParseValueText raises on blank text. Other kinds do
    // reach the parser with it, so an empty string must be written as two quotes.
    if (Text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        if (prop.Kind == pkEvent) return prop.SetEvent(*target.Instance, nullptr, nullptr);
        if (prop.Kind == pkComponent) return prop.SetComponent(*target.Instance, nullptr);
    }
    const TNameScope scope = Root != nullptr ? TNameScope{{Root}} : TNameScope::ForInstance(Instance);
    // The text is parsed before SetPropertyValue is entered, so a syntax error comes without the
    // property's name, and its position counts within Text.
    SetPropertyValue(*target.Instance, prop, ParseValueText(Text), scope);
}

}  // namespace vantrel::vcl
