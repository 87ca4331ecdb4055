#pragma once
// The classes form files may create, by name, and the designer's component palette.
// The form reader creates nothing that is not registered here.

#include <initializer_list>
#include <string_view>
#include <vector>

#include <vantrel/platform/vcl/object.h>
#include <vantrel/platform/vcl/text_utils.h>

namespace vantrel::vcl {

// Registering the same class again does nothing; another class under a name already taken
// raises EFilerError.
void RegisterClass(TClass AClass);
void RegisterClasses(std::initializer_list<TClass> Classes);
void UnRegisterClass(TClass AClass);

// The platform's own classes that form files name (platform_classes.h: TForm, TButton,
// TTreeView ...) are registered by the registry's first use, whatever it is, so neither a
// program nor the form reader needs a call for them; the component library's classes have their
// own registration (vantrel::Register). They are registered only that once: a class the program
// has taken off since stays off, and a name the program has then given to a class of its own
// keeps that class. RegisterPlatformClasses makes sure that first registration has happened.
void RegisterPlatformClasses();

// Every registered class, in the order of registration.
std::vector<TClass> RegisteredClasses();

// By name, ignoring case: FindClass gives nullptr for a name not registered, GetClass
// raises EClassNotFound.
TClass FindClass(std::string_view ClassName);
TClass GetClass(std::string_view ClassName);

struct TPaletteEntry {
    String Page;
    String ClassName;
    String IconName;  // the palette bitmap's resource name: the class name in capitals
    TClass Class = nullptr;
};

// Puts component classes on a palette page (in this order, after what the page has) and
// registers them for streaming. A class already on the palette stays where it is.
void RegisterComponents(const String& Page, std::initializer_list<TClass> Classes);
std::vector<TPaletteEntry> PaletteEntries();

}  // namespace vantrel::vcl
