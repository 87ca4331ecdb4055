/*
 * Gives objects their class names and settles what assignment does when no class supports the
 * pair. Naming compares the description from ClassType() with the object's run-time type and falls
 * back to the C++ name. Assignment passes from the target to the source and, by default, back to
 * the target, which raises the error.
 */
#include <vantrel/platform/vcl/object.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/properties.h>

namespace vantrel::vcl {

namespace {

// The unqualified C++ name of a type, for classes without a description of their own.
String NativeClassName(const std::type_info& Type)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so free has to release it.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(Type.name(), nullptr, nullptr, &status),
                                                          &std::free);
    String name = (status == 0 && demangled) ? String(demangled.get()) : String(Type.name());
    // In vantrel::vcl::TEdit the last :: is at index 12, so substr(14) leaves TEdit.
    const auto colon = name.rfind("::");
    return colon == String::npos ? name : name.substr(colon + 2);
}

}  // namespace

TClass TObject::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TObject>("TObject");
    return &info;
}

TClass TObject::ClassType() const { return StaticClass(); }

String TObject::ClassName() const
{
    const TClass info = ClassType();
    // A class without its own ClassType() inherits an ancestor's description, whose Type() then
    // differs from the object's.
    if (info->Type() == typeid(*this)) return info->Name();
    return NativeClassName(typeid(*this));
}

bool TObject::ClassNameIs(std::string_view Name) const { return SameText(ClassName(), Name); }

bool TObject::InheritsFrom(TClass AClass) const { return ClassType()->InheritsFrom(AClass); }

TClass TPersistent::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TPersistent, TObject>("TPersistent");
    return &info;
}

TClass TPersistent::ClassType() const { return StaticClass(); }

void TPersistent::Assign(TPersistent* Source)
{
    if (Source != nullptr)
        Source->AssignTo(this);
    else
        AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* Dest) { Dest->AssignError(this); }

void TPersistent::AssignError(const TPersistent* Source) const
{
    const String sourceName = Source != nullptr ? Source->ClassName() : String("nil");
    throw EConvertError("Cannot assign a " + sourceName + " to a " + ClassName());
}

}  // namespace vantrel::vcl
