#include <vantrel/platform/vcl/streaming/form_reader.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include <vantrel/platform/vcl/class_registry.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/properties.h>
#include <vantrel/platform/vcl/property_access.h>
#include <vantrel/platform/vcl/streaming/filer_access.h>
#include <vantrel/platform/vcl/streaming/form_parser.h>
#include <vantrel/platform/vcl/streaming/form_value.h>

namespace vantrel::vcl {

namespace {

[[noreturn]] void FailAt(TFormPos Pos, const String& Reason) { throw EParserError(Pos.Line, Pos.Column, Reason); }

// Runs Action, turning a library exception into an EParserError at Pos.
template <class F>
auto Guarded(TFormPos Pos, const String& What, F&& Action) -> decltype(Action())
{
    try {
        return Action();
    } catch (const EParserError&) {
        // An error that already carries a position passes unchanged, since the inner place is more
        // exact than Pos. This handler has to stay ahead of the general one.
        throw;
    } catch (const Exception& e) {
        FailAt(Pos, What + ": " + e.Message());
    }
}

// What a form file could have named instead: the registered classes it can create, by name.
String CreatableClassList()
{
    std::vector<String> names;
    for (TClass c : RegisteredClasses())
        if (c->IsComponentClass() && c->CanCreate()) names.push_back(c->Name());
    if (names.empty()) return "no classes are registered for form files";
    // Sorted without regard to case, so the message does not depend on the order of registration.
    std::sort(names.begin(), names.end(), [](const String& A, const String& B) { return CompareText(A, B) < 0; });
    String list = "the classes form files can create are ";
    for (std::size_t i = 0; i < names.size(); ++i) list += (i == 0 ? "" : ", ") + names[i];
    return list;
}

TClass CreatableClass(const TFormObject& Obj)
{
    const TClass componentClass = FindClass(Obj.ClassName);
    if (componentClass == nullptr)
        FailAt(Obj.ClassPos, "Class " + Obj.ClassName + " not found; " + CreatableClassList());
    if (!componentClass->IsComponentClass() || !componentClass->CanCreate())
        FailAt(Obj.ClassPos, "Class " + Obj.ClassName + " cannot be created from a form file");
    return componentClass;
}

// What one read did to components, undone unless the read completes: components it
// created are freed (newest first) and the marks it put on an existing root are taken off.
class TReadTransaction {
public:
    TReadTransaction() = default;
    TReadTransaction(const TReadTransaction&) = delete;
    TReadTransaction& operator=(const TReadTransaction&) = delete;

    ~TReadTransaction()
    {
        if (FCommitted) return;
        for (auto it = FCreated.rbegin(); it != FCreated.rend(); ++it) delete *it;
        if (FExistingRoot != nullptr) {
            TFilerAccess::Exclude(*FExistingRoot, csReading);
            TFilerAccess::Exclude(*FExistingRoot, csUpdating);
            if (!FRootWasLoading) TFilerAccess::Exclude(*FExistingRoot, csLoading);
        }
    }

    void Created(TComponent* C) { FCreated.push_back(C); }
    // Has to be called before the loader marks the root, otherwise the loader's own csLoading
    // would be taken for an earlier one.
    void ExistingRoot(TComponent* Root)
    {
        FExistingRoot = Root;
        FRootWasLoading = Root->ComponentState().Contains(csLoading);
    }
    void Commit() { FCommitted = true; }

private:
    std::vector<TComponent*> FCreated;
    TComponent* FExistingRoot = nullptr;
    bool FRootWasLoading = false;
    bool FCommitted = false;
};

// A component reference waiting for the end of the walk. The pointers are not owned, so the
// instance, which may be a sub-object of a component, must stay alive until ResolveFixups.
struct TFixup {
    TPersistent* Instance;
    const TPropInfo* Prop;
    TFormValue Value;
};

class TFormLoader {
public:
    TFormLoader(TComponent& Root, TReadTransaction& Transaction)
        : FRoot(Root), FScope{{&Root}}, FTransaction(Transaction)
    {}

    void Load(const TFormObject& Obj)
    {
        TFilerAccess::Include(FRoot, csLoading);
        TFilerAccess::Include(FRoot, csReading);
        FLoaded.push_back(&FRoot);
        if (!Obj.Name.empty()) Rename(FRoot, Obj);
        ReadBlock(FRoot, Obj);
        ResolveFixups();
        for (TComponent* c : FLoaded) TFilerAccess::Updating(*c);
        for (TComponent* c : FLoaded) TFilerAccess::Loaded(*c);
        for (TComponent* c : FLoaded) TFilerAccess::Updated(*c);
    }

private:
    void ReadBlock(TComponent& C, const TFormObject& Obj)
    {
        for (const TFormProperty& p : Obj.Properties) ReadProperty(C, p);
        for (const TFormObject& child : Obj.Children) ReadChild(C, child);
        // Reading ends for a component after its whole subtree is read, while csLoading is left on
        // here because fixups are still to come.
        TFilerAccess::Exclude(C, csReading);
    }

