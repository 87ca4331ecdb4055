#pragma once
// OnGetEditStyle and OnGetPicklist handlers: the program keeps the choices of each node and
// hands them to the in-place editor's list when it asks.

#include <map>
#include <utility>
#include <vector>

#include <vantrel/component/vantrel_view.h>
#include <vantrel/platform/vcl/strings.h>

namespace ui_test {

class TChoices {
public:
    // The choices of Node, offered as a pick list or, with etsCheckList, as a check list.
    void Set(vantrel::TTreeNode* Node, std::vector<vantrel::String> Items,
             vantrel::TEditStyle Style = vantrel::etsPickList)
    {
        FChoices[Node] = TChoice{std::move(Items), Style};
    }

    void Attach(vantrel::TVantrelView& View)
    {
        View.OnGetEditStyle = vantrel::TTreeGetEditStyleEvent::Bind(this, &TChoices::GetEditStyle);
        View.OnGetPicklist = vantrel::TTreeGetPicklistEvent::Bind(this, &TChoices::GetPicklist);
    }

    void GetEditStyle(vantrel::TTreeNode* Node, vantrel::TEditStyle& aEditStyle)
    {
        if (const auto it = FChoices.find(Node); it != FChoices.end()) aEditStyle = it->second.Style;
    }

    // Fills the list the editor passes; the editor owns it and frees it after the call.
    void GetPicklist(vantrel::TTreeNode* Node, vantrel::vcl::TStrings*& aPickList)
    {
        if (aPickList == nullptr) return;
        aPickList->Clear();  // right as well for a list that already holds items
        if (const auto it = FChoices.find(Node); it != FChoices.end())
            for (const vantrel::String& item : it->second.Items) aPickList->Add(item);
    }

private:
    struct TChoice {
        std::vector<vantrel::String> Items;
        vantrel::TEditStyle Style = vantrel::etsPickList;
    };
    std::map<vantrel::TTreeNode*, TChoice> FChoices;
};

}  // namespace ui_test
