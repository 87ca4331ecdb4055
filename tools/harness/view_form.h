#pragma once
// A form holding one TVantrelView, built and started the same way for the scenario player, the
// tests and the benchmarks, so that all of them see the same window arrangement.

#include <memory>

#include <vantrel/component/vantrel_view.h>
#include <vantrel/platform/vcl/controls/forms.h>

namespace vantrel::harness {

struct TViewForm {
    std::unique_ptr<vcl::TForm> Form;
    TVantrelView* View = nullptr;  // owned by Form
};

// A form named "Form" at the screen's top-left whose client area is Width x Height, holding one
// TVantrelView named "View" at (0, 0) of that size, created by code (so Loaded does not run). The
// form is not shown yet: the caller may set the view up first and then call StartForm.
TViewForm CreateViewForm(int Width, int Height);

// Moves the pointer to the screen's bottom-right pixel: off a form at the top-left unless the
// form fills the screen.
void ParkPointer();

// Parks the pointer, shows the form, makes it the active window with the keyboard focus on the
// form itself (no control of it focused) and processes what that queued.
void StartForm(vcl::TCustomForm& Form);

}  // namespace vantrel::harness
