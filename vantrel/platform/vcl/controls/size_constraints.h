#pragma once
// TSizeConstraints: the smallest and largest width and height a control may take. 0 means no
// limit. The limits stay consistent: a maximum set below the minimum brings the minimum down
// to it, a minimum set above the maximum raises the maximum. A change fires OnChange, which
// the control answers by placing itself again within the new limits.

#include <vantrel/platform/vcl/closure.h>
#include <vantrel/platform/vcl/object.h>

namespace vantrel::vcl {

class TSizeConstraints : public TPersistent {
public:
    TSizeConstraints() = default;
    TSizeConstraints(const TSizeConstraints&) = delete;
    TSizeConstraints& operator=(const TSizeConstraints&) = delete;

    static TClass StaticClass();
    TClass ClassType() const override;

    // Copies the four limits from another TSizeConstraints.
    void Assign(TPersistent* Source) override;

    int MinWidth() const { return FMinWidth; }
    int MinHeight() const { return FMinHeight; }
    int MaxWidth() const { return FMaxWidth; }
    int MaxHeight() const { return FMaxHeight; }
    // A negative limit raises EConvertError and changes nothing.
    void SetMinWidth(int Value);
    void SetMinHeight(int Value);
    void SetMaxWidth(int Value);
    void SetMaxHeight(int Value);

    // Size brought within the limits on one axis.
    int ConstrainWidth(int Width) const { return Constrain(Width, FMinWidth, FMaxWidth); }
    int ConstrainHeight(int Height) const { return Constrain(Height, FMinHeight, FMaxHeight); }

    TNotifyEvent OnChange;

private:
    static int Constrain(int Size, int Min, int Max);
    void SetLimit(int& Limit, int& Other, int Value, bool IsMax);

    int FMinWidth = 0;
    int FMinHeight = 0;
    int FMaxWidth = 0;
    int FMaxHeight = 0;
};

}  // namespace vantrel::vcl
