#pragma once
// The records an owner-drawn control hands its owner with WM_MEASUREITEM and WM_DRAWITEM.

#include <cstdint>

#include <vantrel/platform/win/types.h>

namespace vantrel::win {

struct MEASUREITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemWidth = 0;
    UINT itemHeight = 0;
    std::uintptr_t itemData = 0;
};

struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;  // (UINT)-1 for the focus rectangle of an empty list
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = nullptr;
    HDC hDC = nullptr;
    RECT rcItem;
    std::uintptr_t itemData = 0;
};

}  // namespace vantrel::win
