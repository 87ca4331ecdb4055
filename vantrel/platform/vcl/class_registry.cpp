#include <vantrel/platform/vcl/class_registry.h>

#include <algorithm>

#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/properties.h>

namespace vantrel::vcl {

namespace {

struct TRegistry {
    std::vector<TClass> Classes;
    std::vector<TPaletteEntry> Palette;
};

TRegistry& Registry()
{
    static TRegistry Instance;
    return Instance;
}

}  // namespace

void RegisterClass(TClass AClass)
{
    if (AClass == nullptr) return;
    if (const TClass Existing = FindClass(AClass->Name())) {
        if (Existing == AClass) return;
        throw EFilerError("A class named " + AClass->Name() + " already exists");
    }
    Registry().Classes.push_back(AClass);
}

void RegisterClasses(std::initializer_list<TClass> Classes)
{
    for (TClass C : Classes) RegisterClass(C);
}

void UnRegisterClass(TClass AClass)
{
    TRegistry& R = Registry();
    std::erase(R.Classes, AClass);
    std::erase_if(R.Palette, [AClass](const TPaletteEntry& E) { return E.Class == AClass; });
}

TClass FindClass(std::string_view ClassName)
{
    for (TClass C : Registry().Classes)
        if (SameText(C->Name(), ClassName)) return C;
    return nullptr;
}

TClass GetClass(std::string_view ClassName)
{
    if (const TClass C = FindClass(ClassName)) return C;
    throw EClassNotFound("Class " + String(ClassName) + " not found");
}

void RegisterComponents(const String& Page, std::initializer_list<TClass> Classes)
{
    for (TClass C : Classes) {
        if (C == nullptr) continue;
        if (!C->IsComponentClass()) throw EComponentError(C->Name() + " is not a component class");
        RegisterClass(C);
        auto& Palette = Registry().Palette;
        const bool Placed =
            std::any_of(Palette.begin(), Palette.end(), [C](const TPaletteEntry& E) { return E.Class == C; });
        if (!Placed) Palette.push_back(TPaletteEntry{Page, C->Name(), UpperCase(C->Name()), C});
    }
}

std::vector<TPaletteEntry> PaletteEntries() { return Registry().Palette; }

}  // namespace vantrel::vcl
