#pragma once
// Character codes: the control characters that keys give as WM_CHAR (and that the key handlers
// compare with), named once here as the virtual-key codes are in messages.h.

namespace vantrel::win {

constexpr char CharNull = 0x00;  // Ctrl+Shift+2; a key handler's "consumed"
constexpr char CharCtrlC = 0x03;
constexpr char CharBackspace = 0x08;
constexpr char CharTab = 0x09;
constexpr char CharLineFeed = 0x0A;  // Ctrl+Enter
constexpr char CharReturn = 0x0D;
constexpr char CharCtrlV = 0x16;
constexpr char CharCtrlX = 0x18;
constexpr char CharCtrlZ = 0x1A;
constexpr char CharEscape = 0x1B;                   // Esc, and Ctrl+[
constexpr char CharFileSep = 0x1C;                  // Ctrl+Backslash
constexpr char CharGroupSep = 0x1D;                 // Ctrl+]
constexpr char CharRecordSep = 0x1E;                // Ctrl+Shift+6
constexpr char CharUnitSep = 0x1F;                  // Ctrl+Shift+Minus
constexpr char CharDelete = 0x7F;                   // Ctrl+Backspace
constexpr unsigned char FirstPrintableChar = 0x20;  // the space; below it, control characters

// The control character Ctrl gives with a letter key ('A' gives 1, ..., 'Z' 26).
constexpr char CtrlLetterChar(char Letter) { return static_cast<char>(Letter - 'A' + 1); }

}  // namespace vantrel::win
