#include <vantrel/platform/vcl/streaming/form_writer.h>

#include <fstream>
#include <typeinfo>
#include <vector>

#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/properties.h>
#include <vantrel/platform/vcl/property_access.h>
#include <vantrel/platform/vcl/streaming/filer_access.h>
#include <vantrel/platform/vcl/streaming/form_parser.h>
#include <vantrel/platform/vcl/streaming/form_printer.h>

namespace vantrel::vcl {

namespace {

// Sub-objects that lead back to themselves must not write forever.
constexpr int kMaxSubObjectDepth = 16;

// Marks a component as being written for as long as the writer works on it.
class TWritingMark {
public:
    explicit TWritingMark(TComponent& C) : FComponent(C), FWasWriting(C.ComponentState().Contains(csWriting))
    {
        TFilerAccess::Include(FComponent, csWriting);
    }
    ~TWritingMark()
    {
        if (!FWasWriting) TFilerAccess::Exclude(FComponent, csWriting);
    }
    TWritingMark(const TWritingMark&) = delete;
    TWritingMark& operator=(const TWritingMark&) = delete;

private:
    TComponent& FComponent;
    bool FWasWriting;
};

class TFormWriter {
public:
    explicit TFormWriter(TComponent& Root) : FRoot(Root), FScope{{&Root}} {}

    TFormObject Write() { return WriteComponent(FRoot, 1); }

private:
    TFormObject WriteComponent(TComponent& C, int Depth)
    {
        if (Depth > kMaxComponentDepth) throw EWriteError("Components nested too deeply at " + C.Name());
        // A class that does not describe itself would be read back as its base class.
        if (C.ClassType()->Type() != typeid(C))
            throw EWriteError("Class " + C.ClassName() + " does not describe itself (StaticClass / ClassType)");
        TWritingMark Mark(C);
        TFormObject Obj;
        Obj.Name = C.Name();
        Obj.ClassName = C.ClassType()->Name();
        WriteProperties(C, String(), Obj.Properties, 0);
        std::vector<TComponent*> Children;
        TFilerAccess::GetChildren(
            C, [&Children](TComponent* Child) { Children.push_back(Child); }, &FRoot);
        for (TComponent* Child : Children) {
            for (TComponent* Seen : FWritten)
                if (Seen == Child) throw EWriteError("Component " + Child->Name() + " is named twice as a child");
            FWritten.push_back(Child);
            Obj.Children.push_back(WriteComponent(*Child, Depth + 1));
        }
        return Obj;
    }

    void WriteProperties(TPersistent& Instance, const String& Prefix, std::vector<TFormProperty>& Out, int Depth)
    {
        if (Depth > kMaxSubObjectDepth) throw EWriteError("Sub-objects nested too deeply at " + Prefix);
        for (const TPropInfo& Prop : Instance.ClassType()->Properties()) {
            if (!IsStoredValue(Instance, Prop)) continue;
            if (Prop.Kind == pkClass) {
                if (TPersistent* Sub = Prop.GetObject(Instance))
                    WriteProperties(*Sub, Prefix + Prop.Name + ".", Out, Depth + 1);
                continue;
            }
            if (auto Value = GetPropertyValue(Instance, Prop, FScope))
                Out.push_back(TFormProperty{Prefix + Prop.Name, {}, std::move(*Value)});
        }
    }

    TComponent& FRoot;
    TNameScope FScope;
    std::vector<TComponent*> FWritten;
};

}  // namespace

TFormObject WriteComponentToForm(TComponent* Root) { return TFormWriter(*Root).Write(); }

String WriteComponentToText(TComponent* Root) { return FormatFormText(WriteComponentToForm(Root)); }

void WriteComponentToFile(TComponent* Root, const String& FileName)
{
    const String Text = WriteComponentToText(Root);
    std::ofstream File(FileName, std::ios::binary | std::ios::trunc);
    if (!File) throw EFCreateError("Cannot create file " + FileName);
    File.write(Text.data(), static_cast<std::streamsize>(Text.size()));
    if (!File) throw EFCreateError("Cannot write file " + FileName);
}

}  // namespace vantrel::vcl
