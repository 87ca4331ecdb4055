/*
 * Builds a four-node tree in a small view, lets it paint, and prints the window to standard output
 * as one character per pixel, to be read by eye, since the test body asserts nothing.
 */
#include <cstdio>
#include <map>
#include "render/render_fixture.h"
namespace vantrel::testing {
namespace {
char Code(std::uint32_t p) {
    switch (p) { case kSilver: return '.'; case kGray: return 'g'; case kWhite: return 'w'; case kBlack: return '#'; case kRed: return 'r'; default: return '?'; }
}
class Probe : public RenderTest {
protected:
    // Reads window coordinates, so pixels outside the client area are printed too; the origin the
    // test prints first tells where client (0, 0) falls.
    void Dump(int w, int h) {
        for (int y = 0; y < h; ++y) { std::printf("%3d ", y); for (int x = 0; x < w; ++x) std::putchar(Code(WindowPixel(x, y))); std::putchar('\n'); }
    }
};
TEST_F(Probe, Dump) {
    // Only the presence of the variable counts: FLAT=0 gives the flat look too.
    const bool flat = std::getenv("FLAT") != nullptr;
    MakeView(160, 90, [&](TVantrelView& v) {
        v.SetFlat(flat);
        v.SetWidthOutline(90);
        v.SetPropText("Name");
        v.SetValuesText("Value");
    });
    TTreeNode* a = Add(nullptr, "Alpha", 1);
    TTreeNode* b = Add(a, "Beta", 2);
    Add(b, "Gamma", 4);
    Add(nullptr, "Delta", 3);
    View->FullExpand();
    View->OnGetNodeData = [](TTreeNode* n, String& d, bool&, int&) { d = "v" + n->Text(); };
    Pump();
    win::TPoint o = ClientOrigin();
    std::printf("origin %d %d  w %d h %d client %d x %d\n", o.X, o.Y, WindowWidth(), WindowHeight(), View->ClientWidth(), View->ClientHeight());
    Dump(160, 90);
}
}
}
