/*
 * Implements the font, widget and form classes that the property and registry tests work on. Each
 * class publishes its properties through a description built once in StaticClass, and the form
 * also publishes the handlers that events can name. Widgets keep parent and buddy links apart from
 * ownership, so setters, destructor and Notification together have to keep those pointers valid.
 * Nested nodes are turned into form values and back by two recursive helpers.
 */
#include "core_test_classes.h"

#include <algorithm>

#include <vantrel/platform/vcl/class_registry.h>
#include <vantrel/platform/vcl/exceptions.h>

namespace vantrel::vcl::test {

// Goes up in the constructor and down in the destructor, so a test can tell whether widgets were
// left behind.
int TTestWidget::Live = 0;

// The argument only selects the overload by its type; its value is not read.
const TEnumInfo& EnumInfo(TTestShape)
{
    static const TEnumInfo info{"TTestShape", {"tsCircle", "tsSquare", "tsTriangle"}};
    return info;
}

const TEnumInfo& EnumInfo(TTestOption)
{
    static const TEnumInfo info{"TTestOption", {"toBold", "toItalic", "toUnderline", "toStrike"}};
    return info;
}

TClass TTestFont::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TTestFont, TPersistent>("TTestFont")
                                       .Property("Name", &TTestFont::Name, &TTestFont::SetName, String("Sans"))
                                       .Property("Size", &TTestFont::Size, &TTestFont::SetSize, 8)
                                       .Property("Style", &TTestFont::Style, &TTestFont::SetStyle, TTestOptions{});
    return &info;
}

// The cast gives null both for a null source and for a foreign class, so either case ends in the
// base method, which raises the conversion error.
void TTestFont::Assign(TPersistent* Source)
{
    if (auto* other = dynamic_cast<TTestFont*>(Source)) {
        FName = other->FName;
        FSize = other->FSize;
        FStyle = other->FStyle;
        return;
    }
    TPersistent::Assign(Source);
}

TTestWidget::TTestWidget(TComponent* AOwner) : TComponent(AOwner) { ++Live; }

TTestWidget::~TTestWidget()
{
    // Leaves the parent's child list first, so that the list keeps no pointer to a freed widget.
    SetParent(nullptr);
    // The children are not freed here, since ownership decides that. Their back pointers are
    // cleared directly, because SetParent would erase from FChildren while this loop walks it.
    for (TTestWidget* child : FChildren) child->FParent = nullptr;
    --Live;
}

TClass TTestWidget::StaticClass()
{
    // The order of these calls is the order of the table. The last argument of Left, Visible,
    // Shape, Options and Color is the default, and a value equal to it is not written; Caption and
    // Count have none. ClickKey and the events are reached as fields, without accessors. Font has
    // only a getter, so a path has to go on to one of its own properties.
    static const TClassInfo info =
        TClassBuilder<TTestWidget, TComponent>("TTestWidget")
            .Property("Left", &TTestWidget::Left, &TTestWidget::SetLeft, 0)
            .Property("Visible", &TTestWidget::Visible, &TTestWidget::SetVisible, true)
            .Property("Caption", &TTestWidget::Caption, &TTestWidget::SetCaption)
            .Property("Shape", &TTestWidget::Shape, &TTestWidget::SetShape, tsCircle)
            .Property("Options", &TTestWidget::Options, &TTestWidget::SetOptions, TTestOptions{toBold})
            .Color("Color", &TTestWidget::Color, &TTestWidget::SetColor, clBtnFace)
            .Property("Count", &TTestWidget::Count, &TTestWidget::SetCount)
            .Property("ClickKey", &TTestWidget::ClickKey, std::uint16_t{113})
            .Property("OnClick", &TTestWidget::OnClick)
            .Property("OnCount", &TTestWidget::OnCount)
            .Property("Font", &TTestWidget::Font)
            .Property("Lines", &TTestWidget::Lines)
            .Property("Buddy", &TTestWidget::Buddy, &TTestWidget::SetBuddy)
            .Binary("Glyph", &TTestWidget::Glyph, &TTestWidget::SetGlyph)
            .Custom("Nodes", &TTestWidget::WriteNodes, &TTestWidget::ReadNodes);
    return &info;
}

void TTestWidget::SetLeft(int Value)
{
    // Notes whether this call came while the component was being loaded, so a test can tell
    // streaming from ordinary use.
    LoadingWhenLeftSet = ComponentState().Contains(csLoading);
    FLeft = Value;
}

void TTestWidget::SetCount(int Value)
{
    // Checked before the field changes, so a refused value leaves the old count in place.
    if (Value < 0) throw EInvalidOperation("Count cannot be negative");
    FCount = Value;
}

void TTestWidget::SetBuddy(TTestWidget* Value)
{
    if (FBuddy == Value) return;
    // The old buddy is released before the pointer is overwritten, and the new one is registered
    // after. Without the registration, this widget would not hear when a buddy under another owner
    // is freed.
    if (FBuddy != nullptr) FBuddy->RemoveFreeNotification(this);
    FBuddy = Value;
    if (FBuddy != nullptr) FBuddy->FreeNotification(this);
}

