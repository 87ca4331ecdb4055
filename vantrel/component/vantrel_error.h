#pragma once
// The one exception class of the tree view; it is raised with fixed messages only.

#include <vantrel/platform/vcl/exceptions.h>

namespace vantrel {

class EVantrelError : public vcl::Exception {
public:
    using vcl::Exception::Exception;
};

inline constexpr const char* SErrorDraw = "Error Draw";
inline constexpr const char* SErrorDrawItem = "Error Draw Item";
inline constexpr const char* SItemsCountExceeded = "Items Count should not exceed 32 items ";

}  // namespace vantrel
