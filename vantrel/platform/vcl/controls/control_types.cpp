#include <vantrel/platform/vcl/controls/control_types.h>

#include <vantrel/platform/vcl/properties.h>

namespace vantrel::vcl {

const TEnumInfo& EnumInfo(TAlign)
{
    static const TEnumInfo Info{"TAlign", {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}};
    return Info;
}

const TEnumInfo& EnumInfo(TBorderStyle)
{
    static const TEnumInfo Info{"TBorderStyle",
                                {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"}};
    return Info;
}

}  // namespace vantrel::vcl
