// Items and the published properties in form files.

#include <algorithm>
#include <memory>
#include <string>

#include "tree_view_fixture.h"
#include <vantrel/platform/vcl/class_registry.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/streaming/form_reader.h>
#include <vantrel/platform/vcl/streaming/form_writer.h>
#include <vantrel/platform/vcl/tree/tree_view_published.h>

namespace vantrel::vcl::testing {
namespace {

// Text, indexes and expansion of every node, nested in brackets.
std::string Dump(const TTreeNode* First)
{
    // Each node is followed by one space, inside brackets too, and a null First gives an empty
    // string. A root A with a single child B, both with default indexes and collapsed, comes out
    // as "A/-1/0/0[B/-1/0/0 ] ".
    std::string out;
    for (const TTreeNode* n = First; n != nullptr; n = n->getNextSibling()) {
        out += n->Text() + "/" + std::to_string(n->StateIndex()) + "/" + std::to_string(n->ImageIndex()) + "/" +
               std::to_string(n->SelectedIndex()) + (n->Expanded() ? "+" : "");
        if (n->getFirstChild() != nullptr) out += "[" + Dump(n->getFirstChild()) + "]";
        out += " ";
    }
    return out;
}

class TreeViewStreaming : public TTreeViewFixture {
protected:
    // The caller owns the view through the returned pointer. Errors raised while parsing pass
    // straight through, which the tests for malformed and too deep items rely on.
    std::unique_ptr<TTreeView> Read(const std::string& Text)
    {
        TComponent* c = ReadComponentFromText(Text, nullptr);
        // When the text describes a component of another class the cast gives null. The component
        // is then deleted here, because nothing else would hold it, and the caller sees a null
        // pointer.
        auto* view = dynamic_cast<TTreeView*>(c);
        if (view == nullptr) delete c;
        return std::unique_ptr<TTreeView>(view);
    }
};

TEST_F(TreeViewStreaming, ItemsRoundTrip)
{
    Tree->SetName("Tree1");
    TTreeNodes* items = Tree->Items();
    TTreeNode* root = items->Add(nullptr, "Root");
    root->SetStateIndex(1);
    TTreeNode* child = items->AddChild(root, "Child 'quoted'");
    child->SetImageIndex(3);
    // The image and selected indexes differ (3 and 4), so a reader or writer that swapped the two
    // would show up in the dump.
    child->SetSelectedIndex(4);
    items->AddChild(child, "Grandchild");
    // A node with empty text must survive as a node of its own. In the dump it is the entry that
    // starts directly with "/-1".
    items->AddChild(root, "");
    items->Add(nullptr, "Second");
    // Only the root is expanded, not its children. "Child 'quoted'" has a child too but stays
    // collapsed, so the expected dump holds a single "+".
    root->Expand(false);
    Tree->SetIndent(25);
    Tree->SetShowLines(false);

    const std::string text = WriteComponentToText(Tree);
    EXPECT_NE(text.find("Items = <"), std::string::npos) << text;
    EXPECT_NE(text.find("Indent = 25"), std::string::npos) << text;
    EXPECT_NE(text.find("ShowLines = False"), std::string::npos) << text;
    EXPECT_EQ(text.find("ShowButtons"), std::string::npos) << text;  // default: not written

    const auto copy = Read(text);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Dump(copy->Items()->GetFirstNode()), Dump(items->GetFirstNode()));
    // Comparing with the source tree alone would also pass if both trees lacked a setting, so the
    // literal pins the actual values as well.
    EXPECT_EQ(Dump(copy->Items()->GetFirstNode()),
              "Root/1/0/0+[Child 'quoted'/-1/3/4[Grandchild/-1/0/0 ] /-1/0/0 ] Second/-1/0/0 ");
    EXPECT_EQ(copy->Indent(), 25);
    EXPECT_FALSE(copy->ShowLines());
    // Written again, the copy says the same (its position among siblings aside: it has no parent).
    const std::string again = WriteComponentToText(copy.get());
    // The comparison runs from the first "Indent" to the end of each text, which leaves out
    // whatever stands before it. It needs "Indent" to be present in both, since substr throws when
    // find returns npos.
    EXPECT_EQ(again.substr(again.find("Indent")), text.substr(text.find("Indent")));
}

TEST_F(TreeViewStreaming, EmptyItemsAreNotWritten)
{
    Tree->SetName("Tree1");
    // The whole text is searched, so the component's name must not contain "Items" either.
    EXPECT_EQ(WriteComponentToText(Tree).find("Items"), std::string::npos);
}

TEST_F(TreeViewStreaming, MalformedItemsRaisePositionedErrors)
{
    struct TCase {
        const char* Items;
        int Line;
        int Column;
    } const cases[] = {
        {"  Items = 5\n", 2, 11},
        {"  Items = <\n    item\n      Txt = 'x'\n    end>\n", 4, 7},
        {"  Items = <\n    item\n      Text = 3\n    end>\n", 4, 14},
        {"  Items = <\n    item\n      Items = <\n        item\n          Expanded = 1\n        end>\n    end>\n", 6,
         22},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Items);
        const std::string text = std::string("object Tree1: TTreeView\n") + c.Items + "end\n";
        try {
            // The result is dropped on purpose, as only the exception matters. A view that was
            // read after all is destroyed at once, and the next line records the failure.
            Read(text);
            ADD_FAILURE() << "no error";
        } catch (const EParserError& e) {
            EXPECT_EQ(e.Line(), c.Line) << e.Message();
            EXPECT_EQ(e.Column(), c.Column) << e.Message();
        }
    }
}

