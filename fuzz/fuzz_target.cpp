// One libFuzzer target: VANTREL_FUZZ_ENTRY names the entry function it feeds. A fault the entry
// reports, or an exception the reader let out, escapes and ends the run as a crash with the
// input saved.

#include <cstddef>
#include <cstdint>

#include "fuzz/entries/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    vantrel::fuzz::VANTREL_FUZZ_ENTRY(vantrel::fuzz::TFuzzInput(Data, Size));
    return 0;
}
