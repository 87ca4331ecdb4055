/*
 * Checks the published-property machinery through small test classes: how a property table is
 * built and inherited, which values count as stored, and how values pass to text and back through
 * SetPropertyText and GetPropertyText. The CoreProperties tests share a fixture whose form owns
 * two widgets, because text that names a handler or a component is looked up along the owner
 * chain. The colour and registry tests do without that fixture and prepare what they need
 * themselves. Class descriptors are compared by address throughout, so each class has to hand out
 * the same one on every call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core_test_classes.h"
#include <vantrel/platform/vcl/class_registry.h>
#include <vantrel/platform/vcl/colors.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/properties.h>
#include <vantrel/platform/vcl/property_access.h>

namespace vantrel::vcl {
namespace {

using test::TTestFont;
using test::TTestForm;
using test::TTestWidget;

// Changes a base default and adds a property of its own.
class TWideWidget : public TTestWidget {
public:
    using TTestWidget::TTestWidget;
    // The descriptor is a function-local static, built on the first call and kept for the rest of
    // the run, so its address can stand for the class in comparisons.
    static TClass StaticClass()
    {
        // Stored qualifies the property declared just before it, so the test on 100 governs Width
        // and leaves Left alone. Left is declared again only to replace its inherited default with
        // 5.
        static const TClassInfo info = TClassBuilder<TWideWidget, TTestWidget>("TWideWidget")
                                           .Property("Left", &TWideWidget::Left, &TWideWidget::SetLeft, 5)
                                           .Property("Width", &TWideWidget::Width)
                                           .Stored([](TWideWidget& W) { return W.Width > 100; });
        return &info;
    }
    // Must return this class's own descriptor; without the override an instance would report
    // TTestWidget and its table, which has no Width.
    TClass ClassType() const override { return StaticClass(); }
    int Width = 0;
};

// The form is the root that names are resolved against; W1 and W2 are its components and can refer
// to each other by name.
class CoreProperties : public ::testing::Test {
protected:
    // Runs before every test in the fixture, so RegisterTestClasses has to bear repeated calls
    // within one process.
    void SetUp() override
    {
        test::RegisterTestClasses();
        Form = std::make_unique<TTestForm>(nullptr);
        Form->SetName("Form1");
        W1 = new TTestWidget(Form.get());
        W1->SetName("W1");
        W2 = new TTestWidget(Form.get());
        W2->SetName("W2");
    }

    // Owns the form, and through it the widgets; the raw pointers below are valid only while the
    // form lives. A test that deletes a widget itself should null its pointer, as the Buddy test
    // does.
    std::unique_ptr<TTestForm> Form;
    TTestWidget* W1 = nullptr;
    TTestWidget* W2 = nullptr;
};

TEST_F(CoreProperties, TableListsBasePropertiesFirstWithTheirKinds)
{
    struct TEntry {
        const char* Name;
        TPropKind Kind;
    };
    // The order matters as much as the content: the loop compares entry by entry, with the
    // inherited Name and Tag ahead of what the widget adds.
    const TEntry expected[] = {
        {"Name", pkString},    {"Tag", pkInteger},       {"Left", pkInteger},    {"Visible", pkBoolean},
        {"Caption", pkString}, {"Shape", pkEnumeration}, {"Options", pkSet},     {"Color", pkColor},
        {"Count", pkInteger},  {"ClickKey", pkInteger},  {"OnClick", pkEvent},   {"OnCount", pkEvent},
        {"Font", pkClass},     {"Lines", pkClass},       {"Buddy", pkComponent}, {"Glyph", pkCustom},
        {"Nodes", pkCustom},
    };
    const auto& props = TTestWidget::StaticClass()->Properties();
    // Has to stop the test on a mismatch, since the loop indexes both lists with one counter.
    ASSERT_EQ(props.size(), std::size(expected));
    for (std::size_t i = 0; i < props.size(); ++i) {
        EXPECT_EQ(props[i].Name, expected[i].Name);
        EXPECT_EQ(props[i].Kind, expected[i].Kind) << expected[i].Name;
    }
    // Lookup ignores case, and a miss gives a null pointer instead of an exception. The range is
    // kept beside the kind: ClickKey is a plain pkInteger, yet limited to 0..65535.
    const TPropInfo* clickKey = TTestWidget::StaticClass()->FindProperty("clickkey");
    ASSERT_NE(clickKey, nullptr);
    EXPECT_EQ(clickKey->MinValue, 0);
    EXPECT_EQ(clickKey->MaxValue, 65535);
    EXPECT_EQ(TTestWidget::StaticClass()->FindProperty("Missing"), nullptr);
    EXPECT_NE(TTestForm::StaticClass()->FindMethod("widgetclick"), nullptr);

    // A redeclared property keeps its place; a new one goes last.
    const auto& wide = TWideWidget::StaticClass()->Properties();
    // Seventeen inherited entries become eighteen: Left is replaced in place at index 2, after
    // Name and Tag, and only Width is appended.
    ASSERT_EQ(wide.size(), props.size() + 1);
    EXPECT_EQ(wide[2].Name, "Left");
    EXPECT_EQ(wide[2].OrdDefault, 5);
    EXPECT_EQ(wide.back().Name, "Width");
    EXPECT_EQ(TWideWidget::StaticClass()->Parent(), TTestWidget::StaticClass());
}

TEST_F(CoreProperties, DefaultsAndStoredDecideWhatIsWritten)
{
    TWideWidget w(nullptr);
    const TClass c = TWideWidget::StaticClass();
    EXPECT_TRUE(IsStoredValue(w, *c->FindProperty("Left")));  // 0 is no longer the default
    w.SetLeft(5);
    EXPECT_FALSE(IsStoredValue(w, *c->FindProperty("Left")));
    // Width is 0 and its predicate asks for more than 100, so it is skipped; 101 is the first
    // value that passes.
    EXPECT_FALSE(IsStoredValue(w, *c->FindProperty("Width")));
    w.Width = 101;
    EXPECT_TRUE(IsStoredValue(w, *c->FindProperty("Width")));
    EXPECT_FALSE(IsStoredValue(w, *c->FindProperty("Name")));
    // The comparison is with the declared default, not with emptiness: a fresh widget's Options
    // are skipped, while clearing them to the empty set makes them worth writing.
    EXPECT_FALSE(IsStoredValue(w, *c->FindProperty("Options")));
    w.SetOptions({});
    EXPECT_TRUE(IsStoredValue(w, *c->FindProperty("Options")));
    EXPECT_TRUE(IsStoredValue(w, *c->FindProperty("Caption")));  // no default: always
}

TEST_F(CoreProperties, SetAndGetTextOfEveryKind)
{
    struct TCase {
        const char* Path;
        const char* Text;
        const char* Back;
    };
    // Back is the normal form, which often differs from the input: $1F reads back as 31, set
    // members come in declaration order, and character codes become letters where they can. An
    // empty collection reads back as no text at all. Colours without a name come back in decimal
    // here, so $00123456 gives 1193046, unlike ColorToString, which keeps the hexadecimal form.
    const TCase cases[] = {
        {"Left", "150", "150"},
        {"Left", "-7", "-7"},
        {"Left", "$1F", "31"},
        {"Tag", "-2147483648", "-2147483648"},
        {"Visible", "false", "False"},
        {"Visible", "TRUE", "True"},
        {"Caption", "'it''s'#13#10'next'", "'it''s'#13#10'next'"},
        {"Caption", "''", "''"},
        {"Caption", "#$41'b'", "'Ab'"},
        {"Caption", "'caf'#233", "'café'"},
        {"Caption", "'J'#{C3}#1046", "'J'#{C3}'Ж'"},
        {"Shape", "TSSQUARE", "tsSquare"},
        {"Options", "[toStrike, toBold]", "[toBold, toStrike]"},
        {"Options", "[]", "[]"},
        {"Color", "clSilver", "clSilver"},
        {"Color", "clbtnface", "clBtnFace"},
        {"Color", "$80000005", "clWindow"},
        {"Color", "$00123456", "1193046"},
        {"Color", "-1", "-1"},
        {"Color", "clLtGray", "clSilver"},
        {"ClickKey", "65535", "65535"},
        {"Name", "'Renamed'", "'Renamed'"},
        {"Font.Name", "'Arial'", "'Arial'"},
        {"font.style", "[toItalic]", "[toItalic]"},
        {"Lines.Strings", "('a' 'b''c')", "(\n  'a'\n  'b''c')"},
        {"Glyph", "{ 0a1B\n ff }", "{\n  0A1BFF}"},
        {"Nodes", "< item Text = 'x' Nodes = < item Text = 'y' end > end >",
         "<\n  item\n    Text = 'x'\n    Nodes = <\n      item\n        Text = 'y'\n      end>\n  end>"},
        {"Nodes", "<>", ""},
    };
    // The cases run in order on one widget, so each overwrites the value left by an earlier case
    // with the same path.
    for (const TCase& item : cases) {
        SetPropertyText(W1, item.Path, item.Text);
        EXPECT_EQ(GetPropertyText(W1, item.Path), item.Back) << item.Path << " = " << item.Text;
    }
    // Reading through the getters shows that the text reached the object itself, which a round
    // trip through text alone would not prove. The values are those of the last case for each
    // path; clLtGray equals clSilver, which is why the name read back was clSilver.
    EXPECT_EQ(W1->Name(), "Renamed");
    EXPECT_EQ(W1->Font()->Name(), "Arial");
    EXPECT_EQ(W1->Lines()->CommaText(), "a,b'c");
    EXPECT_EQ(W1->Color(), clLtGray);
}

TEST_F(CoreProperties, EventsNameHandlersAlongTheOwnerChain)
{
    // The handler is found on the form, the widget's owner, without regard to case; reading it
    // back gives the published spelling.
    SetPropertyText(W1, "OnClick", "widgetclick");
    ASSERT_TRUE(W1->OnClick.Assigned());
    W1->OnClick(W1);
    EXPECT_EQ(Form->Calls, (std::vector<String>{"WidgetClick W1"}));
    EXPECT_EQ(GetPropertyText(W1, "OnClick"), "WidgetClick");
    // Events compare equal when they are bound to the same object and method, however the binding
    // was made.
    EXPECT_TRUE(W1->OnClick == TNotifyEvent::Bind(Form.get(), &TTestForm::WidgetClick));

    SetPropertyText(W1, "OnCount", "WidgetCount");
    // The handler receives the count by reference, so its increment from 1 to 2 proves that the
    // typed call reached it.
    int count = 1;
    W1->OnCount(W1, count);
    EXPECT_EQ(count, 2);

    // The root's own events, and an explicit root.
    SetPropertyText(Form.get(), "OnShow", "FormShow");
    EXPECT_EQ(GetPropertyText(Form.get(), "OnShow"), "FormShow");
    // With no owner the widget cannot find the form, so setting needs the root passed in.
    // GetPropertyText is given no root here, hence the empty name although the event is bound.
    TTestWidget loose(nullptr);
    SetPropertyText(&loose, "OnClick", "WidgetClick", Form.get());
    EXPECT_EQ(GetPropertyText(&loose, "OnClick"), "");  // no owner chain leads to the form

    // A handler nobody published has no name; empty text clears.
    W2->OnClick = [](TObject*) {};
    EXPECT_EQ(GetPropertyText(W2, "OnClick"), "");
    SetPropertyText(W1, "OnClick", "");
    EXPECT_FALSE(W1->OnClick.Assigned());
}

TEST_F(CoreProperties, ReferencesNameComponentsAndForgetFreedOnes)
{
    SetPropertyText(W1, "Buddy", "w2");
    EXPECT_EQ(W1->Buddy(), W2);
    EXPECT_EQ(GetPropertyText(W1, "Buddy"), "W2");
    // Freeing a component must clear the references others hold to it; otherwise Buddy would be
    // left pointing at a destroyed widget.
    delete W2;
    W2 = nullptr;
    EXPECT_EQ(W1->Buddy(), nullptr);
    EXPECT_EQ(GetPropertyText(W1, "Buddy"), "");

    // A component may refer to itself. Blank text clears a reference, whereas for an integer such
    // as Left empty text is an error.
    SetPropertyText(W1, "Buddy", "W1");
    EXPECT_EQ(W1->Buddy(), W1);
    SetPropertyText(W1, "Buddy", " ");
    EXPECT_EQ(W1->Buddy(), nullptr);
}

TEST_F(CoreProperties, BadPathsAndValues)
{
    // Bound beforehand so that the end of the test can show that the refused OnClick texts did not
    // disturb it.
    W1->OnClick = TNotifyEvent::Bind(Form.get(), &TTestForm::WidgetClick);
    struct TCase {
        const char* Path;
        const char* Text;
        const char* Message;  // of an EParserError, or of an EPropertyError when Parser is false
        bool Parser;
    };
    // A wrong path raises EPropertyError with no position; wrong text raises EParserError with the
    // line and column of the offending token. In "[toBold, toOval]" the bracket, toBold, the comma
    // and the space fill columns 1 to 9, so toOval is reported at column 10.
    const TCase cases[] = {
        {"Width", "1", "Property Width does not exist", false},
        {"Font.Colour", "1", "Property Font.Colour does not exist", false},
        {"Left.X", "1", "Property Left.X does not exist", false},
        {"Font", "1", "Property Font is an object; name one of its properties", false},
        {"Left", "'x'", "line 1, column 1: Invalid value for Left: Integer expected, found string", true},
        {"Left", "2147483648",
         "line 1, column 1: Invalid value for Left: Value 2147483648 out of range (-2147483648..2147483647)", true},
        {"ClickKey", "70000", "line 1, column 1: Invalid value for ClickKey: Value 70000 out of range (0..65535)",
         true},
        {"Left", "1 2", "line 1, column 3: End of file expected", true},
        {"Left", "", "line 1, column 1: Unexpected end of file; Value expected", true},
        {"Visible", "Yes", "line 1, column 1: Invalid value for Visible: True or False expected, found identifier",
         true},
        {"Shape", "tsOval", "line 1, column 1: Invalid value for Shape: 'tsOval' is not a value of TTestShape", true},
        {"Options", "[toBold, toOval]",
         "line 1, column 10: Invalid value for Options: 'toOval' is not a value of TTestOption", true},
        {"Color", "clPink", "line 1, column 1: Invalid value for Color: 'clPink' is not a colour name", true},
        {"Color", "$100000000", "line 1, column 1: Invalid value for Color: Colour value out of range", true},
        {"Caption", "'open", "line 1, column 1: Unterminated string", true},
        {"OnClick", "Nothing", "line 1, column 1: Invalid value for OnClick: Method Nothing not found in TTestForm",
         true},
        {"OnClick", "WidgetCount",
         "line 1, column 1: Invalid value for OnClick: Method WidgetCount does not match the type of OnClick", true},
        {"Buddy", "Ghost", "line 1, column 1: Invalid value for Buddy: Component Ghost not found", true},
        {"Buddy", "Form1", "line 1, column 1: Invalid value for Buddy: Component Form1 (TTestForm) does not fit", true},
        {"Glyph", "{ 0A1 }", "line 1, column 1: Odd number of digits in binary value", true},
    };
    // Each case must throw: returning normally is recorded as a failure, the Parser flag checks
    // which of the two types arrived, and any other type escapes and fails the test.
    for (const TCase& item : cases) {
        try {
            SetPropertyText(W1, item.Path, item.Text);
            ADD_FAILURE() << item.Path << " = " << item.Text << " was accepted";
        } catch (const EParserError& e) {
            EXPECT_TRUE(item.Parser) << e.Message();
            EXPECT_EQ(e.Message(), item.Message);
        } catch (const EPropertyError& e) {
            EXPECT_FALSE(item.Parser) << e.Message();
            EXPECT_EQ(e.Message(), item.Message);
        }
    }
    // Still the initial 0 after every refused text for Left, so a bad value is rejected before it
    // is assigned.
    EXPECT_EQ(W1->Left(), 0);
    EXPECT_TRUE(W1->OnClick.Assigned());
    EXPECT_THROW(GetPropertyText(W1, "Width"), EPropertyError);
    // A setter's own refusal comes through as it is.
    EXPECT_THROW(SetPropertyText(W1, "Count", "-1"), EInvalidOperation);
}

TEST(CoreColors, NamesAndNumbers)
{
    struct TCase {
        TColor Color;
        const char* Text;
    };
    // Values without a name fall back to eight hexadecimal digits, also when the system bit is
    // set: index 30 is 1E, giving $8000001E. Each text must convert back to the very same value.
    const TCase cases[] = {
        {clBlack, "clBlack"},     {clMaroon, "clMaroon"},         {clSilver, "clSilver"},
        {clWhite, "clWhite"},     {clBtnFace, "clBtnFace"},       {clWindow, "clWindow"},
        {clInfoBk, "clInfoBk"},   {cl3DDkShadow, "cl3DDkShadow"}, {clNone, "clNone"},
        {clDefault, "clDefault"}, {0x00123456, "$00123456"},      {clSystemColor | 30, "$8000001E"},
    };
    for (const TCase& item : cases) {
        EXPECT_EQ(ColorToString(item.Color), item.Text);
        EXPECT_EQ(StringToColor(item.Text), item.Color) << item.Text;
    }
    // A system colour is an index with the top bit set, here index 15; the cast compares it as an
    // unsigned bit pattern. In ordinary colours red is the low byte, so decimal 255 is clRed.
    EXPECT_EQ(static_cast<std::uint32_t>(clBtnFace), 0x8000000Fu);
    EXPECT_EQ(clRed, 0x0000FF);
    EXPECT_EQ(StringToColor("CLRED"), clRed);
    EXPECT_EQ(StringToColor("255"), clRed);
    EXPECT_FALSE(ColorToIdent(0x010203).has_value());
    EXPECT_THROW(StringToColor("reddish"), EConvertError);
}

// Claims a name that another class already has.
class TImpostor : public TComponent {
public:
    using TComponent::TComponent;
    static TClass StaticClass()
    {
        // A separate descriptor under a name already in use, so the registry has to tell the two
        // apart by address and not by name.
        static const TClassInfo info = TClassBuilder<TImpostor, TComponent>("TTestWidget");
        return &info;
    }
    TClass ClassType() const override { return StaticClass(); }
};

TEST(CoreRegistry, ClassesByName)
{
    // This test has no fixture, so it registers the classes itself and also works when run alone.
    test::RegisterTestClasses();
    EXPECT_EQ(FindClass("ttestwidget"), TTestWidget::StaticClass());
    // FindClass reports an unknown name with a null pointer, while GetClass raises an exception
    // that names the class.
    EXPECT_EQ(FindClass("TNoSuchClass"), nullptr);
    EXPECT_EQ(GetClass("TTestForm"), TTestForm::StaticClass());
    try {
        GetClass("TNoSuchClass");
        FAIL() << "GetClass found a class that is not registered";
    } catch (const EClassNotFound& e) {
        EXPECT_EQ(e.Message(), "Class TNoSuchClass not found");
    }
    RegisterClass(TTestWidget::StaticClass());  // again: nothing happens
    // A second class under a registered name is refused, and the first registration stays in
    // force.
    EXPECT_THROW(RegisterClass(TImpostor::StaticClass()), EFilerError);
    EXPECT_EQ(FindClass("TTestWidget"), TTestWidget::StaticClass());

    EXPECT_TRUE(TTestWidget::StaticClass()->CanCreate());
    EXPECT_FALSE(TTestFont::StaticClass()->CanCreate());
    // Created without an owner, so the caller has to free the object. Where CanCreate is false, as
    // for the font, Create throws instead of returning null.
    const std::unique_ptr<TComponent> made(TTestWidget::StaticClass()->Create(nullptr));
    EXPECT_EQ(made->ClassName(), "TTestWidget");
    EXPECT_THROW(TTestFont::StaticClass()->Create(nullptr), EComponentError);
}

TEST(CoreRegistry, PaletteLists)
{
    // The second call repeats a class already on the page and must add nothing, which is why two
    // entries are expected below and not three.
    RegisterComponents("CoreTests", {TTestWidget::StaticClass(), TTestForm::StaticClass()});
    RegisterComponents("CoreTests", {TTestWidget::StaticClass()});
    std::vector<TPaletteEntry> ours;
    // Filters by page, since the palette is shared and may hold entries from elsewhere.
    for (const TPaletteEntry& e : PaletteEntries())
        if (e.Page == "CoreTests") ours.push_back(e);
    ASSERT_EQ(ours.size(), 2u);
    EXPECT_EQ(ours[0].ClassName, "TTestWidget");
    // The icon name is the class name in upper case.
    EXPECT_EQ(ours[0].IconName, "TTESTWIDGET");
    EXPECT_EQ(ours[0].Class, TTestWidget::StaticClass());
    EXPECT_EQ(ours[1].IconName, "TTESTFORM");
    // RegisterTestClasses is not called in this test, so when it runs alone this shows that
    // RegisterComponents also makes a class findable by name.
    EXPECT_EQ(FindClass("TTestForm"), TTestForm::StaticClass());
    EXPECT_THROW(RegisterComponents("CoreTests", {TTestFont::StaticClass()}), EComponentError);
}

}  // namespace
}  // namespace vantrel::vcl