// Items nested Levels deep, one node a level, all on the second line.
std::string NestedItems(int Levels)
{
    // Every level but the last opens a further item list, and the second loop closes them all. Two
    // levels give "< item Text = 'n1' Items = < item Text = 'n2' end > end >".
    std::string text = "object Tree1: TTreeView\n  Items = ";
    for (int i = 1; i <= Levels; ++i)
        text += "< item Text = 'n" + std::to_string(i) + "'" + (i < Levels ? " Items = " : "");
    for (int i = 0; i < Levels; ++i) text += " end >";
    return text + "\nend\n";
}

// The level of the deepest node, the roots being level 1; -1 when its text does not name it.
int DeepestLevel(const TTreeNodes& Nodes)
{
    int deepest = 0;
    // The walk goes over the flat index of all nodes, without recursion, so a deep chain costs no
    // stack here. An empty collection gives 0.
    for (int i = 0; i < Nodes.Count(); ++i) {
        const TTreeNode* node = Nodes.Item(i);
        // Level() is 0 for a root, so a node with Level() 2 counts as level 3 and must be called
        // "n3".
        const int level = node->Level() + 1;
        if (node->Text() != "n" + std::to_string(level)) return -1;
        deepest = std::max(deepest, level);
    }
    return deepest;
}

// The reader and the writer share one limit: a tree as deep as a form file holds reads and
// writes; one level more is refused both ways, each with its own error.
TEST_F(TreeViewStreaming, ReaderAndWriterTakeTheSameDepthOfItems)
{
    struct TCase {
        int Levels;
        // The cases sit around the limit: 256 is the deepest tree that fits, 255 lies just below
        // and 257 just above.
        bool Fits;
    } const cases[] = {{255, true}, {256, true}, {257, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Levels);
        // Read from text.
        if (c.Fits) {
            const auto read = Read(NestedItems(c.Levels));
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(DeepestLevel(*read->Items()), c.Levels);
            const std::string written = WriteComponentToText(read.get());
            const auto again = Read(written);
            EXPECT_EQ(DeepestLevel(*again->Items()), c.Levels);
            // Writing the tree that was read back must give the same text again, so a round trip
            // changes nothing further.
            EXPECT_EQ(WriteComponentToText(again.get()), written);
        } else {
            try {
                Read(NestedItems(c.Levels));
                ADD_FAILURE() << "a tree too deep was read";
            } catch (const EParserError& e) {
                // The reason is compared as well as the type, because any other syntax error in
                // the generated text would raise EParserError too.
                EXPECT_EQ(e.Reason(), "Values nested too deeply");
            }
        }
        // Built in memory and written.
        Tree->Items()->Clear();
        // With a null parent the first AddChild makes a root, and each later node hangs below the
        // one before it. Building the chain in memory is what lets the writer meet 257 levels,
        // since the reader refuses such a text.
        TTreeNode* parent = nullptr;
        for (int level = 1; level <= c.Levels; ++level)
            parent = Tree->Items()->AddChild(parent, "n" + std::to_string(level));
        if (c.Fits) {
            const auto copy = Read(WriteComponentToText(Tree));
            ASSERT_NE(copy, nullptr);
            EXPECT_EQ(DeepestLevel(*copy->Items()), c.Levels);
        } else {
            try {
                WriteComponentToText(Tree);
                ADD_FAILURE() << "a tree too deep was written";
            } catch (const EWriteError& e) {
                EXPECT_EQ(e.Message(), "Tree nodes nested too deeply to store");
            }
        }
    }
}