    void ReadChild(TComponent& Parent, const TFormObject& Obj)
    {
        const TClass componentClass = CreatableClass(Obj);
        // The form's root owns every nested component, however deep; the enclosing component is
        // told to it separately as its parent.
        TComponent* child =
            Guarded(Obj.ClassPos, "Cannot create " + Obj.ClassName, [&] { return componentClass->Create(&FRoot); });
        // Recorded straight after creation, so that a failure in naming, placing or reading the
        // child still frees it.
        FTransaction.Created(child);
        TFilerAccess::Include(*child, csLoading);
        TFilerAccess::Include(*child, csReading);
        FLoaded.push_back(child);
        if (!Obj.Name.empty()) Rename(*child, Obj);
        Guarded(Obj.Pos, "Cannot place " + Obj.Name, [&] { TFilerAccess::SetParentComponent(*child, &Parent); });
        ReadBlock(*child, Obj);
    }

    void Rename(TComponent& C, const TFormObject& Obj)
    {
        try {
            C.SetName(Obj.Name);
        } catch (const Exception& e) {
            FailAt(Obj.NamePos, e.Message());
        }
    }

    void ReadProperty(TComponent& C, const TFormProperty& P)
    {
        // The name may be a dotted path, so the target's instance can be a sub-object of C, not C
        // itself.
        const TPropertyTarget target = FindPropertyPath(&C, P.Name);
        if (!target) FailAt(P.Pos, "Property " + P.Name + " does not exist in " + C.ClassName());
        if (target.Prop->Kind == pkComponent) {
            // References may name components further down the file: resolve them at the end.
            if (P.Value.Kind() == fvIdent) {
                FFixups.push_back(TFixup{target.Instance, target.Prop, P.Value});
                return;
            }
        }
        // A component property whose value is not an identifier also comes here and is handled at
        // once, since it names nothing to wait for.
        Assign(*target.Instance, *target.Prop, P.Value);
    }

    void ResolveFixups()
    {
        for (const TFixup& f : FFixups) Assign(*f.Instance, *f.Prop, f.Value);
    }

    void Assign(TPersistent& Instance, const TPropInfo& Prop, const TFormValue& Value)
    {
        Guarded(Value.Pos(), "Error setting " + Prop.Name, [&] { SetPropertyValue(Instance, Prop, Value, FScope); });
    }

    TComponent& FRoot;
    TNameScope FScope;
    TReadTransaction& FTransaction;
    std::vector<TComponent*> FLoaded;
    std::vector<TFixup> FFixups;
};

}  // namespace

TComponent* ReadComponentFromText(std::string_view Text, TComponent* Owner)
{
    RegisterPlatformClasses();
    const TFormObject obj = ParseFormText(Text);
    const TClass componentClass = CreatableClass(obj);
    TReadTransaction transaction;
    TComponent* root =
        Guarded(obj.ClassPos, "Cannot create " + obj.ClassName, [&] { return componentClass->Create(Owner); });
    transaction.Created(root);
    TFormLoader(*root, transaction).Load(obj);
    transaction.Commit();
    return root;
}

TComponent* ReadComponentFromFile(const String& FileName, TComponent* Owner)
{
    // Binary mode keeps the bytes as they are in the file, with no translation of line ends.
    std::ifstream file(FileName, std::ios::binary);
    if (!file) throw EFOpenError("Cannot open file " + FileName);
    const String text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) throw EFOpenError("Cannot read file " + FileName);
    return ReadComponentFromText(text, Owner);
}

void ReadRootComponent(std::string_view Text, TComponent* Root)
{
    RegisterPlatformClasses();
    const TFormObject obj = ParseFormText(Text);
    bool classFits = false;
    // Climbs from the root's own class through its ancestors, so text naming TForm fits a root
    // whose class derives from TForm. The class need not be registered, as nothing is created for
    // the root. A mismatch is raised before the root is touched.
    for (TClass c = Root->ClassType(); c != nullptr && !classFits; c = c->Parent())
        classFits = SameText(c->Name(), obj.ClassName);
    if (!classFits) FailAt(obj.ClassPos, "Class " + obj.ClassName + " does not match " + Root->ClassName());
    TReadTransaction transaction;
    transaction.ExistingRoot(Root);
    TFormLoader(*Root, transaction).Load(obj);
    transaction.Commit();
}

}  // namespace vantrel::vcl
