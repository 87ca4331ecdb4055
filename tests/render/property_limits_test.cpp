// WidthOutline, HeadersHeight and Indent at the ends of 32 bits: the view paints exactly as it
// does for a value merely far outside its window, and the property reads back as it was set.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "render/render_fixture.h"
#include <vantrel/platform/win/messages.h>

namespace vantrel::testing {
namespace {

constexpr int kLow = std::numeric_limits<int>::min();
constexpr int kHigh = std::numeric_limits<int>::max();

enum class TProperty { WidthOutline, HeadersHeight, Indent };

class PropertyLimits : public RenderTest {
protected:
    // A view with every painted part switched on: lines, buttons, glyphs, grid, headers and
    // values, two levels of nodes, one selected.
    void MakeFullView(bool Flat)
    {
        MakeView(200, 120, [Flat](TVantrelView& V) {
            V.SetFlat(Flat);
            V.SetShowheaders(true);
            V.SetTreeOptions(TTreeOptions{totShowLines, totShowButtons, totShowLogic, totDrawGrid});
        });
        // Every node has a value, so the value column has text to draw wherever it lies.
        View->OnGetNodeData = [](TTreeNode* Node, String& aData, bool&, int&) { aData = "value of " + Node->Text(); };
        TTreeNode* root = Add(nullptr, "Root", siChecked);
        Add(root, "Child", siUnchecked);
        Add(root, "Other", siGrayed);
        root->Expand(false);
        root->getFirstChild()->SetSelected(true);
        Pump();
    }

    static void Set(TVantrelView& V, TProperty P, int Value)
    {
        switch (P) {
        case TProperty::WidthOutline: V.SetWidthOutline(Value); break;
        case TProperty::HeadersHeight: V.SetHeadersHeight(Value); break;
        case TProperty::Indent: V.SetIndent(Value); break;
        }
    }

    static int Get(const TVantrelView& V, TProperty P)
    {
        switch (P) {
        case TProperty::WidthOutline: return V.WidthOutline();
        case TProperty::HeadersHeight: return V.HeadersHeight();
        case TProperty::Indent: return V.Indent();
        }
        return 0;
    }

    // The view's window painted afresh, frame and header included, row by row.
    std::vector<std::uint32_t> WindowPicture()
    {
        win::RedrawWindow(View->Handle(), nullptr, nullptr,
                          win::RDW_INVALIDATE | win::RDW_FRAME | win::RDW_ERASE | win::RDW_UPDATENOW);
        Pump();
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < WindowHeight(); ++y)
            for (int x = 0; x < WindowWidth(); ++x) pixels.push_back(WindowPixel(x, y));
        return pixels;
    }
};

TEST_F(PropertyLimits, ExtremeValuesPaintLikeValuesFarOutsideTheWindow)
{
    const struct {
        const char* What;
        TProperty Property;
        bool Flat;
        int Extreme;
        int Far;
    } cases[] = {
        // Past the coordinate range the name cells reach beyond it and their texts are not drawn.
        {"WidthOutline high", TProperty::WidthOutline, false, kHigh, 1 << 28},
        {"WidthOutline high, flat", TProperty::WidthOutline, true, kHigh, 1 << 28},
        {"WidthOutline low", TProperty::WidthOutline, false, kLow, -100000},
        {"WidthOutline low + 1, flat", TProperty::WidthOutline, true, kLow + 1, -100000},
        {"HeadersHeight high", TProperty::HeadersHeight, false, kHigh, 100000},
        {"HeadersHeight high, flat", TProperty::HeadersHeight, true, kHigh, 100000},
        {"HeadersHeight low", TProperty::HeadersHeight, false, kLow, -100000},
        {"Indent high", TProperty::Indent, false, kHigh, 100000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        MakeFullView(c.Flat);
        Set(*View, c.Property, c.Far);
        const std::vector<std::uint32_t> far = WindowPicture();
        MakeFullView(c.Flat);
        Set(*View, c.Property, c.Extreme);
        EXPECT_EQ(Get(*View, c.Property), c.Extreme);
        EXPECT_TRUE(WindowPicture() == far) << "the window differs from the one painted with " << c.Far;
    }
}

}  // namespace
}  // namespace vantrel::testing
