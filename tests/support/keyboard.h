#pragma once
// A key pressed through the input device, the way the user presses it.

#include <vector>

#include <vantrel/platform/win/window_manager.h>

namespace vantrel::testing {

// Presses and releases Vk with Modifiers held down around it (VK_MENU for Alt); they come up
// in the reverse order. Only queues the input: the caller's message loop then handles it.
inline void PressKey(win::WORD Vk, const std::vector<win::WORD>& Modifiers = {})
{
    for (win::WORD m : Modifiers) win::KeyDown(m);
    win::KeyPress(Vk);
    for (auto it = Modifiers.rbegin(); it != Modifiers.rend(); ++it) win::KeyUp(*it);
}

}  // namespace vantrel::testing
