#pragma once
// Enumerations and event types of the two-column tree view.

#include <cstdint>

#include <vantrel/platform/vcl/closure.h>
#include <vantrel/platform/vcl/properties.h>
#include <vantrel/platform/vcl/set.h>
#include <vantrel/platform/vcl/strings.h>
#include <vantrel/platform/vcl/tree/tree_nodes.h>

namespace vantrel {

using vcl::String;
using vcl::TTreeNode;

// The editor kind for a node's value. The editor serves etsAuto as a pick list.
enum TEditStyle : std::uint8_t { etsSimple, etsEllipsis, etsPickList, etsCheckList, etsAuto };

// Switches of painting and interaction; stored in one byte, bit n for ordinal n.
enum TTreeOption : std::uint8_t {
    totShowLines,
    totShowLogic,
    totShowButtons,
    totNopaintNoChilds,
    totDrawGrid,
    totResizeCols,
    totEditing,
    totAlwaysShowEditor
};
using TTreeOptions = vcl::TSet<TTreeOption>;

inline const vcl::TEnumInfo& EnumInfo(TEditStyle)
{
    static const vcl::TEnumInfo info{"TEditStyle",
                                     {"etsSimple", "etsEllipsis", "etsPickList", "etsCheckList", "etsAuto"}};
    return info;
}

inline const vcl::TEnumInfo& EnumInfo(TTreeOption)
{
    static const vcl::TEnumInfo info{"TTreeOption",
                                     {"totShowLines", "totShowLogic", "totShowButtons", "totNopaintNoChilds",
                                      "totDrawGrid", "totResizeCols", "totEditing", "totAlwaysShowEditor"}};
    return info;
}

constexpr TTreeOptions DefaultTreeOptions = TTreeOptions::FromBits(127);

// Node state index values.
constexpr int siUnchecked = 1;
constexpr int siChecked = 2;
constexpr int siGrayed = 3;
constexpr int siOptioned = 4;
constexpr int siUnoptioned = 5;

// The node events pass no Sender: the node comes first. By-reference parameters are in/out.
using TStateChangingEvent = vcl::TClosure<void(TTreeNode* Node, bool& AllowChange)>;
using TStateChangeEvent = vcl::TClosure<void(TTreeNode* Node, int Oldindex)>;
using TTreeGetNodeDataEvent = vcl::TClosure<void(TTreeNode* Node, String& aData, bool& PwdChar, int& MaxLength)>;
using TTreeValidateNodeDataEvent = vcl::TClosure<void(TTreeNode* Node, const String& aData)>;
using TTreeEditButtonClickEvent = vcl::TClosure<void(TTreeNode* Node)>;
using TTreeIsReadOnlyNodeEvent = vcl::TClosure<void(TTreeNode* Node, bool& aReadOnly)>;
using TTreeGetPicklistEvent = vcl::TClosure<void(TTreeNode* Node, vcl::TStrings*& aPickList)>;
using TTreeGetEditStyleEvent = vcl::TClosure<void(TTreeNode* Node, TEditStyle& aEditStyle)>;

}  // namespace vantrel
