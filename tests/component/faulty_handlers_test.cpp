// An application handler that throws while the view paints reaches the application's exception
// handler; the message loop goes on, nothing stays held, and the next paint works.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "component/view_fixture.h"

namespace vantrel::testing {
namespace {

using namespace vcl;

class FaultyHandlers : public ViewTest {};

TEST_F(FaultyHandlers, ThrowingNodeDataHandlerIsReportedAndPaintingGoesOn)
{
    TVantrelView& view = MakeView();
    view.SetWidthOutline(100);
    view.Items()->AddChild(nullptr, "A")->SetStateIndex(1);
    std::vector<std::string> reported;
    Application()->OnException = [&](TObject*, const Exception& E) { reported.push_back(E.Message()); };
    bool fail = true;
    view.OnGetNodeData = [&](TTreeNode*, String& Data, bool&, int&) {
        if (fail) throw EConvertError("no value");
        Data = "ok";
    };
    Repaint();
    ASSERT_EQ(reported, (std::vector<std::string>{"no value"}));

    // The failed cycle was ended properly: nothing waits to be painted and the next paint runs.
    win::TRect update;
    EXPECT_FALSE(win::GetUpdateRect(view.Handle(), &update, win::FALSE));
    fail = false;
    Repaint();
    EXPECT_EQ(reported.size(), 1u);
    // The value text now shows right of the column split (black ink on the row).
    bool inked = false;
    for (int x = 102; x < 140 && !inked; ++x)
        for (int y = 0; y < 16 && !inked; ++y) inked = Pixel(x, y) == kBlack;
    EXPECT_TRUE(inked);
}

TEST_F(FaultyHandlers, ThrowingStateHandlerLeavesTheTreeAsItWas)
{
    TVantrelView& view = MakeView();
    TTreeNode* parent = view.Items()->AddChild(nullptr, "P");
    parent->SetStateIndex(1);
    TTreeNode* child = view.Items()->AddChild(parent, "C");
    child->SetStateIndex(1);
    view.OnStateChanging = [](TTreeNode*, bool&) { throw std::runtime_error("refused loudly"); };
    EXPECT_THROW(view.Toggle(child), std::runtime_error);
    EXPECT_EQ(child->StateIndex(), 1);
    EXPECT_EQ(parent->StateIndex(), 1);
}

}  // namespace
}  // namespace vantrel::testing
