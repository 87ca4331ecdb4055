// Dragging nodes of a TVantrelView onto other nodes with the mouse. The view only carries the
// drag; which node may take which, and the move itself, are the program's: OnDragOver accepts a
// node that is neither the dragged one nor inside it, OnDragDrop makes the dragged node the
// last child of the one it was let go on. Runs on the headless screen with the input device,
// prints the tree and what each drag did, and writes drag_nodes.png into FOLDER (default: the
// current folder).
//
//   drag_nodes [FOLDER]

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include <vantrel/component/row_layout.h>
#include <vantrel/component/vantrel_view.h>
#include <vantrel/platform/gdi/png_writer.h>
#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/vcl/controls/cursors.h>
#include <vantrel/platform/vcl/controls/forms.h>
#include <vantrel/platform/win/window_manager.h>

using namespace vantrel;

namespace {

void Pump() { vcl::Application()->ProcessMessages(); }

TTreeNode* FindNode(TVantrelView& View, const String& Text)
{
    for (TTreeNode* n = View.Items()->GetFirstNode(); n != nullptr; n = n->GetNext())
        if (n->Text() == Text) return n;
    throw std::runtime_error("no node " + Text);
}

void PrintTree(TVantrelView& View)
{
    for (TTreeNode* n = View.Items()->GetFirstNode(); n != nullptr; n = n->GetNext())
        std::cout << "  " << String(2 * static_cast<std::size_t>(n->Level()), ' ') << n->Text() << "\n";
}

// The screen point a little way into a node's text, past its check or option glyph (a press
// there would toggle the node instead).
win::TPoint OverNode(TVantrelView& View, const String& Text)
{
    const TVantrelRowLayout row = VantrelRowLayout(View, FindNode(View, Text));
    return View.ClientToScreen(win::TPoint{row.NameRect.Left + 8, (row.NameRect.Top + row.NameRect.Bottom) / 2});
}

// Presses on one node, moves in steps onto another and lets go there.
void Drag(TVantrelView& View, const String& From, const String& To)
{
    std::cout << "drag " << From << " onto " << To << "\n";
    const win::TPoint a = OverNode(View, From);
    const win::TPoint b = OverNode(View, To);
    win::AdvanceClock(win::GetDoubleClickTime() + 1);
    win::MouseMoveTo(a.X, a.Y);
    Pump();
    win::MouseButtonDown(win::mbLeft);
    Pump();
    for (int step = 1; step <= 4; ++step) {
        win::MouseMoveTo(a.X + (b.X - a.X) * step / 4, a.Y + (b.Y - a.Y) * step / 4);
        Pump();
    }
    std::cout << "  cursor over " << To << ": "
              << (win::GetCursor() == vcl::CursorToHandle(vcl::crNoDrop) ? "no drop" : "drop") << "\n";
    win::MouseButtonUp(win::mbLeft);
    Pump();
}

}  // namespace

int main(int argc, char** argv)
{
    const String folder = argc > 1 ? argv[1] : ".";
    try {
        vcl::TForm form(nullptr);
        form.SetBounds(0, 0, 300, 200);
        form.SetClientWidth(300);
        form.SetClientHeight(200);
        auto* view = new TVantrelView(&form);
        view->SetParent(&form);
        view->SetBounds(0, 0, 300, 200);
        view->SetWidthOutline(180);
        view->SetPropText("Node");
        view->SetValuesText("Value");
        view->SetDragMode(vcl::dmAutomatic);

        vcl::TTreeNodes* nodes = view->Items();
        TTreeNode* fruit = nodes->AddChild(nullptr, "Fruit");
        for (const char* text : {"Apple", "Pear"}) nodes->AddChild(fruit, text);
        TTreeNode* basket = nodes->AddChild(nullptr, "Basket");
        nodes->AddChild(basket, "Bread");
        view->FullExpand();

        // The dragged node is the one the press selected.
        view->OnDragOver = [view](vcl::TObject*, vcl::TObject* Source, int X, int Y, vcl::TDragState, bool& Accept) {
            TTreeNode* target = view->GetNodeAt(X, Y);
            TTreeNode* dragged = view->Selected();
            Accept = Source == view && target != nullptr && dragged != nullptr && target != dragged &&
                     !target->HasAsParent(dragged);
        };
        view->OnDragDrop = [view](vcl::TObject*, vcl::TObject*, int X, int Y) {
            TTreeNode* target = view->GetNodeAt(X, Y);
            TTreeNode* dragged = view->Selected();
            std::cout << "  dropped " << dragged->Text() << " on " << target->Text() << "\n";
            dragged->MoveTo(target, vcl::naAddChild);
            target->Expand(false);
        };
        view->OnEndDrag = [](vcl::TObject*, vcl::TObject* Target, int, int) {
            if (Target == nullptr) std::cout << "  nothing took it\n";
        };

        form.Show();
        Pump();
        std::cout << "before:\n";
        PrintTree(*view);
        Drag(*view, "Apple", "Basket");
        Drag(*view, "Fruit", "Pear");  // a node does not go inside itself
        Drag(*view, "Pear", "Bread");
        std::cout << "after:\n";
        PrintTree(*view);

        win::TRect window;
        win::GetWindowRect(form.Handle(), &window);
        const String png = folder + "/drag_nodes.png";
        if (!gdi::WriteSurfacePng(gdi::ScreenSurface(), png, window))
            throw std::runtime_error("cannot write " + png + ": " + std::strerror(errno));
        std::cout << "wrote drag_nodes.png\n";
    } catch (const std::exception& e) {
        std::cerr << "drag_nodes: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
