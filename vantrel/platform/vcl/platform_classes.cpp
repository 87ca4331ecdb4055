#include <vantrel/platform/vcl/platform_classes.h>

#include <vantrel/platform/vcl/controls/button.h>
#include <vantrel/platform/vcl/controls/forms.h>
#include <vantrel/platform/vcl/tree/tree_view.h>

namespace vantrel::vcl {

std::vector<TClass> PlatformFormClasses()
{
    return {TForm::StaticClass(), TButton::StaticClass(), TTreeView::StaticClass()};
}

}  // namespace vantrel::vcl
