#include <vantrel/platform/vcl/streaming/form_writer.h>

#include <fstream>
#include <typeinfo>
#include <vector>

#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/properties.h>
#include <vantrel/platform/vcl/property_access.h>
#include <vantrel/platform/vcl/streaming/filer_access.h>
#include <vantrel/platform/vcl/streaming/form_limits.h>
#include <vantrel/platform/vcl/streaming/form_printer.h>

namespace vantrel::vcl {

namespace {

// Sub-objects that lead back to themselves must not write forever.
constexpr int kMaxSubObjectDepth = 16;

// Marks a component as being written for as long as the writer works on it.
class TWritingMark {
public:
    // Remembers whether the mark was already there, so that a nested write of the same component
    // does not take off the mark of the outer one.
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
        // The root counts as depth 1, so 64 levels pass and the 65th is refused. The parser's
        // header gives the same limit, which keeps written forms readable.
        if (Depth > kMaxComponentDepth) throw EWriteError("Components nested too deeply at " + C.Name());
        // A class that does not describe itself would be read back as its base class.
        if (C.ClassType()->Type() != typeid(C))
            throw EWriteError("Class " + C.ClassName() + " does not describe itself (StaticClass / ClassType)");
        // Stays until the function returns, so a component is still marked while its children are
        // written.
        TWritingMark mark(C);
        TFormObject obj;
        obj.Name = C.Name();
        obj.ClassName = C.ClassType()->Name();
        WriteProperties(C, String(), obj.Properties, 0);
        std::vector<TComponent*> children;
        TFilerAccess::GetChildren(
            C, [&children](TComponent* Child) { children.push_back(Child); }, &FRoot);
        for (TComponent* child : children) {
            // Searches the children of the whole tree, not just of this parent. A component
            // reported by two parents would otherwise be written twice, and a cycle would run on
            // until the depth limit.
            for (TComponent* seen : FWritten)
                if (seen == child) throw EWriteError("Component " + child->Name() + " is named twice as a child");
            FWritten.push_back(child);
            obj.Children.push_back(WriteComponent(*child, Depth + 1));
        }
        return obj;
    }

    void WriteProperties(TPersistent& Instance, const String& Prefix, std::vector<TFormProperty>& Out, int Depth)
    {
        if (Depth > kMaxSubObjectDepth) throw EWriteError("Sub-objects nested too deeply at " + Prefix);
        for (const TPropInfo& prop : Instance.ClassType()->Properties()) {
            if (!IsStoredValue(Instance, prop)) continue;
            if (prop.Kind == pkClass) {
                if (TPersistent* sub = prop.GetObject(Instance))
                    WriteProperties(*sub, Prefix + prop.Name + ".", Out, Depth + 1);
                continue;
            }
            if (auto value = GetPropertyValue(Instance, prop, FScope)) {
                // What the reader would refuse is not written.
                if (NestsDeeperThan(*value, kMaxValueDepth))
                    throw EWriteError("Values nested too deeply at " + Prefix + prop.Name);
                Out.push_back(TFormProperty{Prefix + prop.Name, {}, std::move(*value)});
            }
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
    // The text is complete before the file is opened, because opening truncates it: a component
    // that cannot be written leaves an existing file as it was.
    const String text = WriteComponentToText(Root);
    std::ofstream file(FileName, std::ios::binary | std::ios::trunc);
    if (!file) throw EFCreateError("Cannot create file " + FileName);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!file) throw EFCreateError("Cannot write file " + FileName);
}

}  // namespace vantrel::vcl
