/*
 * Collects the descriptions of the form, control, image list and menu classes into one list.
 */
#include <vantrel/platform/vcl/platform_classes.h>

#include <vantrel/platform/vcl/controls/button.h>
#include <vantrel/platform/vcl/controls/check_list_box.h>
#include <vantrel/platform/vcl/controls/edit.h>
#include <vantrel/platform/vcl/controls/forms.h>
#include <vantrel/platform/vcl/controls/list_box.h>
#include <vantrel/platform/vcl/graphics/image_list.h>
#include <vantrel/platform/vcl/menus/menu_item.h>
#include <vantrel/platform/vcl/menus/popup_menu.h>
#include <vantrel/platform/vcl/tree/tree_view.h>

namespace vantrel::vcl {

std::vector<TClass> PlatformFormClasses()
{
    // Calling StaticClass() instead of reading a global lets a description such as TPopupMenu's be
    // built on first use, so the list does not depend on static initialisation order.
    return {TForm::StaticClass(),      TButton::StaticClass(),       TEdit::StaticClass(),
            TListBox::StaticClass(),   TCheckListBox::StaticClass(), TTreeView::StaticClass(),
            TImageList::StaticClass(), TPopupMenu::StaticClass(),    TMenuItem::StaticClass()};
}

}  // namespace vantrel::vcl
