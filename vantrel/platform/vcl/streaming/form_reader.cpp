#include <vantrel/platform/vcl/streaming/form_reader.h>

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
        throw;
    } catch (const Exception& E) {
        FailAt(Pos, What + ": " + E.Message());
    }
}

TClass CreatableClass(const TFormObject& Obj)
{
    const TClass Class = FindClass(Obj.ClassName);
    if (Class == nullptr) FailAt(Obj.ClassPos, "Class " + Obj.ClassName + " not found");
    if (!Class->IsComponentClass() || !Class->CanCreate())
        FailAt(Obj.ClassPos, "Class " + Obj.ClassName + " cannot be created from a form file");
    return Class;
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
        for (auto It = FCreated.rbegin(); It != FCreated.rend(); ++It) delete *It;
        if (FExistingRoot != nullptr) {
            TFilerAccess::Exclude(*FExistingRoot, csReading);
            if (!FRootWasLoading) TFilerAccess::Exclude(*FExistingRoot, csLoading);
        }
    }

    void Created(TComponent* C) { FCreated.push_back(C); }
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
        for (TComponent* C : FLoaded) TFilerAccess::Loaded(*C);
    }

private:
    void ReadBlock(TComponent& C, const TFormObject& Obj)
    {
        for (const TFormProperty& P : Obj.Properties) ReadProperty(C, P);
        for (const TFormObject& Child : Obj.Children) ReadChild(C, Child);
        TFilerAccess::Exclude(C, csReading);
    }

    void ReadChild(TComponent& Parent, const TFormObject& Obj)
    {
        const TClass Class = CreatableClass(Obj);
        TComponent* Child =
            Guarded(Obj.ClassPos, "Cannot create " + Obj.ClassName, [&] { return Class->Create(&FRoot); });
        FTransaction.Created(Child);
        TFilerAccess::Include(*Child, csLoading);
        TFilerAccess::Include(*Child, csReading);
        FLoaded.push_back(Child);
        if (!Obj.Name.empty()) Rename(*Child, Obj);
        Guarded(Obj.Pos, "Cannot place " + Obj.Name, [&] { TFilerAccess::SetParentComponent(*Child, &Parent); });
        ReadBlock(*Child, Obj);
    }

    void Rename(TComponent& C, const TFormObject& Obj)
    {
        try {
            C.SetName(Obj.Name);
        } catch (const Exception& E) {
            FailAt(Obj.NamePos, E.Message());
        }
    }

    void ReadProperty(TComponent& C, const TFormProperty& P)
    {
        const TPropertyTarget Target = FindPropertyPath(&C, P.Name);
        if (!Target) FailAt(P.Pos, "Property " + P.Name + " does not exist in " + C.ClassName());
        if (Target.Prop->Kind == pkComponent) {
            // References may name components further down the file: resolve them at the end.
            if (P.Value.Kind() == fvIdent) {
                FFixups.push_back(TFixup{Target.Instance, Target.Prop, P.Value});
                return;
            }
        }
        Assign(*Target.Instance, *Target.Prop, P.Value);
    }

    void ResolveFixups()
    {
        for (const TFixup& F : FFixups) Assign(*F.Instance, *F.Prop, F.Value);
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
    const TFormObject Obj = ParseFormText(Text);
    const TClass Class = CreatableClass(Obj);
    TReadTransaction Transaction;
    TComponent* Root = Guarded(Obj.ClassPos, "Cannot create " + Obj.ClassName, [&] { return Class->Create(Owner); });
    Transaction.Created(Root);
    TFormLoader(*Root, Transaction).Load(Obj);
    Transaction.Commit();
    return Root;
}

TComponent* ReadComponentFromFile(const String& FileName, TComponent* Owner)
{
    std::ifstream File(FileName, std::ios::binary);
    if (!File) throw EFOpenError("Cannot open file " + FileName);
    const String Text((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
    if (File.bad()) throw EFOpenError("Cannot read file " + FileName);
    return ReadComponentFromText(Text, Owner);
}

void ReadRootComponent(std::string_view Text, TComponent* Root)
{
    const TFormObject Obj = ParseFormText(Text);
    bool ClassFits = false;
    for (TClass C = Root->ClassType(); C != nullptr && !ClassFits; C = C->Parent())
        ClassFits = SameText(C->Name(), Obj.ClassName);
    if (!ClassFits) FailAt(Obj.ClassPos, "Class " + Obj.ClassName + " does not match " + Root->ClassName());
    TReadTransaction Transaction;
    Transaction.ExistingRoot(Root);
    TFormLoader(*Root, Transaction).Load(Obj);
    Transaction.Commit();
}

}  // namespace vantrel::vcl
