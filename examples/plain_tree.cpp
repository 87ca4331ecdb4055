// A plain tree view and a button on a form, read from a form file, then scrolled and driven by
// keys and the mouse on the headless screen. Writes the picture to PNG, by default plain_tree.png
// in the build folder beside the program, so a run leaves nothing in the folder it was started in.
//
//   plain_tree [PNG]

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>

#include <vantrel/platform/gdi/png_writer.h>
#include <vantrel/platform/gdi/screen.h>
#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/vcl/controls/button.h>
#include <vantrel/platform/vcl/controls/forms.h>
#include <vantrel/platform/vcl/streaming/form_reader.h>
#include <vantrel/platform/vcl/tree/tree_view.h>
#include <vantrel/platform/win/window_manager.h>

// The build names the picture's default path: plain_tree.png beside the program.
#ifndef PLAIN_TREE_DEFAULT_PNG
#error "PLAIN_TREE_DEFAULT_PNG must name the default picture"
#endif

namespace {

const char* const FormText = R"(object Form: TForm
  ClientWidth = 240
  ClientHeight = 200
  object Tree: TTreeView
    Left = 8
    Top = 8
    Width = 224
    Height = 150
    Items = <
      item
        Text = 'Fruit'
        Expanded = True
        Items = <
          item
            Text = 'Apple'
          end
          item
            Text = 'Pear'
          end
          item
            Text = 'Plum'
          end>
      end
      item
        Text = 'Vegetables'
        Items = <
          item
            Text = 'Leek'
          end>
      end>
  end
  object Close: TButton
    Left = 152
    Top = 166
    Width = 80
    Height = 26
    Caption = 'Close'
    Cancel = True
  end
end
)";

}  // namespace

int main(int argc, char** argv)
{
    using namespace vantrel;
    const std::string png = argc > 1 ? argv[1] : PLAIN_TREE_DEFAULT_PNG;
    try {
        vcl::TForm form(nullptr);
        vcl::ReadRootComponent(FormText, &form);
        auto* tree = dynamic_cast<vcl::TTreeView*>(form.FindComponent("Tree"));
        for (int i = 0; i < 20; ++i) tree->Items()->AddChild(tree->Items()->Item(4), "Leek " + std::to_string(i + 2));
        form.Show();
        vcl::Application()->ProcessMessages();

        // The mouse: a press on "Pear" focuses the tree and selects the row.
        const vcl::TTreeNode* pear = tree->Items()->Item(2);
        const win::TRect row = pear->DisplayRect(true);
        const win::TPoint at = tree->ClientToScreen(win::TPoint{row.Left + 4, row.Top + 4});
        win::MouseMoveTo(at.X, at.Y);
        win::MouseClick(win::mbLeft);
        vcl::Application()->ProcessMessages();
        // The keys: down to "Vegetables", open it, and page down through its children.
        for (win::WORD key : {win::VK_DOWN, win::VK_DOWN, win::VK_RIGHT, win::VK_NEXT}) {
            win::KeyPress(key);
            vcl::Application()->ProcessMessages();
        }
        std::cout << "selected: " << (tree->Selected() ? tree->Selected()->Text() : std::string("none"))
                  << ", top row: " << tree->TopRow() << "\n";

        win::TRect window;
        win::GetWindowRect(form.Handle(), &window);
        if (!gdi::WriteSurfacePng(gdi::ScreenSurface(), png, window)) {
            std::cerr << "plain_tree: cannot write \"" << png << "\": " << std::strerror(errno) << "\n";
            return 1;
        }
        std::cout << "wrote " << png << "\n";
    } catch (const std::exception& e) {
        std::cerr << "plain_tree: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
