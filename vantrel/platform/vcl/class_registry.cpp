/*
 * Looks up classes by name, without regard to case, and keeps the palette entries that refer to
 * them. Both lists live in one shared object reached through Registry(). RegisterComponents goes
 * through RegisterClass, which asks FindClass before adding, so a name clash raises before any
 * palette entry is made for that class.
 */
#include <vantrel/platform/vcl/class_registry.h>

#include <algorithm>

#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/platform_classes.h>
#include <vantrel/platform/vcl/properties.h>

namespace vantrel::vcl {

namespace {

struct TRegistry {
    std::vector<TClass> Classes;
    std::vector<TPaletteEntry> Palette;
};

TRegistry& Registry()
{
    // The platform's own classes are there from the registry's first use on, whoever comes
    // first: the program, a form read or the palette. Nothing registers them at start-up, so
    // no order of static initialisation matters.
    static TRegistry instance{PlatformFormClasses(), {}};
    return instance;
}

}  // namespace

void RegisterClass(TClass AClass)
{
    if (AClass == nullptr) return;
    if (const TClass existing = FindClass(AClass->Name())) {
        if (existing == AClass) return;
        throw EFilerError("A class named " + AClass->Name() + " already exists");
    }
    Registry().Classes.push_back(AClass);
}

void RegisterClasses(std::initializer_list<TClass> Classes)
{
    for (TClass c : Classes) RegisterClass(c);
}

void UnRegisterClass(TClass AClass)
{
    TRegistry& r = Registry();
    // The class and its palette entries go together, so the palette does not offer a class that
    // FindClass no longer finds.
    std::erase(r.Classes, AClass);
    std::erase_if(r.Palette, [AClass](const TPaletteEntry& E) { return E.Class == AClass; });
}

void RegisterPlatformClasses() { (void)Registry(); }

// The caller gets a copy, so it may register or unregister classes while walking the result.
std::vector<TClass> RegisteredClasses() { return Registry().Classes; }

TClass FindClass(std::string_view ClassName)
{
    for (TClass c : Registry().Classes)
        if (SameText(c->Name(), ClassName)) return c;
    return nullptr;
}

TClass GetClass(std::string_view ClassName)
{
    if (const TClass c = FindClass(ClassName)) return c;
    throw EClassNotFound("Class " + String(ClassName) + " not found");
}

void RegisterComponents(const String& Page, std::initializer_list<TClass> Classes)
{
    for (TClass c : Classes) {
        if (c == nullptr) continue;
        // Checked before this class is registered. Classes earlier in the list stay registered and
        // placed when a later one raises.
        if (!c->IsComponentClass()) throw EComponentError(c->Name() + " is not a component class");
        RegisterClass(c);
        auto& palette = Registry().Palette;
        // Only the class is compared, not the page: asking for a second page leaves the entry on
        // its first.
        const bool placed =
            std::any_of(palette.begin(), palette.end(), [c](const TPaletteEntry& E) { return E.Class == c; });
        if (!placed) palette.push_back(TPaletteEntry{Page, c->Name(), UpperCase(c->Name()), c});
    }
}

std::vector<TPaletteEntry> PaletteEntries() { return Registry().Palette; }

}  // namespace vantrel::vcl
