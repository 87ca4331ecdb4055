#pragma once
// Exceptions that pictures raise.

#include "platform/vcl/exceptions.h"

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

}  // namespace vantrel::vcl
