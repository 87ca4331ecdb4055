#include <vantrel/platform/ctl/system_classes.h>

#include <vantrel/platform/ctl/edit_class.h>
#include <vantrel/platform/ctl/list_box_class.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::ctl {

void RegisterSystemClasses()
{
    win::WNDCLASSA info;
    if (!win::GetClassInfoA(nullptr, kEditClass, &info)) RegisterEditClass();
    if (!win::GetClassInfoA(nullptr, kListBoxClass, &info)) RegisterListBoxClass();
}

}  // namespace vantrel::ctl
