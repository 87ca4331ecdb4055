/*
 * Looks up each of the two control classes and registers just those missing, so repeated calls are
 * harmless and a partly registered pair is completed.
 */
#include <vantrel/platform/ctl/system_classes.h>

#include <vantrel/platform/win/window_manager.h>

namespace vantrel::ctl {

void RegisterEditClass();     // edit_control.cpp
void RegisterListBoxClass();  // list_box_control.cpp

void RegisterSystemClasses()
{
    win::WNDCLASSA info;
    if (!win::GetClassInfoA(nullptr, kEditClass, &info)) RegisterEditClass();
    if (!win::GetClassInfoA(nullptr, kListBoxClass, &info)) RegisterListBoxClass();
}

}  // namespace vantrel::ctl
