// The view's published interface: values after creation, setters that recreate the window only
// when they say so, glyph setters that copy, the form file a new view writes, loading with its
// forwarders, the dispatch methods, and registration.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "component/view_fixture.h"
#include "support/vantrel_view_access.h"
#include <vantrel/component/glyph_resources.h>
#include <vantrel/platform/gdi/resources.h>
#include <vantrel/platform/vcl/class_registry.h>
#include <vantrel/platform/vcl/property_access.h>
#include <vantrel/platform/vcl/streaming/form_reader.h>
#include <vantrel/platform/vcl/streaming/form_writer.h>

namespace vantrel::testing {
namespace {

using namespace vcl;

// Adds nothing to the harness and only gives these tests a suite name of their own. GoogleTest
// builds a new fixture object for each test, so a property changed in one test doesn't carry over
// to the view of the next.
class ViewProperties : public ViewTest {};

TEST_F(ViewProperties, ValuesAfterCreate)
{
    TVantrelView& view = MakeView();
    EXPECT_EQ(view.ClickKey(), 113);
    // 127 is 1+2+4+8+16+32+64, so the seven lowest options are on. They are the seven that the
    // TreeOptions row of SettersRecreateTheWindowOnlyOnChange names as the unchanged value;
    // totAlwaysShowEditor lies outside them.
    EXPECT_EQ(view.TreeOptions().Bits(), 127u);
    EXPECT_FALSE(view.TreeOptions().Contains(totAlwaysShowEditor));
    EXPECT_FALSE(view.Flat());
    EXPECT_EQ(view.WidthOutline(), 0);
    EXPECT_TRUE(view.ShowHeaders());
    EXPECT_EQ(view.HeadersHeight(), 17);
    EXPECT_EQ(view.ValuesText(), "");
    EXPECT_EQ(view.PropText(), "");
    EXPECT_EQ(view.BackgroundColor(), clSilver);
    EXPECT_EQ(view.SelectedBackgroundColor(), clGray);
    EXPECT_FALSE(view.HideSelection());
    // Created by code, the view leaves the inherited colour as the base class set it.
    EXPECT_EQ(view.Color(), clWindow);
    // Creation hooks the view's own drawing handlers into the public events, so they are filled
    // before an application assigns anything. OnExpanded stays empty here; its forwarder appears
    // after loading, as LoadedForwardsExpandAndCollapseToTheApplicationsHandlers shows.
    EXPECT_TRUE(view.OnCustomDraw == TVantrelViewTestAccess::DrawHandler(view));
    EXPECT_TRUE(view.OnCustomDrawItem == TVantrelViewTestAccess::DrawItemHandler(view));
    EXPECT_FALSE(view.OnExpanded);
}

// The sampled points tell sibling pictures apart, so a swapped resource fails: at (9, 3) the
// checked box is black, the unchecked white and the grayed gray; at (5, 3) the collapsed button is
// black and the expanded one silver.
TEST_F(ViewProperties, GlyphsComeFromTheModuleResources)
{
    TVantrelView& view = MakeView();
    // One telling pixel of each picture (palette: 0 black, 7 light gray, 8 dark gray, 9 red, 15 white).
    const struct {
        TBitmap* Glyph;
        int X, Y;
        TColor Expected;
    } cases[] = {
        {view.ButtonChecked(), 9, 3, clBlack},    {view.ButtonChecked(), 2, 2, clWhite},
        {view.ButtonUnChecked(), 9, 3, clWhite},  {view.ButtonGrayed(), 9, 3, clGray},
        {view.ButtonGrayed(), 2, 2, clSilver},    {view.ButtonOptioned(), 5, 5, clBlack},
        {view.ButtonUnOptioned(), 5, 5, clWhite}, {view.ButtonCollapsed(), 5, 3, clBlack},
        {view.ButtonExpanded(), 5, 3, clSilver},  {view.ButtonExpanded(), 5, 5, clBlack},
        {view.ButtonNonChild(), 5, 5, clRed},     {view.ButtonNonChild(), 3, 4, clSilver},
    };
    for (const auto& c : cases) {
        // A fatal assertion, because the lines below dereference the glyph.
        ASSERT_NE(c.Glyph, nullptr);
        EXPECT_EQ(c.Glyph->Width(), 12);
        EXPECT_EQ(c.Glyph->Height(), 12);
        EXPECT_EQ(c.Glyph->Canvas()->Pixels(c.X, c.Y), c.Expected) << "pixel " << c.X << "," << c.Y;
        // Reading a pixel makes the bitmap's canvas hold a device context. It is released here
        // because the harness expects device contexts to be given back by the end of the test.
        c.Glyph->Canvas()->FreeHandle();
    }
}

// Each setter's unchanged-value test and its window recreation, seen as a change of handle.
TEST_F(ViewProperties, SettersRecreateTheWindowOnlyOnChange)
{
    TVantrelView& view = MakeView();
    // Same is the text of the value the property already has, Other a different value, and
    // Recreates tells whether the change to Other must produce a new window handle.
    struct TCase {
        const char* Name;
        const char* Same;
        const char* Other;
        bool Recreates;
    };
    // All rows run on one view and their changes stay in place, so Same must match the value after
    // creation and no earlier row may alter a later row's property.
    const TCase cases[] = {
        {"WidthOutline", "0", "120", true},
        {"ShowHeaders", "True", "False", true},
        {"HeadersHeight", "17", "20", true},
        {"TreeOptions",
         "[totShowLines, totShowLogic, totShowButtons, totNopaintNoChilds, totDrawGrid, totResizeCols, totEditing]",
         "[totShowLines]", true},
        {"BackgroundColor", "clSilver", "clYellow", false},
        {"SelectedBackgroundColor", "clGray", "clNavy", false},
        {"ClickKey", "113", "114", false},
    };
    for (const TCase& c : cases) {
        // One handle serves both checks. Setting WidthOutline to "0" must keep it and "120" must
        // replace it, while BackgroundColor changes to clYellow under the same handle.
        const win::HWND before = view.Handle();
        SetPropertyText(&view, c.Name, c.Same);
        EXPECT_EQ(view.Handle(), before) << c.Name << " set to its own value";
        SetPropertyText(&view, c.Name, c.Other);
        EXPECT_EQ(view.Handle() != before, c.Recreates) << c.Name;
        // The comparison is on text, so Other has to be spelled exactly as the property is written
        // out, for example "[totShowLines]" with its brackets.
        EXPECT_EQ(GetPropertyText(&view, c.Name), c.Other);
        Pump();
    }
}

TEST_F(ViewProperties, CaptionsRecreateOnlyWhileHeadersShow)
{
    TVantrelView& view = MakeView();
    win::HWND handle = view.Handle();
    view.SetPropText("Name");
    EXPECT_NE(view.Handle(), handle);
    // The first caption change replaced the window, so the handle is read again. The two calls
    // that follow pass the values already held, "Name" and the empty text, and must leave this new
    // handle alone.
    handle = view.Handle();
    view.SetPropText("Name");
    view.SetValuesText("");
    EXPECT_EQ(view.Handle(), handle);

    // Hiding the headers recreates the window by itself, so the reference handle is taken after
    // it. From there the captions are merely stored, which the getters below confirm.
    view.SetShowheaders(false);
    handle = view.Handle();
    view.SetValuesText("Value");
    view.SetPropText("Other");
    EXPECT_EQ(view.Handle(), handle);
    EXPECT_EQ(view.ValuesText(), "Value");
    EXPECT_EQ(view.PropText(), "Other");
}

TEST_F(ViewProperties, UnchangedColoursRepaintNothing)
{
    TVantrelView& view = MakeView();
    win::TRect update;
    // Both values equal those after creation. GetUpdateRect reports whether a repaint is pending
    // without validating the area, so asking doesn't disturb the later checks.
    view.SetSelBackgroundColor(clGray);
    view.SetBackgroundColor(clSilver);
    EXPECT_FALSE(win::GetUpdateRect(view.Handle(), &update, win::FALSE));

    view.SetSelBackgroundColor(clNavy);
    EXPECT_TRUE(win::GetUpdateRect(view.Handle(), &update, win::FALSE));
    EXPECT_EQ(view.Color(), clWindow);  // the selection colour leaves the inherited colour alone
    // Paints the area the selection colour invalidated, so that nothing is left pending when the
    // background changes.
    Pump();

    // Unlike the selection colour, this one carries the inherited colour along. The pixel is read
    // without a Pump in between; 0xFFFF00 is yellow with red in the high byte, whereas a COLORREF
    // would hold yellow as 0x00FFFF.
    view.SetBackgroundColor(clYellow);
    EXPECT_EQ(view.Color(), clYellow);
    // Repaint painted at once: the background is yellow already.
    EXPECT_EQ(Pixel(view.ClientWidth() / 2, view.ClientHeight() - 1), 0xFFFF00u);
}

TEST_F(ViewProperties, GlyphSettersCopyThePictureAndRepaintEveryTime)
{
    TVantrelView& view = MakeView();
    // Kept to show that the setter fills the view's existing bitmap: the pointer must be the same
    // afterwards, and differ from the one passed in.
    TBitmap* own = view.ButtonChecked();
    {
        TBitmap red(12, 12);
        red.Canvas()->Brush()->SetColor(clRed);
        red.Canvas()->FillRect(win::TRect{0, 0, 12, 12});
        // Clears the repaint still pending from creation; otherwise the check after the setter
        // could pass without the setter invalidating anything.
        Pump();
        view.SetButtonChecked(&red);
        EXPECT_EQ(view.ButtonChecked(), own);
        EXPECT_NE(view.ButtonChecked(), &red);
        win::TRect update;
        EXPECT_TRUE(win::GetUpdateRect(view.Handle(), &update, win::FALSE));
        Pump();
        // The same picture again still repaints.
        view.SetButtonChecked(&red);
        EXPECT_TRUE(win::GetUpdateRect(view.Handle(), &update, win::FALSE));
    }
    // The assigned bitmap is gone; the view's copy stays.
    EXPECT_EQ(view.ButtonChecked()->Canvas()->Pixels(6, 6), clRed);
    // Gives back the device context that reading the pixel took.
    view.ButtonChecked()->Canvas()->FreeHandle();
}

TEST_F(ViewProperties, NewViewWritesEveryOwnPropertyButADefaultClickKey)
{
    TVantrelView& view = MakeView();
    view.SetName("View");
    const std::string text = WriteComponentToText(Form.get());
    for (const char* name :
         {"TreeOptions = ", "Flat = False", "WidthOutline = 0", "ShowHeaders = True", "HeadersHeight = 17",
          "ValuesText = ''", "PropText = ''", "ButtonChecked = {", "ButtonUnChecked = {", "ButtonGrayed = {",
          "ButtonOptioned = {", "ButtonUnOptioned = {", "ButtonCollapsed = {", "ButtonExpanded = {",
          "ButtonNonChild = {", "BackgroundColor = clSilver", "SelectedBackgroundColor = clGray"})
        EXPECT_NE(text.find(name), std::string::npos) << name;
    EXPECT_EQ(text.find("ClickKey"), std::string::npos);
    EXPECT_EQ(text.find("HideSelection"), std::string::npos);
    // The leading spaces matter: a search for "Color = " alone would match inside "BackgroundColor
    // = clSilver".
    EXPECT_EQ(text.find("  Color = "), std::string::npos);

    // 113 is the default and is left out of the text; one step away, 114, it has to be written.
    view.SetClickKey(114);
    EXPECT_NE(WriteComponentToText(Form.get()).find("ClickKey = 114"), std::string::npos);
}

TEST_F(ViewProperties, FormFileRoundTrip)
{
    TVantrelView& view = MakeView();
    view.SetName("View");
    view.SetWidthOutline(140);
    // The apostrophe is the string delimiter of the form file, so writing must escape it and
    // reading must undo that.
    view.SetPropText("it's");
    view.SetTreeOptions(TTreeOptions{totShowLines, totDrawGrid});
    view.SetBackgroundColor(clAqua);
    // The inner call makes the root and the outer one hangs the child under it, so the state index
    // lands on the child and the nesting is tested too.
    view.Items()->AddChild(view.Items()->AddChild(nullptr, "Root"), "Child")->SetStateIndex(2);
    const std::string text = WriteComponentToText(Form.get());

    TForm copy(nullptr);
    ReadRootComponent(text, &copy);
    auto* read = dynamic_cast<TVantrelView*>(copy.FindComponent("View"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->WidthOutline(), 140);
    EXPECT_EQ(read->PropText(), "it's");
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
    // another macro argument.
    EXPECT_EQ(read->TreeOptions(), (TTreeOptions{totShowLines, totDrawGrid}));
    EXPECT_EQ(read->BackgroundColor(), clAqua);
    EXPECT_EQ(read->Color(), clAqua);  // Loaded makes the inherited colour follow
    ASSERT_EQ(read->Items()->Count(), 2);
    EXPECT_EQ(read->Items()->GetFirstNode()->getFirstChild()->StateIndex(), 2);
    // Writing the copy must give identical text, which also covers stored properties that have no
    // check of their own above.
    EXPECT_EQ(WriteComponentToText(&copy), text);
}

// The drag properties are stored only away from their defaults, in the published order, and
// read back as they were written.
TEST_F(ViewProperties, DragPropertiesRoundTrip)
{
    TVantrelView& view = MakeView();
    view.SetName("View");
    // One search covers DragKind, DragCursor and DragMode, since their names share this beginning.
    EXPECT_EQ(WriteComponentToText(Form.get()).find("Drag"), std::string::npos);
    view.SetDragKind(dkDock);
    view.SetDragCursor(crHandPoint);
    view.SetDragMode(dmAutomatic);
    const std::string text = WriteComponentToText(Form.get());
    const auto kind = text.find("DragKind = dkDock");
    // The cursor is stored as its number: crHandPoint is -21.
    const auto cursor = text.find("DragCursor = -21");
    const auto mode = text.find("DragMode = dmAutomatic");
    ASSERT_NE(kind, std::string::npos) << text;
    ASSERT_NE(cursor, std::string::npos) << text;
    ASSERT_NE(mode, std::string::npos) << text;
    EXPECT_LT(kind, cursor);
    EXPECT_LT(cursor, mode);

    TForm copy(nullptr);
    ReadRootComponent(text, &copy);
    auto* read = dynamic_cast<TVantrelView*>(copy.FindComponent("View"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->DragKind(), dkDock);
    EXPECT_EQ(read->DragCursor(), crHandPoint);
    EXPECT_EQ(read->DragMode(), dmAutomatic);
    EXPECT_EQ(WriteComponentToText(&copy), text);
}

TEST_F(ViewProperties, LoadedForwardsExpandAndCollapseToTheApplicationsHandlers)
{
    // Declared before the form because the handlers capture it by reference; locals are destroyed
    // in reverse order, so it outlives them.
    std::vector<std::string> calls;
    TForm form(nullptr);
    // The handlers are given their names before the read, since the text refers to them by name in
    // "OnExpanded = ViewExpanded".
    form.AddMethod("ViewExpanded", TTVExpandedEvent([&](TObject* Sender, TTreeNode* Node) {
                       calls.push_back(std::string(Sender == form.FindComponent("View") ? "view" : "other") +
                                       " expanded " + Node->Text());
                   }));
    form.AddMethod("ViewCollapsed",
                   TTVExpandedEvent([&](TObject*, TTreeNode* Node) { calls.push_back("collapsed " + Node->Text()); }));
    ReadRootComponent(R"(object Form: TForm
  object View: TVantrelView
    OnExpanded = ViewExpanded
    OnCollapsed = ViewCollapsed
    Items = <
      item
        Text = 'Root'
        Items = <
          item
            Text = 'Child'
          end>
      end>
  end
end
)",
                      &form);
    auto* view = dynamic_cast<TVantrelView*>(form.FindComponent("View"));
    ASSERT_NE(view, nullptr);
    // After loading, the event holds the view's forwarder instead of the handler named in the
    // file. The calls recorded below show that the forwarder still reaches that handler, with the
    // view as Sender.
    EXPECT_TRUE(view->OnExpanded == TVantrelViewTestAccess::ExpandedForwarder(*view));
    EXPECT_TRUE(view->OnCollapsed == TVantrelViewTestAccess::CollapsedForwarder(*view));
    EXPECT_TRUE(view->OnCustomDraw == TVantrelViewTestAccess::DrawHandler(*view));

    TTreeNode* root = view->Items()->GetFirstNode();
    root->Expand(false);
    root->Collapse(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"view expanded Root", "collapsed Root"}));

