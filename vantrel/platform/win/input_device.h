#pragma once
// The input device (MouseMoveTo, MouseButtonDown, KeyDown, TypeText, GetKeyState ...) is part of
// the window manager's interface; this header is here for readers who look for it by name.

#include <vantrel/platform/win/window_manager.h>
