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
    int Status = 0;
    std::unique_ptr<char, decltype(&std::free)> Demangled(abi::__cxa_demangle(Type.name(), nullptr, nullptr, &Status),
                                                          &std::free);
    String Name = (Status == 0 && Demangled) ? String(Demangled.get()) : String(Type.name());
    const auto Colon = Name.rfind("::");
    return Colon == String::npos ? Name : Name.substr(Colon + 2);
}

}  // namespace

TClass TObject::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TObject>("TObject");
    return &Info;
}

TClass TObject::ClassType() const { return StaticClass(); }

String TObject::ClassName() const
{
    const TClass Info = ClassType();
    if (Info->Type() == typeid(*this)) return Info->Name();
    return NativeClassName(typeid(*this));
}

bool TObject::ClassNameIs(std::string_view Name) const { return SameText(ClassName(), Name); }

bool TObject::InheritsFrom(TClass AClass) const { return ClassType()->InheritsFrom(AClass); }

TClass TPersistent::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TPersistent, TObject>("TPersistent");
    return &Info;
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
    const String SourceName = Source != nullptr ? Source->ClassName() : String("nil");
    throw EConvertError("Cannot assign a " + SourceName + " to a " + ClassName());
}

}  // namespace vantrel::vcl
