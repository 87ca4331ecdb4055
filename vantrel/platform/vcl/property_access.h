#pragma once
// Reading and writing published properties by name, in form-file notation. The form reader,
// the form writer and Get/SetPropertyText all go through these, so a value means the same
// wherever it appears:
//
//   SetPropertyText(view, "TreeOptions", "[totShowLines, totEditing]");
//   SetPropertyText(view, "WidthOutline", "150");
//   SetPropertyText(view, "Font.Name", "'Arial'");     // strings are quoted, as in a file
//   GetPropertyText(view, "BackgroundColor");          // "clSilver"

#include <optional>
#include <string_view>
#include <vector>

#include <vantrel/platform/vcl/component.h>
#include <vantrel/platform/vcl/object.h>
#include <vantrel/platform/vcl/properties.h>
#include <vantrel/platform/vcl/streaming/form_value.h>

namespace vantrel::vcl {

// Where handler names and component names are looked up, in order: a handler in the first
// component whose class publishes it, a component name as the first component so named or
// owned by one of these. The form filer uses the root alone.
struct TNameScope {
    std::vector<TComponent*> Lookup;

    // The component itself, its owner, that one's owner and so on.
    static TNameScope ForInstance(TPersistent* Instance);
};

// The object that holds the last part of a dotted path ("Font.Name") and that property.
struct TPropertyTarget {
    TPersistent* Instance = nullptr;
    const TPropInfo* Prop = nullptr;

    explicit operator bool() const { return Prop != nullptr; }
};
// An empty target when a part does not exist or a sub-object on the way is nil.
TPropertyTarget FindPropertyPath(TPersistent* Instance, std::string_view Path);

// False when the property is not stored or holds its stored default.
bool IsStoredValue(TPersistent& Instance, const TPropInfo& Prop);

// The current value, or nothing when there is nothing to write: an unassigned event, a nil
// reference, a handler or component the scope cannot name, a custom property with nothing
// to store. Not for sub-object properties (their own properties are the values).
std::optional<TFormValue> GetPropertyValue(TPersistent& Instance, const TPropInfo& Prop, const TNameScope& Scope);

// Assigns Value through the property's setter. A value of the wrong kind, out of range or
// naming what the scope does not offer raises EParserError at the value's position.
void SetPropertyValue(TPersistent& Instance, const TPropInfo& Prop, const TFormValue& Value, const TNameScope& Scope);

// The component a reference names, through Scope; nullptr if none.
TComponent* FindScopedComponent(const TNameScope& Scope, std::string_view Name);

// EPropertyError for a path that names nothing or names a sub-object. GetPropertyText gives
// "" for an event or reference that holds nothing nameable.
String GetPropertyText(TPersistent* Instance, std::string_view Path);
// Text is one value in form notation; empty text clears an event or a reference. Handlers
// and components are looked up in Root when given, else along Instance's owner chain.
void SetPropertyText(TPersistent* Instance, std::string_view Path, std::string_view Text, TComponent* Root = nullptr);

}  // namespace vantrel::vcl