    // A handler assigned after loading replaces the forwarder.
    calls.clear();
    view->OnExpanded = [&](TObject*, TTreeNode*) { calls.push_back("new"); };
    root->Expand(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"new"}));
}

TEST_F(ViewProperties, DispatchMethodsPassArgumentsThroughOrLeaveThem)
{
    TVantrelView& view = MakeView();
    TTreeNode* node = view.Items()->AddChild(nullptr, "N");
    // The starting values are not the usual empty, false or zero, so a method that reset its
    // arguments when no handler is assigned would be noticed.
    String text = "initial";
    bool masked = true;
    int length = 7;
    view.GetEditText(node, text, masked, length);
    EXPECT_EQ(text, "initial");
    EXPECT_TRUE(masked);
    EXPECT_EQ(length, 7);
    bool readOnly = true;
    view.AIsReadOnlyNode(node, readOnly);
    EXPECT_TRUE(readOnly);
    TEditStyle style = etsCheckList;
    view.AGetEditStyle(node, style);
    EXPECT_EQ(style, etsCheckList);
    TStringList list;
    TStrings* pickList = &list;
    view.AGetPicklist(node, pickList);
    EXPECT_EQ(pickList, &list);
    // With no handler assigned these two have nothing to return; the test is that they come back
    // without failing.
    view.AValidateNodeData(node, "x");
    view.AEditButtonClick(node);

    std::vector<std::string> seen;
    // Records the arguments before changing them, so both directions are checked: "N initial 1 7"
    // is the node's text, the data, the mask as 1 and the limit going in.
    view.OnGetNodeData = [&](TTreeNode* N, String& Data, bool& Pwd, int& Max) {
        seen.push_back(N->Text() + " " + Data + " " + (Pwd ? "1" : "0") + " " + std::to_string(Max));
        Data = "answer";
        Pwd = false;
        Max = 3;
    };
    view.OnValidateNodeData = [&](TTreeNode* N, const String& Data) {
        seen.push_back("valid " + N->Text() + " " + Data);
    };
    // Inverts the argument instead of setting it, so the final false also proves that the incoming
    // true arrived.
    view.OnIsReadOnlyNode = [&](TTreeNode*, bool& ReadOnly) { ReadOnly = !ReadOnly; };
    view.OnEditButtonClick = [&](TTreeNode* N) { seen.push_back("button " + N->Text()); };
    view.GetEditText(node, text, masked, length);
    view.AValidateNodeData(node, "typed");
    view.AEditButtonClick(node);
    view.AIsReadOnlyNode(node, readOnly);
    EXPECT_EQ(seen, (std::vector<std::string>{"N initial 1 7", "valid N typed", "button N"}));
    EXPECT_EQ(text, "answer");
    EXPECT_FALSE(masked);
    EXPECT_EQ(length, 3);
    EXPECT_FALSE(readOnly);
}

