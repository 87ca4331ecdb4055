#pragma once
// TGraphicsObject: the base of fonts, pens and brushes. Every change to one calls OnChange,
// which is how a canvas learns to reselect it before the next drawing call.

#include <vantrel/platform/vcl/closure.h>
#include <vantrel/platform/vcl/object.h>

namespace vantrel::vcl {

class TGraphicsObject : public TPersistent {
public:
    static TClass StaticClass();
    TClass ClassType() const override;

    TNotifyEvent OnChange;

protected:
    virtual void Changed();
};

}  // namespace vantrel::vcl
