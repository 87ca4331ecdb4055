/*
 * Turns a tree's nodes into a nested form value and back. WriteTreeNodes hands the first root to
 * WriteLevel, which walks the siblings and calls itself for their children. ReadTreeNodes empties
 * the tree and lets ReadLevel add nodes in file order, parents before children. Both directions
 * must agree on the property names and on the defaults the writer leaves out.
 */
#include <vantrel/platform/vcl/tree/tree_view_items.h>

#include <limits>
#include <vector>

#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/streaming/form_limits.h>

namespace vantrel::vcl {

namespace {

std::vector<TFormItem> WriteLevel(const TTreeNode* First, int Depth)
{
    // Each level of nodes is one collection value nested in its parent's item, the first at
    // value depth 1: a tree the reader took is written whole.
    if (Depth >= kMaxValueDepth) throw EWriteError("Tree nodes nested too deeply to store");
    std::vector<TFormItem> items;
    for (const TTreeNode* n = First; n != nullptr; n = n->getNextSibling()) {
        // The reference stays good for this pass: the recursive call fills a vector of its own,
        // and this one grows only on the next sibling.
        TFormItem& item = items.emplace_back();
        item.Add("Text", TFormValue::FromString(n->Text()));
        if (n->ImageIndex() != 0) item.Add("ImageIndex", TFormValue::FromInteger(n->ImageIndex()));
        if (n->SelectedIndex() != 0) item.Add("SelectedIndex", TFormValue::FromInteger(n->SelectedIndex()));
        if (n->StateIndex() != -1) item.Add("StateIndex", TFormValue::FromInteger(n->StateIndex()));
        if (n->Expanded()) item.Add("Expanded", TFormValue::FromBoolean(true));
        if (n->getFirstChild() != nullptr)
            item.Add("Items", TFormValue::FromItems(WriteLevel(n->getFirstChild(), Depth + 1)));
    }
    return items;
}

int AsIndex(const TFormValue& Value)
{
    // Checked at 64 bits before narrowing: 2147483648 fails here instead of wrapping to a negative
    // index, while -1 passes.
    const std::int64_t v = Value.AsInteger();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) Value.Fail("Index out of range");
    return static_cast<int>(v);
}

void ReadLevel(TTreeNodes& Nodes, TTreeNode* Parent, const TFormValue& In)
{
    for (const TFormItem& item : In.AsItems()) {
        TTreeNode* node = Nodes.AddChild(Parent, "");
        bool expand = false;
        // Children and expansion wait until the item's other properties are set, so their order in
        // the file does not matter. If a name is repeated, the last value wins.
        const TFormValue* children = nullptr;
        for (const TFormProperty& p : item.Properties) {
            if (SameText(p.Name, "Text"))
                node->SetText(p.Value.AsString());
            else if (SameText(p.Name, "ImageIndex"))
                node->SetImageIndex(AsIndex(p.Value));
            else if (SameText(p.Name, "SelectedIndex"))
                node->SetSelectedIndex(AsIndex(p.Value));
            else if (SameText(p.Name, "StateIndex"))
                node->SetStateIndex(AsIndex(p.Value));
            else if (SameText(p.Name, "Expanded"))
                expand = p.Value.AsBoolean();
            else if (SameText(p.Name, "Items"))
                children = &p.Value;
            else
                throw EParserError(p.Pos.Line, p.Pos.Column, "Unknown tree node property '" + p.Name + "'");
        }
        if (children != nullptr) ReadLevel(Nodes, node, *children);
        // After the children: a node without any cannot open.
        if (expand) node->Expand(false);
    }
}

}  // namespace

bool WriteTreeNodes(const TTreeNodes& Nodes, TFormValue& Out)
{
    if (Nodes.Count() == 0) return false;
    Out = TFormValue::FromItems(WriteLevel(Nodes.GetFirstNode(), 0));
    return true;
}

// The collection check comes before Clear, so a value of the wrong kind leaves the old nodes in
// place; an error deeper in is raised after they are gone.
void ReadTreeNodes(TTreeNodes& Nodes, const TFormValue& In)
{
    (void)In.AsItems();
    const TTreeNodesUpdate update(Nodes);
    Nodes.Clear();
    ReadLevel(Nodes, nullptr, In);
}

}  // namespace vantrel::vcl
