/*
 * Defines the flags and closure types that the tree view shares with its event handlers. Events
 * that ask for a decision pass a reference for the answer, such as AllowChange, Compare or
 * DefaultDraw; the others pass just the sender and the node.
 */
#pragma once
// Enumerations and event types of the tree view.

#include <vantrel/platform/vcl/closure.h>
#include <vantrel/platform/vcl/properties.h>
#include <vantrel/platform/vcl/set.h>
#include <vantrel/platform/win/types.h>

namespace vantrel::vcl {

// Only pointers to these classes are used below, so their headers are not needed here.
class TObject;
class TTreeNode;
class TCustomTreeView;

// Where a point lies relative to the rows, as GetHitTestInfoAt reports it. htOnItem comes with
// htOnLabel, htOnIcon and htOnStateIcon.
enum THitTest {
    htAbove,
    htBelow,
    htNowhere,
    htOnItem,
    htOnButton,
    htOnIcon,
    htOnIndent,
    htOnLabel,
    htOnRight,
    htOnStateIcon,
    htToLeft,
    htToRight
};
using THitTests = TSet<THitTest>;

enum TSortType { stNone, stData, stText, stBoth };

// Chosen by overload on the enum's type; the argument's value is not used. The names must stay in
// enumerator order: stText is 2 and has the third name.
inline const TEnumInfo& EnumInfo(TSortType)
{
    static const TEnumInfo info{"TSortType", {"stNone", "stData", "stText", "stBoth"}};
    return info;
}

// The tree view's ItemState sets only cdsSelected, cdsFocused, cdsMarked (the drop target) and
// cdsDisabled.
enum TCustomDrawStateItem {
    cdsSelected,
    cdsGrayed,
    cdsDisabled,
    cdsChecked,
    cdsFocused,
    cdsDefault,
    cdsHot,
    cdsMarked,
    cdsIndeterminate
};
using TCustomDrawState = TSet<TCustomDrawStateItem>;

using TTVChangingEvent = TClosure<void(TObject* Sender, TTreeNode* Node, bool& AllowChange)>;
using TTVChangedEvent = TClosure<void(TObject* Sender, TTreeNode* Node)>;
using TTVExpandingEvent = TClosure<void(TObject* Sender, TTreeNode* Node, bool& AllowExpansion)>;
using TTVCollapsingEvent = TClosure<void(TObject* Sender, TTreeNode* Node, bool& AllowCollapse)>;
using TTVExpandedEvent = TClosure<void(TObject* Sender, TTreeNode* Node)>;
using TTVCompareEvent = TClosure<void(TObject* Sender, TTreeNode* Node1, TTreeNode* Node2, int Data, int& Compare)>;
using TTVCustomDrawEvent = TClosure<void(TCustomTreeView* Sender, const win::TRect& ARect, bool& DefaultDraw)>;
using TTVCustomDrawItemEvent =
    TClosure<void(TCustomTreeView* Sender, TTreeNode* Node, TCustomDrawState State, bool& DefaultDraw)>;

}  // namespace vantrel::vcl
