#include "tools/harness/view_form.h"

#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::harness {

TViewForm CreateViewForm(int Width, int Height)
{
    TViewForm made;
    made.Form = std::make_unique<vcl::TForm>(nullptr);
    made.Form->SetName("Form");
    made.Form->SetBounds(0, 0, Width, Height);
    // The window is as large as its client area unless a border style takes a frame off it.
    made.Form->SetClientWidth(Width);
    made.Form->SetClientHeight(Height);
    made.View = new TVantrelView(made.Form.get());
    made.View->SetName("View");
    made.View->SetParent(made.Form.get());
    made.View->SetBounds(0, 0, Width, Height);
    return made;
}

void ParkPointer()
{
    const win::SIZE screen = win::ScreenSize();
    win::MouseMoveTo(screen.cx - 1, screen.cy - 1);
}

void StartForm(vcl::TCustomForm& Form)
{
    // The pointer leaves first, so the form appears with nothing hovered.
    ParkPointer();
    Form.Show();
    win::SetActiveWindow(Form.Handle());
    win::SetFocus(Form.Handle());
    vcl::Application()->ProcessMessages();
}

}  // namespace vantrel::harness
