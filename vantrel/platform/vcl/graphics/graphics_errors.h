#pragma once
// Exceptions that pictures raise.

#include <vantrel/platform/vcl/exceptions.h>

namespace vantrel::vcl {

// "Resource NAME not found".
class EResNotFound : public Exception {
public:
    using Exception::Exception;
};

// Picture data that cannot be read: "Bitmap image is not valid".
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

// A drawing object the platform could not create (its object quota is used up) raises
// EOutOfResources "Out of system resources" instead of giving a null handle to draw with.
template <class H>
H GDICheck(H Handle)
{
    if (Handle == nullptr) throw EOutOfResources("Out of system resources");
    return Handle;
}

}  // namespace vantrel::vcl
