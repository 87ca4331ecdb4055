#include <gtest/gtest.h>

#include <vector>

#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/vcl/controls/shortcuts.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::vcl {
namespace {

using namespace win;

TEST(ControlShortcuts, ShortCutPacksAndUnpacks)
{
    struct TCase {
        WORD Key;
        TShiftState Shift;
        TShortCut Expected;
    };
    const TCase Cases[] = {
        {VK_F2, {}, 0x0071},          {'A', {ssCtrl}, 0x4041}, {VK_DELETE, {ssShift, ssCtrl}, 0x602E},
        {VK_RETURN, {ssAlt}, 0x800D}, {0x0141, {ssCtrl}, 0},  // does not fit in the low byte
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Key);
        EXPECT_EQ(ShortCut(C.Key, C.Shift), C.Expected);
        if (C.Expected == 0) continue;
        WORD Key = 0;
        TShiftState Shift{ssDouble};
        ShortCutToKey(C.Expected, Key, Shift);
        EXPECT_EQ(Key, C.Key);
        EXPECT_EQ(Shift, C.Shift);
    }
}

TEST(ControlShortcuts, KeyDataToShiftStateReadsTheContextBitAndTheKeyState)
{
    struct TCase {
        std::vector<WORD> Held;
        LPARAM KeyData;
        TShiftState Expected;
    };
    const TCase Cases[] = {
        {{}, 0, {}},
        {{}, KF_ALTDOWN_BIT, {ssAlt}},
        {{VK_SHIFT}, 0, {ssShift}},
        {{VK_CONTROL}, KF_ALTDOWN_BIT | KF_REPEAT_BIT, {ssCtrl, ssAlt}},
        {{VK_SHIFT, VK_CONTROL}, KF_EXTENDED_BIT, {ssShift, ssCtrl}},
    };
    for (const TCase& C : Cases) {
        ResetWindowManager();
        for (WORD Key : C.Held) KeyDown(Key);
        Application()->ProcessMessages();  // GetKeyState follows retrieved messages
        EXPECT_EQ(KeyDataToShiftState(C.KeyData), C.Expected);
    }
    ResetWindowManager();
}

}  // namespace
}  // namespace vantrel::vcl