TEST(ViewRegistration, OneClassOnTheTalverinPage)
{
    Register();
    // Another test in this program registers the class too, so the count of one must hold whatever
    // ran before.
    int found = 0;
    for (const TPaletteEntry& e : PaletteEntries())
        if (e.Page == "Talverin") {
            ++found;
            EXPECT_EQ(e.ClassName, "TVantrelView");
            EXPECT_EQ(e.IconName, "TVANTRELVIEW");
        }
    EXPECT_EQ(found, 1);
    EXPECT_EQ(FindClass("TVantrelView"), TVantrelView::StaticClass());
    EXPECT_NE(gdi::FindResourceA(ComponentModule(), "TVANTRELVIEW", gdi::RT_BITMAP), nullptr);
}

// Form files reach the view through Register alone; before it the reader names what it knows.
TEST_F(ViewProperties, FormFilesCreateTheViewOnceRegistered)
{
    const std::string text = "object F: TForm\n  object V: TVantrelView\n  end\nend\n";
    // The registry outlives a single test, so an earlier Register may have left the class there.
    // The Register calls further down put it back.
    UnRegisterClass(TVantrelView::StaticClass());
    try {
        const std::unique_ptr<TComponent> form(ReadComponentFromText(text, nullptr));
        ADD_FAILURE() << "read without the class registered";
    } catch (const EParserError& e) {
        // Lines count from 1, and the unknown class stands on the second line of the text, "object
        // V: TVantrelView".
        EXPECT_EQ(e.Line(), 2);
        const std::string reason = e.Reason();
        // rfind with position 0 can match only at the very start, so this checks the beginning of
        // the message.
        EXPECT_EQ(reason.rfind("Class TVantrelView not found; the classes form files can create are ", 0), 0u)
            << reason;
        // Skips the five characters of " are " to keep just the list of classes. The sentence
        // before it names TVantrelView itself, so searching the whole reason would always find it.
        const std::string offered = reason.substr(reason.find(" are ") + 5);
        EXPECT_NE(offered.find("TForm"), std::string::npos) << reason;
        EXPECT_EQ(offered.find("TVantrelView"), std::string::npos) << reason;
    }

    Register();
    // Called twice on purpose: the count below must still find one palette entry for the class.
    Register();
    const std::unique_ptr<TComponent> form(ReadComponentFromText(text, nullptr));
    EXPECT_NE(dynamic_cast<TVantrelView*>(form->FindComponent("V")), nullptr);
    int onPalette = 0;
    for (const TPaletteEntry& e : PaletteEntries()) onPalette += e.Class == TVantrelView::StaticClass() ? 1 : 0;
    EXPECT_EQ(onPalette, 1);
}

}  // namespace
}  // namespace vantrel::testing
