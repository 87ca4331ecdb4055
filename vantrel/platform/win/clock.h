#pragma once
// The layer's clock: manual ticks, or a backend's real time plus an offset that keeps time from
// jumping back when the source changes. system.cpp works on it.

#include <functional>

#include <vantrel/platform/win/types.h>

namespace vantrel::win {

struct TClock {
    DWORD Ticks = 1000;  // the manual clock, or the offset added to the source
    std::function<DWORD()> Source;

    DWORD Now() const { return Source ? Source() + Ticks : Ticks; }
    void Reset() { *this = TClock{}; }
};

}  // namespace vantrel::win
