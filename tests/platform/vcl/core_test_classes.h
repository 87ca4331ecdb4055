/*
 * Declares a component, a small persistent font and a root form whose accessors give streaming
 * code something to read and write. The widget owns its font and string list through unique_ptr,
 * while parent, children and buddy are raw pointers from one widget to another. The form's
 * handlers have the signatures of the widget's two events, so a root can be wired to the widgets
 * below it. Public counters and logs sit beside the properties for tests to read after a load.
 */
#pragma once
// Small component classes that publish one property of every kind, for the streaming and
// property tests. Widgets nest like controls: a widget's parent is the widget whose block
// contains it.

#include <cstdint>
#include <memory>
#include <vector>

#include <vantrel/platform/vcl/closure.h>
#include <vantrel/platform/vcl/colors.h>
#include <vantrel/platform/vcl/component.h>
#include <vantrel/platform/vcl/properties.h>
#include <vantrel/platform/vcl/set.h>
#include <vantrel/platform/vcl/streaming/form_value.h>
#include <vantrel/platform/vcl/strings.h>

namespace vantrel::vcl::test {

enum TTestShape { tsCircle, tsSquare, tsTriangle };
// The argument's type picks the overload, so each enum in this namespace is matched to its own
// description through argument-dependent lookup.
const TEnumInfo& EnumInfo(TTestShape);

enum TTestOption { toBold, toItalic, toUnderline, toStrike };
using TTestOptions = TSet<TTestOption>;
const TEnumInfo& EnumInfo(TTestOption);

using TTestCountEvent = TClosure<void(TObject* Sender, int& Count)>;

class TTestFont : public TPersistent {
public:
    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }
    void Assign(TPersistent* Source) override;

    const String& Name() const { return FName; }
    // The setters of this class only store the value; nobody is told of the change.
    void SetName(const String& Value) { FName = Value; }
    int Size() const { return FSize; }
    void SetSize(int Value) { FSize = Value; }
    TTestOptions Style() const { return FStyle; }
    void SetStyle(TTestOptions Value) { FStyle = Value; }

private:
    String FName = "Sans";
    int FSize = 8;
    TTestOptions FStyle;
};

struct TTestNode {
    String Text;
    int State = 0;
    // Children are held by value, so copying a node copies the whole subtree below it.
    std::vector<TTestNode> Children;
};

class TTestWidget : public TComponent {
public:
    explicit TTestWidget(TComponent* AOwner);
    ~TTestWidget() override;

    static TClass StaticClass();
    // StaticClass is bound at compile time, so a subclass that overrides nothing, such as
    // TUndescribedWidget, reports the description of TTestWidget.
    TClass ClassType() const override { return StaticClass(); }

    // Published properties.
    int Left() const { return FLeft; }
    void SetLeft(int Value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    const String& Caption() const { return FCaption; }
    void SetCaption(const String& Value) { FCaption = Value; }
    TTestShape Shape() const { return FShape; }
    void SetShape(TTestShape Value) { FShape = Value; }
    TTestOptions Options() const { return FOptions; }
    void SetOptions(TTestOptions Value) { FOptions = Value; }
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    // Negative counts are refused with EInvalidOperation.
    int Count() const { return FCount; }
    void SetCount(int Value);
    std::uint16_t ClickKey = 113;
    TNotifyEvent OnClick;
    // Handlers get Count by reference, so a value they write reaches the code that fired the
    // event.
    TTestCountEvent OnCount;
    // Borrowed: the widget keeps ownership, and callers change the font in place because there is
    // no setter.
    TTestFont* Font() const { return FFont.get(); }
    TStringList* Lines() const { return FLines.get(); }
    TTestWidget* Buddy() const { return FBuddy; }
    void SetBuddy(TTestWidget* Value);
    // Returns a copy, so editing the result leaves the widget alone until SetGlyph is called.
    TBytes Glyph() const { return FGlyph; }
    void SetGlyph(const TBytes& Value) { FGlyph = Value; }
    std::vector<TTestNode> Nodes;

    TTestWidget* Parent() const { return FParent; }
    // A reference to the live list; copy it before a loop that may reparent widgets.
    const std::vector<TTestWidget*>& Children() const { return FChildren; }
    void SetParent(TTestWidget* Value);
    TComponent* GetParentComponent() const override { return FParent; }

    // What the tests look at.
    int LoadedCalls = 0;
    bool LoadingWhenLeftSet = false;
    TComponentState StateWhenLoaded;
    // One value for the whole process, so it carries over from one test to the next.
    static int Live;

protected:
    void SetParentComponent(TComponent* Value) override;
    void Loaded() override;
    void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    bool WriteNodes(TFormValue& Out);
    void ReadNodes(const TFormValue& In);

    int FLeft = 0;
    bool FVisible = true;
    String FCaption;
    TTestShape FShape = tsCircle;
    // Starts with one member, so an empty set differs from the initial value.
    TTestOptions FOptions{toBold};
    TColor FColor = clBtnFace;
    int FCount = 0;
    std::unique_ptr<TTestFont> FFont = std::make_unique<TTestFont>();
    std::unique_ptr<TStringList> FLines = std::make_unique<TStringList>();
    // A raw pointer does not notice the other widget's destruction, so it must be reset before
    // that widget goes.
    TTestWidget* FBuddy = nullptr;
    TBytes FGlyph;
    TTestWidget* FParent = nullptr;
    std::vector<TTestWidget*> FChildren;
};

// A root with handlers for the widgets' events, and a log of Loaded calls.
class TTestForm : public TComponent {
public:
    using TComponent::TComponent;

    static TClass StaticClass();
    TClass ClassType() const override { return StaticClass(); }

    const String& Caption() const { return FCaption; }
    void SetCaption(const String& Value) { FCaption = Value; }
    TNotifyEvent OnShow;

    void FormShow(TObject* Sender);
    void WidgetClick(TObject* Sender);
    void WidgetCount(TObject* Sender, int& Count);

    std::vector<String> LoadOrder;
    std::vector<String> Calls;

protected:
    void Loaded() override;

private:
    String FCaption;
};

// Inherits a description without declaring its own.
class TUndescribedWidget : public TTestWidget {
public:
    using TTestWidget::TTestWidget;
};

// Registers the test classes (once; later calls do nothing).
void RegisterTestClasses();

}  // namespace vantrel::vcl::test
