#pragma once
// The entry functions of the fuzz targets: each takes arbitrary bytes, feeds them to one reader
// and checks what the reader promises for bad input — a clear error of its documented kind and
// nothing left behind (windows, drawing objects, components). A broken promise raises
// EFuzzFault; any other exception that escapes is one the reader should not have let out.
// The libFuzzer targets and the regression test call the same functions.

#include <cstdint>
#include <span>
#include <stdexcept>

namespace vantrel::fuzz {

class EFuzzFault : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

using TFuzzInput = std::span<const std::uint8_t>;

// A text form file read into new components (then written back and read again).
void FuzzFormText(TFuzzInput Data);
// A .bmp file decoded, re-encoded and decoded again, and loaded as a bitmap object.
void FuzzBmp(TFuzzInput Data);
// A scenario split into commands and played on the headless screen, its files kept in a
// temporary folder of the process.
void FuzzScenario(TFuzzInput Data);
// A comma text read into a string list, written back and read again.
void FuzzCommaText(TFuzzInput Data);

}  // namespace vantrel::fuzz