TEST_F(TreeViewStreaming, TreeViewPublishesTheClassicProperties)
{
    const TClass info = TTreeView::StaticClass();
    // The registry must hand out the very same class info object, as the pointers are compared and
    // not the contents.
    EXPECT_EQ(FindClass("TTreeView"), info);
    for (const char* name :
         {"Align",         "AutoExpand",  "BorderStyle", "Color",       "Ctl3D",        "Enabled",    "Font",
          "HideSelection", "Indent",      "Items",       "ParentColor", "ParentCtl3D",  "ParentFont", "ReadOnly",
          "ShowButtons",   "ShowLines",   "ShowRoot",    "SortType",    "TabOrder",     "TabStop",    "Visible",
          "OnChange",      "OnChanging",  "OnClick",     "OnCollapsed", "OnCollapsing", "OnCompare",  "OnDblClick",
          "OnDeletion",    "OnEnter",     "OnExit",      "OnExpanded",  "OnExpanding",  "OnKeyDown",  "OnKeyPress",
          "OnKeyUp",       "OnMouseDown", "OnMouseMove", "OnMouseUp"})
        EXPECT_NE(info->FindProperty(name), nullptr) << name;
    // The custom base class leaves Items unpublished, which is what lets a derived class decide
    // whether to show it.
    EXPECT_EQ(TCustomTreeView::StaticClass()->FindProperty("Items"), nullptr);
}

// A component that shows a few of the tree's properties, in its own order.
class TSmallTree : public TCustomTreeView {
public:
    using TCustomTreeView::TCustomTreeView;
    static TClass StaticClass()
    {
        // The info is built once, on the first call, and lives until the program ends. Each call
        // returns the same address, so class pointers can be compared.
        static const TClassInfo info = [] {
            TClassBuilder<TSmallTree, TCustomTreeView> b("TSmallTree");
            PublishTreeViewProperties(b, {"ShowRoot", "Items", "OnExpanded"});
            return static_cast<TClassInfo>(b);
        }();
        return &info;
    }
    TClass ClassType() const override { return StaticClass(); }
};

TEST_F(TreeViewStreaming, DerivedClassChoosesItsSubset)
{
    const TClass info = TSmallTree::StaticClass();
    EXPECT_EQ(info->FindProperty("Indent"), nullptr);
    EXPECT_EQ(info->FindProperty("SortType"), nullptr);
    const auto& props = info->Properties();
    // Gives the position of a property in the class's list, or -1 when it is absent.
    const auto at = [&](const char* Name) {
        for (std::size_t i = 0; i < props.size(); ++i)
            if (props[i].Name == Name) return static_cast<int>(i);
        return -1;
    };
    // Without this check a missing ShowRoot (-1) would let Items at position 0 pass the next line.
    // The order is then checked relative to ShowRoot, so entries that stand before it do not
    // matter.
    EXPECT_GE(at("ShowRoot"), 0);
    EXPECT_EQ(at("Items"), at("ShowRoot") + 1);
    EXPECT_EQ(at("OnExpanded"), at("Items") + 1);
    EXPECT_EQ(info->FindProperty("OnExpanded")->Kind, pkEvent);
    EXPECT_EQ(info->FindProperty("Items")->Kind, pkCustom);

    TClassBuilder<TSmallTree, TCustomTreeView> bad("TBadTree");
    EXPECT_THROW(PublishTreeViewProperty(bad, "NoSuchProperty"), std::invalid_argument);
}

// Names are looked up ignoring case, and a property of the tree view's own is published as the
// class spelled it; a name the tree view does not publish is refused with the name in the
// message, and publishes nothing.
TEST_F(TreeViewStreaming, PublishedNamesAreFoundInAnyCase)
{
    struct TCase {
        const char* Asked;
        TPropKind Kind;
    };
    const TCase cases[] = {{"showroot", pkBoolean},
                           {"INDENT", pkInteger},
                           {"iTeMs", pkCustom},
                           {"onexpanded", pkEvent},
                           {"borderstyle", pkEnumeration}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Asked);
        // A new builder for every case keeps the property just published as the last one in the
        // list, which is where the checks look for it.
        TClassBuilder<TSmallTree, TCustomTreeView> b("TCaseTree");
        PublishTreeViewProperty(b, c.Asked);
        const TClassInfo info = static_cast<TClassInfo>(b);
        // This has to stop the test when it fails, since calling back() on an empty list is
        // undefined.
        ASSERT_FALSE(info.Properties().empty());
        EXPECT_EQ(info.Properties().back().Name, c.Asked);
        EXPECT_EQ(info.Properties().back().Kind, c.Kind);
    }

    TClassBuilder<TSmallTree, TCustomTreeView> b("TCaseTree");
    // The count is taken beforehand and not assumed to be zero, so whatever the builder starts
    // with does not affect the check after the refused name.
    const std::size_t before = static_cast<TClassInfo>(b).Properties().size();
    try {
        PublishTreeViewProperty(b, "ShowRoots");
        ADD_FAILURE() << "a name the tree view does not publish was taken";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The tree view publishes no property 'ShowRoots'");
    }
    EXPECT_EQ(static_cast<TClassInfo>(b).Properties().size(), before);
}

}  // namespace
}  // namespace vantrel::vcl::testing
