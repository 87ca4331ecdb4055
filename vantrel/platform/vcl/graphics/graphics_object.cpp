/*
 * Registers the class shared by the drawing objects and forwards each change to OnChange, doing
 * nothing when no handler is set.
 */
#include <vantrel/platform/vcl/graphics/graphics_object.h>

#include <vantrel/platform/vcl/properties.h>

namespace vantrel::vcl {

TClass TGraphicsObject::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TGraphicsObject, TPersistent>("TGraphicsObject");
    return &info;
}

TClass TGraphicsObject::ClassType() const { return StaticClass(); }

void TGraphicsObject::Changed()
{
    if (OnChange) OnChange(this);
}

}  // namespace vantrel::vcl
