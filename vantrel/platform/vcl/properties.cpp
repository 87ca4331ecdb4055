/*
 * Searches class descriptions by name or ancestry and creates components through the factory they
 * hold.
 */
#include <vantrel/platform/vcl/properties.h>

#include <vantrel/platform/vcl/exceptions.h>

namespace vantrel::vcl {

int TEnumInfo::IndexOf(std::string_view Ident) const
{
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (SameText(Names[i], Ident)) return static_cast<int>(i);
    return -1;
}

bool TClassInfo::InheritsFrom(TClass AClass) const
{
    // The walk starts at this class, so a class inherits from itself.
    for (TClass c = this; c != nullptr; c = c->FParent)
        if (c == AClass) return true;
    return false;
}

const TPropInfo* TClassInfo::FindProperty(std::string_view AName) const
{
    // The builder copied the base's properties in, so no walk up the parents is needed.
    for (const TPropInfo& p : FProperties)
        if (SameText(p.Name, AName)) return &p;
    return nullptr;
}

const TMethodInfo* TClassInfo::FindMethod(std::string_view AName) const
{
    for (const TMethodInfo& m : FMethods)
        if (SameText(m.Name, AName)) return &m;
    return nullptr;
}

TComponent* TClassInfo::Create(TComponent* AOwner) const
{
    // The builder sets no factory for an abstract class, for example.
    if (FFactory == nullptr) throw EComponentError("Cannot create an instance of " + FName);
    return FFactory(AOwner);
}

}  // namespace vantrel::vcl
