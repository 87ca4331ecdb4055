// The drawing layer's object quota used up while the view paints, opens its editor and drops a
// pick list: the failure reaches the application's exception handler through the message loop,
// every device context and drawing object comes back, and once objects can be made again the
// view paints and edits exactly as it did before.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/no_new_drawing_objects.h"
#include "support/resource_counters.h"
#include "support/view_harness.h"
#include <vantrel/editing/vantrel_inplace_edit.h>
#include <vantrel/platform/gdi/objects.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/strings.h>

namespace vantrel::testing {
namespace {

using namespace vcl;
using namespace win;

class DrawingQuota : public ViewHarness {
protected:
    void SetUp() override
    {
        ViewHarness::SetUp();
        MakeView(300, 200, [this](TVantrelView& V) {
            V.SetWidthOutline(120);
            TTreeNodes& nodes = *V.Items();
            Alpha = nodes.AddChild(nullptr, "Alpha");
            Alpha->SetStateIndex(siChecked);
            nodes.AddChild(Alpha, "Child")->SetStateIndex(siUnchecked);
            Beta = nodes.AddChild(nullptr, "Beta");
            Beta->SetStateIndex(siOptioned);
            Alpha->Expand(false);
            V.OnGetNodeData = [this](TTreeNode* N, String& Data, bool&, int&) { Data = Values[N->Text()]; };
            V.OnGetEditStyle = [](TTreeNode* N, TEditStyle& S) {
                if (N->Text() == "Beta") S = etsPickList;
            };
            V.OnGetPicklist = [](TTreeNode*, TStrings*& L) {
                L->Add("red");
                L->Add("green");
            };
            V.OnValidateNodeData = [this](TTreeNode* N, const String& Data) { Values[N->Text()] = Data; };
        });
        Values = {{"Alpha", "one"}, {"Child", "kid"}, {"Beta", "red"}};
        Application()->OnException = [this](TObject*, const Exception& E) { Reported.push_back(E.Message()); };
        View->SetSelected(Alpha);
        View->SetFocus();
        Pump();
    }

    // The view's whole window as it stands on the screen.
    std::vector<std::uint32_t> Picture() const
    {
        TRect r;
        GetWindowRect(View->Handle(), &r);
        std::vector<std::uint32_t> pixels;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) pixels.push_back(gdi::PixelFromColorRef(gdi::GetScreenPixel(x, y)));
        return pixels;
    }

    bool ListShown() const
    {
        TVantrelInplaceEdit* edit = View->InplaceEdit();
        return edit != nullptr && edit->ActiveList() != nullptr && edit->ActiveList()->HandleAllocated() &&
               IsWindowVisible(edit->ActiveList()->Handle()) != 0;
    }

