#include "core_test_classes.h"

#include <algorithm>

#include <vantrel/platform/vcl/class_registry.h>
#include <vantrel/platform/vcl/exceptions.h>

namespace vantrel::vcl::test {

int TTestWidget::Live = 0;

const TEnumInfo& EnumInfo(TTestShape)
{
    static const TEnumInfo Info{"TTestShape", {"tsCircle", "tsSquare", "tsTriangle"}};
    return Info;
}

const TEnumInfo& EnumInfo(TTestOption)
{
    static const TEnumInfo Info{"TTestOption", {"toBold", "toItalic", "toUnderline", "toStrike"}};
    return Info;
}

TClass TTestFont::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TTestFont, TPersistent>("TTestFont")
                                       .Property("Name", &TTestFont::Name, &TTestFont::SetName, String("Sans"))
                                       .Property("Size", &TTestFont::Size, &TTestFont::SetSize, 8)
                                       .Property("Style", &TTestFont::Style, &TTestFont::SetStyle, TTestOptions{});
    return &Info;
}

void TTestFont::Assign(TPersistent* Source)
{
    if (auto* Other = dynamic_cast<TTestFont*>(Source)) {
        FName = Other->FName;
        FSize = Other->FSize;
        FStyle = Other->FStyle;
        return;
    }
    TPersistent::Assign(Source);
}

TTestWidget::TTestWidget(TComponent* AOwner) : TComponent(AOwner) { ++Live; }

TTestWidget::~TTestWidget()
{
    SetParent(nullptr);
    for (TTestWidget* Child : FChildren) Child->FParent = nullptr;
    --Live;
}

TClass TTestWidget::StaticClass()
{
    static const TClassInfo Info =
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
    return &Info;
}

void TTestWidget::SetLeft(int Value)
{
    LoadingWhenLeftSet = ComponentState().Contains(csLoading);
    FLeft = Value;
}

void TTestWidget::SetCount(int Value)
{
    if (Value < 0) throw EInvalidOperation("Count cannot be negative");
    FCount = Value;
}

void TTestWidget::SetBuddy(TTestWidget* Value)
{
    if (FBuddy == Value) return;
    if (FBuddy != nullptr) FBuddy->RemoveFreeNotification(this);
    FBuddy = Value;
    if (FBuddy != nullptr) FBuddy->FreeNotification(this);
}

void TTestWidget::SetParent(TTestWidget* Value)
{
    if (FParent == Value) return;
    if (FParent != nullptr) std::erase(FParent->FChildren, this);
    FParent = Value;
    if (FParent != nullptr) FParent->FChildren.push_back(this);
}

void TTestWidget::SetParentComponent(TComponent* Value) { SetParent(dynamic_cast<TTestWidget*>(Value)); }

void TTestWidget::Loaded()
{
    StateWhenLoaded = ComponentState();
    ++LoadedCalls;
    if (auto* Form = dynamic_cast<TTestForm*>(Owner())) Form->LoadOrder.push_back(Name());
    TComponent::Loaded();
}

void TTestWidget::GetChildren(const TGetChildProc& Proc, TComponent* Root)
{
    for (TTestWidget* Child : FChildren)
        if (Child->Owner() == Root) Proc(Child);
}

void TTestWidget::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FBuddy) FBuddy = nullptr;
}

namespace {

TFormValue NodesValue(const std::vector<TTestNode>& Nodes)
{
    std::vector<TFormItem> Items;
    for (const TTestNode& Node : Nodes) {
        TFormItem Item;
        Item.Add("Text", TFormValue::FromString(Node.Text));
        if (Node.State != 0) Item.Add("State", TFormValue::FromInteger(Node.State));
        if (!Node.Children.empty()) Item.Add("Nodes", NodesValue(Node.Children));
        Items.push_back(std::move(Item));
    }
    return TFormValue::FromItems(std::move(Items));
}

std::vector<TTestNode> NodesFrom(const TFormValue& In)
{
    std::vector<TTestNode> Nodes;
    for (const TFormItem& Item : In.AsItems()) {
        TTestNode Node;
        for (const TFormProperty& P : Item.Properties) {
            if (SameText(P.Name, "Text"))
                Node.Text = P.Value.AsString();
            else if (SameText(P.Name, "State"))
                Node.State = static_cast<int>(P.Value.AsInteger());
            else if (SameText(P.Name, "Nodes"))
                Node.Children = NodesFrom(P.Value);
            else
                throw EParserError(P.Pos.Line, P.Pos.Column, "Unknown node property " + P.Name);
        }
        Nodes.push_back(std::move(Node));
    }
    return Nodes;
}

}  // namespace

bool TTestWidget::WriteNodes(TFormValue& Out)
{
    if (Nodes.empty()) return false;
    Out = NodesValue(Nodes);
    return true;
}

void TTestWidget::ReadNodes(const TFormValue& In) { Nodes = NodesFrom(In); }

TClass TTestForm::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TTestForm, TComponent>("TTestForm")
                                       .Property("Caption", &TTestForm::Caption, &TTestForm::SetCaption)
                                       .Property("OnShow", &TTestForm::OnShow)
                                       .Method("FormShow", &TTestForm::FormShow)
                                       .Method("WidgetClick", &TTestForm::WidgetClick)
                                       .Method("WidgetCount", &TTestForm::WidgetCount);
    return &Info;
}

void TTestForm::FormShow(TObject*) { Calls.push_back("FormShow"); }

void TTestForm::WidgetClick(TObject* Sender)
{
    auto* C = dynamic_cast<TComponent*>(Sender);
    Calls.push_back("WidgetClick " + (C != nullptr ? C->Name() : String("?")));
}

void TTestForm::WidgetCount(TObject*, int& Count) { Count += 1; }

void TTestForm::Loaded()
{
    LoadOrder.push_back(Name());
    TComponent::Loaded();
}

void RegisterTestClasses()
{
    RegisterClasses({TTestWidget::StaticClass(), TTestForm::StaticClass(), TTestFont::StaticClass()});
}

}  // namespace vantrel::vcl::test
