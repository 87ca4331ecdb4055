/*
 * Supplies the type and value names of the three drag enumerations; the unnamed argument only
 * picks the overload.
 */
#include <vantrel/platform/vcl/controls/drag_types.h>

#include <vantrel/platform/vcl/properties.h>

namespace vantrel::vcl {

const TEnumInfo& EnumInfo(TDragMode)
{
    static const TEnumInfo info{"TDragMode", {"dmManual", "dmAutomatic"}};
    return info;
}

const TEnumInfo& EnumInfo(TDragKind)
{
    static const TEnumInfo info{"TDragKind", {"dkDrag", "dkDock"}};
    return info;
}

const TEnumInfo& EnumInfo(TDragState)
{
    // Names follow the enum's order: dsDragLeave, value 1, comes second.
    static const TEnumInfo info{"TDragState", {"dsDragEnter", "dsDragLeave", "dsDragMove"}};
    return info;
}

}  // namespace vantrel::vcl