    TTreeNode* Alpha = nullptr;
    TTreeNode* Beta = nullptr;
    std::map<String, String> Values;
    std::vector<String> Reported;
};

TEST_F(DrawingQuota, PaintingFailsThroughTheLoopAndPaintsAgainAfterwards)
{
    const struct {
        const char* What;
        bool Headers;
    } cases[] = {{"rows only", false}, {"rows, header bar and flat frame", true}};
    for (const auto& c : cases) {
        View->SetShowheaders(c.Headers);
        View->SetFlat(c.Headers);
        View->SetPropText("Name");
        View->SetValuesText("Value");
        Repaint();
        RedrawWindow(View->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        const std::vector<std::uint32_t> before = Picture();
        ASSERT_TRUE(Reported.empty()) << c.What;

        // A font changed back and forth has no handle left, so the next cycle needs a new one.
        View->Font()->SetSize(View->Font()->Size() + 1);
        View->Font()->SetSize(View->Font()->Size() - 1);
        const TDrawingObjectSnapshot counts;
        {
            TNoNewDrawingObjects quota;
            Repaint();
            RedrawWindow(View->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
            Pump();
            EXPECT_FALSE(Reported.empty()) << c.What;
            for (const String& message : Reported)
                EXPECT_TRUE(message == "Error Draw" || message == "Out of system resources")
                    << c.What << ": " << message;
            counts.ExpectUnchanged(c.What);
            TRect update;
            EXPECT_FALSE(GetUpdateRect(View->Handle(), &update, FALSE)) << c.What << ": the failed cycle was ended";
        }
        Reported.clear();
        Repaint();
        RedrawWindow(View->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_TRUE(Reported.empty()) << c.What;
        EXPECT_EQ(Picture(), before) << c.What;
    }
}

// A font change made while no font can be made fails at once, to its caller; the old font is
// freed all the same, and the view takes the new size once fonts can be made again.
TEST_F(DrawingQuota, AFontChangeFailsToItsCallerAndLeaksNothing)
{
    View->Font()->SetSize(View->Font()->Size() + 2);
    Repaint();
    const std::vector<std::uint32_t> larger = Picture();
    View->Font()->SetSize(View->Font()->Size() - 2);
    Repaint();
    const gdi::TGdiCounters counts = gdi::GdiCounters();
    {
        TNoNewDrawingObjects quota;
        EXPECT_THROW(View->Font()->SetSize(View->Font()->Size() + 2), EOutOfResources);
        EXPECT_EQ(gdi::GdiCounters().fonts, counts.fonts - 1) << "the old font was freed";
    }
    Repaint();
    EXPECT_EQ(Picture(), larger);
}

TEST_F(DrawingQuota, OpeningTheEditorFailsThroughTheLoopAndWorksAfterwards)
{
    Repaint();
    const std::vector<std::uint32_t> before = Picture();
    const TDrawingObjectSnapshot counts;
    const int windows = LiveWindowCount();
    {
        TNoNewDrawingObjects quota;
        Key(VK_F2);
        EXPECT_FALSE(Reported.empty());
        EXPECT_FALSE(Editing());
        EXPECT_TRUE(View->EditNode() == nullptr || View->EditNode() == Alpha);
        EXPECT_EQ(GetFocus(), View->Handle());
    }
    Reported.clear();
    // The failed attempt may leave a hidden editor window behind for the next one; its objects
    // are all that may have been made.
    View->HideEditor();
    Pump();
    EXPECT_LE(LiveWindowCount(), windows + 1);
    counts.ExpectUnchanged("failed editor");
    Repaint();
    EXPECT_EQ(Picture(), before);

    Key(VK_F2);
    ASSERT_TRUE(Editing());
    TypeText("two");
    Key(VK_RETURN);
    EXPECT_EQ(Values["Alpha"], "two");
    EXPECT_TRUE(Reported.empty());
}

TEST_F(DrawingQuota, DroppingThePickListFailsThroughTheLoopAndWorksAfterwards)
{
    View->SetSelected(Beta);
    Key(VK_F2);
    ASSERT_TRUE(Editing());
    const TDrawingObjectSnapshot counts;
    {
        TNoNewDrawingObjects quota;
        Key(VK_DOWN, {VK_MENU});
        EXPECT_FALSE(Reported.empty());
        EXPECT_FALSE(ListShown());
        counts.ExpectUnchanged("failed drop-down");
    }
    Reported.clear();
    Pump();
    EXPECT_TRUE(Editing());

    Key(VK_DOWN, {VK_MENU});
    ASSERT_TRUE(ListShown());
    Key(VK_DOWN);
    EXPECT_EQ(View->InplaceEdit()->Text(), "green") << "the text follows the list";
    Key(VK_ESCAPE);
    EXPECT_FALSE(ListShown());
    EXPECT_TRUE(Reported.empty());
}

// The same with the editor open: the editor's failure reaches the caller, and the rows are
// still measured for the new font.
TEST_F(DrawingQuota, AFontChangeWithTheEditorOpenStillRemeasuresTheRows)
{
    View->Font()->SetSize(View->Font()->Size() + 2);
    Repaint();
    const std::vector<std::uint32_t> larger = Picture();
    View->Font()->SetSize(View->Font()->Size() - 2);
    Key(VK_F2);
    ASSERT_TRUE(Editing());
    {
        TNoNewDrawingObjects quota;
        EXPECT_THROW(View->Font()->SetSize(View->Font()->Size() + 2), EOutOfResources);
    }
    View->HideEditor();
    Repaint();
    EXPECT_EQ(Picture(), larger);
}

}  // namespace
}  // namespace vantrel::testing