void TTestWidget::SetParent(TTestWidget* Value)
{
    if (FParent == Value) return;
    // Each child stands in just one parent's list: it leaves the old one before it is appended to
    // the new. The early return above keeps a child's place when the parent does not change.
    if (FParent != nullptr) std::erase(FParent->FChildren, this);
    FParent = Value;
    if (FParent != nullptr) FParent->FChildren.push_back(this);
}

// A parent that is not a TTestWidget, such as the form, turns into null here, and the widget ends
// up with no parent link.
void TTestWidget::SetParentComponent(TComponent* Value) { SetParent(dynamic_cast<TTestWidget*>(Value)); }

void TTestWidget::Loaded()
{
    // Taken before the base call, so that the snapshot shows the state in which Loaded was
    // entered.
    StateWhenLoaded = ComponentState();
    ++LoadedCalls;
    if (auto* form = dynamic_cast<TTestForm*>(Owner())) form->LoadOrder.push_back(Name());
    TComponent::Loaded();
}

void TTestWidget::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    // Children that belong to another owner than Root are passed over.
    for (TTestWidget* child : FChildren)
        if (child->Owner() == Root) Proc(child);
}

void TTestWidget::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    // Only the address is compared. When a component is being freed, its derived part may already
    // be gone, so nothing should be read from it here.
    if (Operation == opRemove && AComponent == FBuddy) FBuddy = nullptr;
}

namespace {

// Text is always written, but State only when it is not 0 and Nodes only when there are children.
// A node 'x' with one child 'y' becomes an item with Text and a nested Nodes list.
TFormValue NodesValue(const std::vector<TTestNode>& Nodes)
{
    std::vector<TFormItem> items;
    for (const TTestNode& node : Nodes) {
        TFormItem item;
        item.Add("Text", TFormValue::FromString(node.Text));
        if (node.State != 0) item.Add("State", TFormValue::FromInteger(node.State));
        if (!node.Children.empty()) item.Add("Nodes", NodesValue(node.Children));
        items.push_back(std::move(item));
    }
    return TFormValue::FromItems(std::move(items));
}

// Names are matched without regard to case and in any order; if one is repeated, the last value
// wins. An unknown name raises an error at that property's position in the text.
std::vector<TTestNode> NodesFrom(const TFormValue& In)
{
    std::vector<TTestNode> nodes;
    for (const TFormItem& item : In.AsItems()) {
        TTestNode node;
        for (const TFormProperty& p : item.Properties) {
            if (SameText(p.Name, "Text"))
                node.Text = p.Value.AsString();
            else if (SameText(p.Name, "State"))
                node.State = static_cast<int>(p.Value.AsInteger());
            else if (SameText(p.Name, "Nodes"))
                node.Children = NodesFrom(p.Value);
            else
                throw EParserError(p.Pos.Line, p.Pos.Column, "Unknown node property " + p.Name);
        }
        nodes.push_back(std::move(node));
    }
    return nodes;
}

}  // namespace

bool TTestWidget::WriteNodes(TFormValue& Out)
{
    // False tells the caller that there is nothing to write, and Out stays untouched.
    if (Nodes.empty()) return false;
    Out = NodesValue(Nodes);
    return true;
}

// The new list is complete before it is assigned, so an error in the input leaves the old nodes as
// they were.
void TTestWidget::ReadNodes(const TFormValue& In) { Nodes = NodesFrom(In); }

TClass TTestForm::StaticClass()
{
    // An event finds these methods by name, but the signature must fit too: WidgetCount takes a
    // second argument and is refused for OnClick.
    static const TClassInfo info = TClassBuilder<TTestForm, TComponent>("TTestForm")
                                       .Property("Caption", &TTestForm::Caption, &TTestForm::SetCaption)
                                       .Property("OnShow", &TTestForm::OnShow)
                                       .Method("FormShow", &TTestForm::FormShow)
                                       .Method("WidgetClick", &TTestForm::WidgetClick)
                                       .Method("WidgetCount", &TTestForm::WidgetCount);
    return &info;
}

void TTestForm::FormShow(TObject*) { Calls.push_back("FormShow"); }

void TTestForm::WidgetClick(TObject* Sender)
{
    auto* c = dynamic_cast<TComponent*>(Sender);
    // A null sender, or one that is not a component, is recorded as "?".
    Calls.push_back("WidgetClick " + (c != nullptr ? c->Name() : String("?")));
}

void TTestForm::WidgetCount(TObject*, int& Count) { Count += 1; }

void TTestForm::Loaded()
{
    // Widgets owned directly by this form append their names to the same list, so it shows the
    // order in which the Loaded calls came.
    LoadOrder.push_back(Name());
    TComponent::Loaded();
}

// May be called again before each test, since registering the same description twice changes
// nothing.
void RegisterTestClasses()
{
    RegisterClasses({TTestWidget::StaticClass(), TTestForm::StaticClass(), TTestFont::StaticClass()});
}

}  // namespace vantrel::vcl::test
