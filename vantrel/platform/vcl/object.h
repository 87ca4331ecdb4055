#pragma once
// The roots of the class tree: TObject (every class of the library) and TPersistent (an
// object that can be assigned from another and streamed through its published properties).
//
// Every class that publishes properties or is created by name describes itself in a
// TClassInfo (see properties.h); ClassType() returns that description.

#include <string_view>

#include <vantrel/platform/vcl/text_utils.h>

namespace vantrel::vcl {

class TClassInfo;
// A class reference: the published description of a class.
using TClass = const TClassInfo*;

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    virtual ~TObject() = default;

    static TClass StaticClass();
    virtual TClass ClassType() const;

    // The registered name of the object's class. A class that does not describe itself
    // reports its own C++ name, so a missing description never passes unnoticed.
    virtual String ClassName() const;
    bool ClassNameIs(std::string_view Name) const;

    bool InheritsFrom(TClass AClass) const;
    template <class T>
    bool InheritsFrom() const
    {
        return dynamic_cast<const T*>(this) != nullptr;
    }
};

class TPersistent : public TObject {
public:
    static TClass StaticClass();
    TClass ClassType() const override;

    // Copies Source into this object; the classes involved decide what that means. The
    // default asks Source to AssignTo this object, which fails with EConvertError
    // "Cannot assign a TSource to a TDest" unless a class supports the pair.
    virtual void Assign(TPersistent* Source);

protected:
    virtual void AssignTo(TPersistent* Dest);
    [[noreturn]] void AssignError(const TPersistent* Source) const;
};

}  // namespace vantrel::vcl
