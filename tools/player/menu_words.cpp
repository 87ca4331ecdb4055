// The player's words about pop-up menus: "menu" prints the open menu's levels, and the menus of
// a form report their openings and the items picked from them.

#include <string>

#include "tools/player/player.h"
#include "tools/player/player_text.h"
#include <vantrel/platform/vcl/menus/menu_item.h>
#include <vantrel/platform/vcl/menus/menu_tracker.h>
#include <vantrel/platform/vcl/menus/menu_window.h>
#include <vantrel/platform/vcl/menus/popup_menu.h>
#include <vantrel/platform/vcl/strings.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::player {

// An item without a handler of its own prints its picking, and a menu its opening; handlers a
// form file names keep running instead.
void TPlayer::AttachMenus()
{
    for (int i = 0; i < FForm->ComponentCount(); ++i) {
        vcl::TComponent* component = FForm->Components(i);
        if (auto* menu = dynamic_cast<vcl::TPopupMenu*>(component)) {
            if (!menu->OnPopup)
                menu->OnPopup = [this](vcl::TObject* Sender) {
                    Print("OnPopup " + static_cast<vcl::TComponent*>(Sender)->Name());
                };
        } else if (auto* item = dynamic_cast<vcl::TMenuItem*>(component)) {
            if (!item->OnClick)
                item->OnClick = [this](vcl::TObject* Sender) {
                    Print("OnClick " + static_cast<vcl::TComponent*>(Sender)->Name());
                };
        }
    }
}

void TPlayer::CmdMenu(const TCommandLine&, const TArgs&)
{
    const vcl::TPopupMenu* open = nullptr;
    for (int i = 0; FForm && i < FForm->ComponentCount() && open == nullptr; ++i)
        if (auto* menu = dynamic_cast<vcl::TPopupMenu*>(FForm->Components(i)); menu != nullptr && menu->Tracking())
            open = menu;
    if (open == nullptr) {
        Print("menu none");
        return;
    }
    const vcl::TMenuTracker& tracker = *open->Tracker();
    Print("menu open " + open->Name() + " levels=" + std::to_string(tracker.LevelCount()));
    for (int level = 0; level < tracker.LevelCount(); ++level) {
        vcl::TStringList captions;
        for (const vcl::TMenuRow& row : tracker.LevelLayout(level).Rows()) captions.Add(row.Item->Caption());
        win::TRect r{0, 0, 0, 0};
        win::GetWindowRect(tracker.LevelWindow(level)->Handle(), &r);
        Print("menu level=" + std::to_string(level) + " items=" + Quote(captions.CommaText()) +
              " selected=" + std::to_string(tracker.Selected(level)) + " rect=" + RectText(r));
    }
}

}  // namespace vantrel::player
