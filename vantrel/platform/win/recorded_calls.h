#pragma once
// Calls with no effect on this system that are recorded so tests can see them: beeps, keyboard
// layouts, input method positioning. recorded_calls.cpp works on it.

#include <vantrel/platform/win/types.h>

namespace vantrel::win {

struct TRecordedCalls {
    int Beeps = 0;
    UINT LastBeep = 0;
    HKL KeyboardLayout = HandleFromValue<HKL>(0x04090409);
    int LayoutActivations = 0;
    int ImeCalls = 0;
    // The system locale is neither far-east nor middle-east unless a test says so.
    bool FarEast = false;
    bool MiddleEast = false;

    void Reset() { *this = TRecordedCalls{}; }
};

}  // namespace vantrel::win
