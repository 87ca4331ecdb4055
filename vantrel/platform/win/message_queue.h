#pragma once
// The message queue: posted messages, raw input waiting for its turn, the quit request, timers
// and what the last retrieved message said. message_queue.cpp works on it.

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include <vantrel/platform/win/types.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::win {

enum TInputKind { ikMouseMove, ikButtonDown, ikButtonUp, ikWheel, ikKeyDown, ikKeyUp, ikMouseLeaveScreen };

struct TInputEvent {
    std::uint64_t Serial = 0;
    TInputKind Kind = ikMouseMove;
    TPoint Pos;
    TMouseButton Button = mbLeft;
    int Delta = 0;
    WORD Vk = 0;
    LPARAM KeyData = 0;
    WPARAM MouseKeys = 0;  // MK_ flags at the time of the event
    DWORD Time = 0;
    bool Converting = false;
    bool Converted = false;
    MSG Msg;
};

struct TTimer {
    HWND Hwnd = nullptr;
    UINT_PTR Id = 0;
    UINT Elapse = 0;
    DWORD Due = 0;
    TIMERPROC Proc = nullptr;
};

struct TMessageQueue {
    std::deque<MSG> Posted;
    std::deque<TInputEvent> Input;  // in arrival order; converted into a message at its turn
    std::uint64_t NextSerial = 1;
    bool QuitPending = false;
    int QuitCode = 0;
    std::function<bool()> WaitHook;
    DWORD LastMessageTime = 0;
    TPoint LastMessagePos;
    int SendDepth = 0;
    std::vector<TTimer> Timers;
    UINT_PTR NextTimerId = 0x7F00;

    // The window is gone: its posted messages, its input already turned into messages and its
    // timers are dropped.
    void Forget(HWND hwnd);
    // Empties the queue and the timers; serials and timer ids keep counting.
    void Reset();
};

}  // namespace vantrel::win
