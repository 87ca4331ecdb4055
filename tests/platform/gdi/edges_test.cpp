/*
 * Checks DrawEdge and DrawFrameControl pixel by pixel against tables of expected letters. Each
 * case draws into a canvas of its own that starts out red, so an R in a result is a pixel the call
 * left alone. Edges are small enough to compare as a whole 5x5 picture, while frame controls are
 * sampled at chosen points. The fixture behind both tests also compares the counts of live drawing
 * objects before and after, so a call that leaks a pen or brush fails too.
 */
#include <gtest/gtest.h>

#include "gdi_fixture.h"
#include <vantrel/platform/gdi/edges.h>

namespace vantrel::gdi::test {
namespace {

using EdgeTest = TGdiTest;

struct TEdgeCase {
    const char* Name;
    UINT Edge;
    UINT Flags;
    const char* Picture;  // 5x5 over a red canvas
    // Equal to the input unless Flags has BF_ADJUST, which takes the two-pixel edge off each side
    // drawn: 5x5 with four sides leaves {2, 2, 3, 3}, with only bottom and right {0, 0, 3, 3}.
    RECT Adjusted;        // rectangle after the call
};

TEST_F(EdgeTest, DrawEdgeKindsAndFlags)
{
    const RECT whole{0, 0, 5, 5};
    // In the raised case the top and left get L outside and W inside, the bottom and right K
    // outside and G inside, and the centre stays R. The dark sides own the shared corners, so row
    // 0 reads LLLLK and row 4 KKKKK.
    const TEdgeCase cases[] = {
        {"raised", EDGE_RAISED, BF_RECT, "LLLLK|LWWGK|LWRGK|LGGGK|KKKKK", whole},
        {"sunken", EDGE_SUNKEN, BF_RECT, "GGGGW|GKKLW|GKRLW|GLLLW|WWWWW", whole},
        {"etched", EDGE_ETCHED, BF_RECT, "GGGGW|GWWGW|GWRGW|GGGGW|WWWWW", whole},
        {"bump", EDGE_BUMP, BF_RECT, "LLLLK|LKKLK|LKRLK|LLLLK|KKKKK", whole},
        {"sunken outer only", BDR_SUNKENOUTER, BF_RECT, "GGGGW|GRRRW|GRRRW|GRRRW|WWWWW", whole},
        {"raised inner only", BDR_RAISEDINNER, BF_RECT, "WWWWG|WRRRG|WRRRG|WRRRG|GGGGG", whole},
        {"top-left", EDGE_RAISED, BF_TOPLEFT, "LLLLL|LWWWW|LWRRR|LWRRR|LWRRR", whole},
        {"bottom-right", EDGE_RAISED, BF_BOTTOMRIGHT, "RRRGK|RRRGK|RRRGK|GGGGK|KKKKK", whole},
        {"middle", EDGE_RAISED, BF_RECT | BF_MIDDLE, "LLLLK|LWWGK|LWLGK|LGGGK|KKKKK", whole},
        {"adjust", EDGE_SUNKEN, BF_RECT | BF_ADJUST, "GGGGW|GKKLW|GKRLW|GLLLW|WWWWW", {2, 2, 3, 3}},
        {"adjust bottom-right", EDGE_RAISED, BF_BOTTOMRIGHT | BF_ADJUST, "RRRGK|RRRGK|RRRGK|GGGGK|KKKKK", {0, 0, 3, 3}},
        {"flat", EDGE_SUNKEN, BF_RECT | BF_FLAT, "GGGGG|GLLLG|GLRLG|GLLLG|GGGGG", whole},
        {"mono", EDGE_SUNKEN, BF_RECT | BF_MONO, "KKKKK|KWWWK|KWRWK|KWWWK|KKKKK", whole},
        {"soft raised", EDGE_RAISED, BF_RECT | BF_SOFT, "WWWWK|WLLGK|WLRGK|WGGGK|KKKKK", whole},
    };
    for (const TEdgeCase& t : cases) {
        TCanvas c(5, 5, win::RGB(255, 0, 0));
        // DrawEdge may shrink the rectangle it is given, so it gets a copy and whole stays intact
        // for the next case.
        RECT r = whole;
        EXPECT_TRUE(DrawEdge(c.Dc(), &r, t.Edge, t.Flags)) << t.Name;
        EXPECT_EQ(Picture(c.Dc(), 0, 0, 5, 5), t.Picture) << t.Name;
        EXPECT_EQ(r, t.Adjusted) << t.Name;
    }
}

struct TPixelCheck {
    int X, Y;
    char Expected;
};

struct TFrameCase {
    const char* Name;
    UINT Type;
    UINT State;
    // Side of the square canvas and of the control, which is given all of it.
    int Size;
    std::vector<TPixelCheck> Checks;
};

TEST_F(EdgeTest, DrawFrameControlVariants)
{
    // The down arrow spans columns 4 to 10 on row 6 and narrows to the single pixel (7, 9).
    // Pushing moves it one pixel right and down, so (4, 6) becomes (5, 7) and (7, 9) becomes (8,
    // 10). Inactive keeps it in place in G, with W showing at that same offset. In the grayed
    // three-state box L and W alternate: (2, 2) is L, (3, 2) and (2, 3) are W.
    const std::vector<TFrameCase> cases = {
        {"scroll down",
         DFC_SCROLL,
         DFCS_SCROLLDOWN,
         16,
         {{0, 0, 'L'},
          {1, 1, 'W'},
          {15, 15, 'K'},
          {14, 14, 'G'},
          {2, 2, 'L'},
          {4, 6, 'K'},
          {10, 6, 'K'},
          {3, 6, 'L'},
          {7, 9, 'K'},
          {6, 9, 'L'},
          {7, 10, 'L'}}},
        {"combo box arrow", DFC_SCROLL, DFCS_SCROLLCOMBOBOX, 16, {{0, 0, 'L'}, {4, 6, 'K'}, {7, 9, 'K'}, {6, 9, 'L'}}},
        {"scroll up", DFC_SCROLL, DFCS_SCROLLUP, 16, {{7, 6, 'K'}, {6, 6, 'L'}, {4, 9, 'K'}, {10, 9, 'K'}}},
        {"scroll left", DFC_SCROLL, DFCS_SCROLLLEFT, 16, {{6, 7, 'K'}, {6, 6, 'L'}, {9, 4, 'K'}, {9, 10, 'K'}}},
        {"scroll right", DFC_SCROLL, DFCS_SCROLLRIGHT, 16, {{9, 7, 'K'}, {9, 6, 'L'}, {6, 4, 'K'}, {6, 10, 'K'}}},
        {"scroll down pushed",
         DFC_SCROLL,
         DFCS_SCROLLDOWN | DFCS_PUSHED,
         16,
         {{0, 0, 'G'}, {15, 15, 'G'}, {1, 1, 'L'}, {4, 6, 'L'}, {5, 7, 'K'}, {11, 7, 'K'}, {8, 10, 'K'}}},
        {"scroll down flat",
         DFC_SCROLL,
         DFCS_SCROLLDOWN | DFCS_FLAT,
         16,
         {{0, 0, 'G'}, {15, 15, 'G'}, {1, 1, 'L'}, {4, 6, 'K'}}},
        {"scroll down inactive",
         DFC_SCROLL,
         DFCS_SCROLLDOWN | DFCS_INACTIVE,
         16,
         {{4, 6, 'G'}, {10, 6, 'G'}, {11, 7, 'W'}, {8, 10, 'W'}, {7, 9, 'G'}}},
        {"check box",
         DFC_BUTTON,
         DFCS_BUTTONCHECK,
         13,
         {{0, 0, 'G'}, {12, 12, 'W'}, {1, 1, 'K'}, {11, 11, 'L'}, {2, 2, 'W'}, {6, 8, 'W'}}},
        {"check box checked",
         DFC_BUTTON,
         DFCS_BUTTONCHECK | DFCS_CHECKED,
         13,
         {{3, 6, 'K'}, {3, 8, 'K'}, {3, 5, 'W'}, {3, 9, 'W'}, {5, 10, 'K'}, {9, 4, 'K'}, {9, 7, 'W'}, {2, 2, 'W'}}},
        {"check box inactive checked",
         DFC_BUTTON,
         DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE,
         13,
         {{2, 2, 'L'}, {3, 6, 'G'}, {9, 4, 'G'}}},
        {"check box flat", DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT, 13, {{0, 0, 'G'}, {12, 12, 'G'}, {1, 1, 'W'}}},
        {"check box flat checked",
         DFC_BUTTON,
         DFCS_BUTTONCHECK | DFCS_FLAT | DFCS_CHECKED,
         13,
         {{0, 0, 'G'}, {1, 1, 'W'}, {3, 6, 'K'}, {3, 5, 'W'}, {9, 4, 'K'}}},
        {"three-state unchecked",
         DFC_BUTTON,
         DFCS_BUTTON3STATE,
         13,
         {{1, 1, 'K'}, {2, 2, 'W'}, {3, 2, 'W'}, {3, 6, 'W'}}},
        {"three-state grayed",
         DFC_BUTTON,
         DFCS_BUTTON3STATE | DFCS_CHECKED,
         13,
         {{0, 0, 'G'}, {1, 1, 'K'}, {2, 2, 'L'}, {3, 2, 'W'}, {2, 3, 'W'}, {3, 6, 'G'}, {9, 4, 'G'}, {3, 5, 'L'}}},
        {"three-state grayed flat",
         DFC_BUTTON,
         DFCS_BUTTON3STATE | DFCS_CHECKED | DFCS_FLAT,
         13,
         {{0, 0, 'G'}, {1, 1, 'L'}, {2, 1, 'W'}, {3, 6, 'G'}}},
        {"three-state grayed inactive",
         DFC_BUTTON,
         DFCS_BUTTON3STATE | DFCS_CHECKED | DFCS_INACTIVE,
         13,
         {{2, 2, 'L'}, {3, 2, 'L'}, {3, 6, 'G'}}},
        {"push button",
         DFC_BUTTON,
         DFCS_BUTTONPUSH,
         10,
         {{0, 0, 'W'}, {1, 1, 'L'}, {9, 9, 'K'}, {8, 8, 'G'}, {5, 5, 'L'}}},
    };
    for (const TFrameCase& t : cases) {
        TCanvas c(t.Size, t.Size, win::RGB(255, 0, 0));
        RECT r{0, 0, t.Size, t.Size};
        EXPECT_TRUE(DrawFrameControl(c.Dc(), &r, t.Type, t.State)) << t.Name;
        // No check expects R, so a sampled pixel the control failed to paint shows up as a
        // mismatch.
        for (const TPixelCheck& p : t.Checks)
            EXPECT_EQ(Letter(c.At(p.X, p.Y)), p.Expected) << t.Name << " at " << p.X << "," << p.Y;
    }
}

}  // namespace
}  // namespace vantrel::gdi::test
