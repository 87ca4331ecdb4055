/*
 * Table-driven checks of the shortcut helpers: packing a key with its modifiers into one value and
 * back, finding and stripping the ampersand marker in captions, reading modifiers from key
 * messages, and naming a shortcut as text. The cases are independent of each other. Only the key
 * message test touches the window manager's state, and it resets that around its cases.
 */
#include <gtest/gtest.h>

#include <utility>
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
    // The key sits in the low byte and the modifiers in high bits: Delete is 0x2E, Shift adds
    // 0x2000 and Ctrl 0x4000, giving 0x602E. Alt adds 0x8000.
    const TCase cases[] = {
        {VK_F2, {}, 0x0071},          {'A', {ssCtrl}, 0x4041}, {VK_DELETE, {ssShift, ssCtrl}, 0x602E},
        {VK_RETURN, {ssAlt}, 0x800D}, {0x0141, {ssCtrl}, 0},  // does not fit in the low byte
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Key);
        EXPECT_EQ(ShortCut(c.Key, c.Shift), c.Expected);
        if (c.Expected == 0) continue;
        WORD key = 0;
        // Start with a stray member in the set, so the test fails if unpacking adds to the old
        // value and does not replace it.
        TShiftState shift{ssDouble};
        ShortCutToKey(c.Expected, key, shift);
        EXPECT_EQ(key, c.Key);
        EXPECT_EQ(shift, c.Shift);
    }
}

TEST(ControlShortcuts, IsAccelFindsTheCharacterAfterASingleAmpersand)
{
    struct TCase {
        WORD Key;
        const char* Caption;
        bool Expected;
    };
    // A doubled ampersand is a literal one and marks nothing. In "Fish &&& Chips" the first two
    // form the literal and the third marks the space. Only the first marker counts, and 0x0141
    // must not match merely because its low byte is 'A'.
    const TCase cases[] = {
        {'A', "&Add", true},
        {'a', "&Add", true},
        {'D', "&Add", false},
        {'D', "A&dd", true},
        {'A', "Add", false},
        {'A', "Salt && &Pepper", false},
        {'P', "Salt && &Pepper", true},
        {'&', "Fish &&& Chips", false},
        {' ', "Fish &&& Chips", true},
        {'A', "Ends with &", false},
        {'X', "&X&Y", true},
        {'Y', "&X&Y", false},
        {0x0141, "&A", false},
        {'1', "Page &1", true},
    };
    for (const TCase& c : cases) EXPECT_EQ(IsAccel(c.Key, c.Caption), c.Expected) << c.Caption << " " << c.Key;

    // Stripping reads pairs the same way: "&&&x" keeps one ampersand from the pair and drops the
    // marker. A lone one at the end is dropped too.
    const std::pair<const char*, const char*> shown[] = {
        {"&Add", "Add"}, {"Add", "Add"}, {"Salt && &Pepper", "Salt & Pepper"}, {"Ends with &", "Ends with "},
        {"&&&x", "&x"},  {"", ""},
    };
    for (const auto& [caption, expected] : shown) EXPECT_EQ(StripHotkey(caption), expected) << caption;
}

TEST(ControlShortcuts, KeyDataToShiftStateReadsTheContextBitAndTheKeyState)
{
    struct TCase {
        std::vector<WORD> Held;
        LPARAM KeyData;
        TShiftState Expected;
    };
    // Alt comes from the message data, Shift and Ctrl from the keys held. The repeat and extended
    // bits add nothing.
    const TCase cases[] = {
        {{}, 0, {}},
        {{}, KF_ALTDOWN_BIT, {ssAlt}},
        {{VK_SHIFT}, 0, {ssShift}},
        {{VK_CONTROL}, KF_ALTDOWN_BIT | KF_REPEAT_BIT, {ssCtrl, ssAlt}},
        {{VK_SHIFT, VK_CONTROL}, KF_EXTENDED_BIT, {ssShift, ssCtrl}},
    };
    for (const TCase& c : cases) {
        // Releases the keys held by the previous case.
        ResetWindowManager();
        for (WORD key : c.Held) KeyDown(key);
        Application()->ProcessMessages();  // GetKeyState follows retrieved messages
        EXPECT_EQ(KeyDataToShiftState(c.KeyData), c.Expected);
    }
    ResetWindowManager();
}

TEST(ControlShortcuts, ShortCutToTextNamesTheModifiersThenTheKey)
{
    const struct {
        TShortCut ShortCut;
        const char* Text;
    } cases[] = {
        {scCtrl | 'C', "Ctrl+C"},       {scShift | scCtrl | VK_F5, "Shift+Ctrl+F5"},
        {scAlt | VK_DELETE, "Alt+Del"}, {VK_F12, "F12"},
        {scCtrl | '7', "Ctrl+7"},       {scShift | VK_INSERT, "Shift+Ins"},
        {VK_RETURN, "Enter"},           {scNone, ""},
        {scCtrl | VK_SHIFT, ""},
    };
    // A key that has no name gives empty text as a whole: Ctrl with the Shift key does not yield a
    // bare "Ctrl+".
    for (const auto& c : cases) EXPECT_EQ(ShortCutToText(c.ShortCut), c.Text) << c.ShortCut;
}

}  // namespace
}  // namespace vantrel::vcl
