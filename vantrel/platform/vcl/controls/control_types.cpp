/*
 * Supplies the value names of the control enumerations to published properties. Overload
 * resolution picks the table from the argument's type alone, its value being ignored, and each
 * table is built on the first call and then shared.
 */
#include <vantrel/platform/vcl/controls/control_types.h>

#include <vantrel/platform/vcl/properties.h>

namespace vantrel::vcl {

const TEnumInfo& EnumInfo(TAlign)
{
    // The names follow the enumerators' order in the header, from alNone at 0 to alClient at 5; a
    // change there must be repeated here.
    static const TEnumInfo info{"TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}};
    return info;
}

const TEnumInfo& EnumInfo(TAnchorKind)
{
    static const TEnumInfo info{"TAnchorKind", {"akLeft", "akTop", "akRight", "akBottom"}};
    return info;
}

const TEnumInfo& EnumInfo(TBiDiMode)
{
    static const TEnumInfo info{"TBiDiMode",
                                {"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign", "bdRightToLeftReadingOnly"}};
    return info;
}

const TEnumInfo& EnumInfo(TBorderStyle)
{
    // Also serves TFormBorderStyle, which is an alias of this type.
    static const TEnumInfo info{"TBorderStyle",
                                {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"}};
    return info;
}

const TEnumInfo& EnumInfo(TImeMode)
{
    static const TEnumInfo info{"TImeMode",
                                {"imDisable", "imClose", "imOpen", "imDontCare", "imSAlpha", "imAlpha", "imHira",
                                 "imSKata", "imKata", "imChinese", "imSHanguel", "imHanguel"}};
    return info;
}

}  // namespace vantrel::vcl
