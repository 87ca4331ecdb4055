/*
 * Holds the four size limits and clamps one axis at a time against them. The setters share
 * SetLimit, which validates, stores, reconciles the opposite limit and then notifies, so OnChange
 * handlers see limits that already agree. Assign copies another object's limits directly and
 * notifies once.
 */
#include <vantrel/platform/vcl/controls/size_constraints.h>

#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/properties.h>

namespace vantrel::vcl {

TClass TSizeConstraints::StaticClass()
{
    using C = TSizeConstraints;
    static const TClassInfo info = TClassBuilder<C, TPersistent>("TSizeConstraints")
                                       .Property("MaxHeight", &C::MaxHeight, &C::SetMaxHeight, 0)
                                       .Property("MaxWidth", &C::MaxWidth, &C::SetMaxWidth, 0)
                                       .Property("MinHeight", &C::MinHeight, &C::SetMinHeight, 0)
                                       .Property("MinWidth", &C::MinWidth, &C::SetMinWidth, 0);
    return &info;
}

TClass TSizeConstraints::ClassType() const { return StaticClass(); }

void TSizeConstraints::Assign(TPersistent* Source)
{
    auto* other = dynamic_cast<TSizeConstraints*>(Source);
    // Any other source, null included, is left to the base class.
    if (other == nullptr) return TPersistent::Assign(Source);
    if (other == this) return;
    FMinWidth = other->FMinWidth;
    FMinHeight = other->FMinHeight;
    FMaxWidth = other->FMaxWidth;
    FMaxHeight = other->FMaxHeight;
    if (OnChange) OnChange(this);
}

// The minimum is applied last, so it wins a conflict: with Min 50 and Max 30, a Size of 40 becomes
// 30 and then 50.
int TSizeConstraints::Constrain(int Size, int Min, int Max)
{
    if (Max > 0 && Size > Max) Size = Max;
    if (Min > 0 && Size < Min) Size = Min;
    return Size;
}

// The checks come before the first write, so a rejected value leaves both limits alone and an
// unchanged one fires nothing. With a minimum of 100, setting the maximum to 80 lowers the minimum
// to 80.
void TSizeConstraints::SetLimit(int& Limit, int& Other, int Value, bool IsMax)
{
    if (Value < 0) throw EConvertError("A size limit cannot be negative (" + IntToStr(Value) + ")");
    if (Value == Limit) return;
    Limit = Value;
    // Other is the opposite limit on the same axis; 0 there means none, and a maximum of 0
    // lifts the limit, so neither moves the other.
    if (Value > 0 && Other > 0 && (IsMax ? Other > Value : Other < Value)) Other = Value;
    if (OnChange) OnChange(this);
}

void TSizeConstraints::SetMinWidth(int Value) { SetLimit(FMinWidth, FMaxWidth, Value, false); }
void TSizeConstraints::SetMinHeight(int Value) { SetLimit(FMinHeight, FMaxHeight, Value, false); }
void TSizeConstraints::SetMaxWidth(int Value) { SetLimit(FMaxWidth, FMinWidth, Value, true); }
void TSizeConstraints::SetMaxHeight(int Value) { SetLimit(FMaxHeight, FMinHeight, Value, true); }

}  // namespace vantrel::vcl
