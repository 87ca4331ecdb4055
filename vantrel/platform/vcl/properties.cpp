#include <vantrel/platform/vcl/properties.h>

#include <vantrel/platform/vcl/exceptions.h>

namespace vantrel::vcl {

int TEnumInfo::IndexOf(std::string_view Ident) const
{
    for (std::size_t I = 0; I < Names.size(); ++I)
        if (SameText(Names[I], Ident)) return static_cast<int>(I);
    return -1;
}

bool TClassInfo::InheritsFrom(TClass AClass) const
{
    for (TClass C = this; C != nullptr; C = C->FParent)
        if (C == AClass) return true;
    return false;
}

const TPropInfo* TClassInfo::FindProperty(std::string_view AName) const
{
    for (const TPropInfo& P : FProperties)
        if (SameText(P.Name, AName)) return &P;
    return nullptr;
}

const TMethodInfo* TClassInfo::FindMethod(std::string_view AName) const
{
    for (const TMethodInfo& M : FMethods)
        if (SameText(M.Name, AName)) return &M;
    return nullptr;
}

TComponent* TClassInfo::Create(TComponent* AOwner) const
{
    if (FFactory == nullptr) throw EComponentError("Cannot create an instance of " + FName);
    return FFactory(AOwner);
}

}  // namespace vantrel::vcl
