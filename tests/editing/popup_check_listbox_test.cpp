/*
 * Tests the check list that drops down under an edit line: which keys and clicks change its
 * checks, when the owner's text follows, and how checks convert to and from a comma text and a
 * 32-bit mask. MakeList frees the list made before it, so a reference from an earlier call must
 * not be used again. DropDown works on the list MakeList stored in the owner and so has to come
 * after it. SetChecks and Checks write and read the state as strings of '1' and '0'.
 */
#include "popup_list_fixture.h"

#include <cstdint>
#include <limits>

#include <vantrel/component/vantrel_error.h>
#include <vantrel/editing/popup_check_listbox.h>

namespace vantrel::testing {
namespace {

using namespace win;

using PopupCheckListboxTest = PopupListTest;

// The checked items as a string of '1' and '0', item 0 first.
std::string Checks(const TPopupCheckListbox& List)
{
    std::string out;
    for (int i = 0; i < List.Count(); ++i) out += List.Checked(i) ? '1' : '0';
    return out;
}

// Marks missing at the end count as '0' and surplus ones are ignored: with three items "01" gives
// 010, and "" clears the list.
void SetChecks(TPopupCheckListbox& List, const std::string& Marks)
{
    for (int i = 0; i < List.Count(); ++i) List.SetChecked(i, i < static_cast<int>(Marks.size()) && Marks[i] == '1');
}

// The blank in each text makes GetStrValue put the item in quotes, as the test with 33 items
// expects.
std::vector<vcl::String> Numbered(int Count)
{
    std::vector<vcl::String> out;
    for (int i = 0; i < Count; ++i) out.push_back("item " + std::to_string(i));
    return out;
}

// ---- Keys ----------------------------------------------------------------------------------

// Before every key the owner's text is made stale, so each row shows that the key itself set it.
TEST_F(PopupCheckListboxTest, ASpaceTogglesOtherKeysSearchAndTheOwnerTextFollowsEveryKey)
{
    // The clock moves by Pause ms, Key is sent, and the other fields are the state expected
    // afterwards. The rows share one list and build on each other.
    struct TStep {
        DWORD Pause;
        char Key;
        const char* Checks;
        int Caret;
        const char* SearchText;
        const char* OwnerText;
    };
    // The space toggles the item at the caret, which the search moves: 't' goes to "two", 'h'
    // makes the text "th" and goes to "three", so the next space checks item 2. Backspace and Esc
    // empty the text but leave the caret; "fx" matches nothing and leaves it too.
    const TStep steps[] = {
        {0, ' ', "1000", 0, "", "one"},
        {0, 't', "1000", 1, "t", "one"},
        {0, ' ', "1100", 1, "t", "one,two"},
        {0, 'h', "1100", 2, "th", "one,two"},
        {0, ' ', "1110", 2, "th", "one,two,three"},
        {0, ' ', "1100", 2, "th", "one,two"},
        {0, '\b', "1100", 2, "", "one,two"},
        {0, 'f', "1100", 3, "f", "one,two"},
        {0, 'x', "1100", 3, "fx", "one,two"},
        {0, '\x1b', "1100", 3, "", "one,two"},
        {2001, 'o', "1100", 0, "o", "one,two"},
        {0, '\r', "1100", 0, "o", "one,two"},
    };
    TPopupCheckListbox& list = MakeList<TPopupCheckListbox>({"one", "two", "three", "four"});
    DropDown();
    for (const TStep& s : steps) {
        SCOPED_TRACE(::testing::Message() << "key " << static_cast<int>(s.Key) << " -> " << s.Checks);
        Owner->SetText("stale");
        AdvanceClock(s.Pause);
        Type(s.Key);
        EXPECT_EQ(Checks(list), s.Checks);
        EXPECT_EQ(SendMessageA(list.Handle(), LB_GETCARETINDEX, 0, 0), s.Caret);
        EXPECT_EQ(list.SearchText(), s.SearchText);
        EXPECT_EQ(Owner->Text(), s.OwnerText);
    }
    EXPECT_EQ(GetFocus(), Owner->Handle());
    // The steps include Esc and Enter, so this shows that neither character closes the list
    // through its owner.
    EXPECT_TRUE(Owner->CloseUps.empty());
}

// The form owns this list while its parent is an edit that does implement TPopupListOwner. The
// unchanged text shows that the list goes by its owner, not its parent.
TEST_F(PopupCheckListboxTest, AListWhoseOwnerIsNoListOwnerWritesNoText)
{
    Owner->SetText("mine");
    const vcl::String caption = Form->Caption();
    auto* list = new TPopupCheckListbox(Form.get());
    list->SetParent(Owner);
    list->Items()->Add("one");
    // Sent directly because Type writes to Owner->List, which is null here.
    SendMessageA(list->Handle(), WM_CHAR, ' ', 0);
    EXPECT_TRUE(list->Checked(0));
    EXPECT_EQ(Owner->Text(), "mine");
    EXPECT_EQ(Form->Caption(), caption);
    delete list;
}

// ---- Mouse ---------------------------------------------------------------------------------

TEST_F(PopupCheckListboxTest, MouseReleasesLeaveTheListOpen)
{
    TPopupCheckListbox& list = MakeList<TPopupCheckListbox>({"one", "two", "three"});
    DropDown();
    ClickAt(ItemPoint(1, vcl::TCheckListBox::CheckColumnWidth() / 2));
    ClickAt(ItemPoint(2, vcl::TCheckListBox::CheckColumnWidth() / 2));
    ClickAt(ItemPoint(0, 50), mbRight);
    // Both left clicks toggled their item; the right click on item 0 did not.
    EXPECT_EQ(Checks(list), "011");
    EXPECT_TRUE(IsShown(list));
    EXPECT_TRUE(Owner->CloseUps.empty());
    EXPECT_EQ(GetFocus(), Owner->Handle());
}

// ---- The string value ----------------------------------------------------------------------

const std::vector<vcl::String> kValueItems = {"A", "B", "C", "A", "b", "a b", "x,y", "q\"r"};

TEST_F(PopupCheckListboxTest, SetStrValueOnlyAddsTheFirstExactMatchOfEachPart)
{
    struct TCase {
        const char* Value;
        const char* Checks;  // starting from C checked
    };
    // "A,B" checks items 0 and 1, keeps C and skips the second A at index 3. Unquoted "a b" splits
    // into a and b: no item is a lone "a", so just item 4 is added. In quotes it is one part and
    // finds item 5. Blanks around a part are dropped, and a doubled quote inside quotes stands for
    // one.
    const TCase cases[] = {
        {"A,B", "11100000"},        {"B,A", "11100000"},     {"A", "10100000"},
        {"a", "00100000"},          {"Z", "00100000"},       {"", "00100000"},
        {"b", "00101000"},          {"a b", "00101000"},     {"\"a b\",\"x,y\"", "00100110"},
        {"\"q\"\"r\"", "00100001"}, {" A , B ", "11100000"},
    };
    TPopupCheckListbox& list = MakeList<TPopupCheckListbox>(kValueItems);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Value);
        // SetStrValue never clears a check, so each case has to start from a fresh state.
        SetChecks(list, "001");
        list.SetStrValue(c.Value);
        EXPECT_EQ(Checks(list), c.Checks);
    }
}

TEST_F(PopupCheckListboxTest, GetStrValueIsTheCommaTextOfTheCheckedItemsInItemOrder)
{
    struct TCase {
        const char* Checks;
        const char* Value;
    };
    // No row checks the second A at index 3: its value would be "A", which reads back as item 0.
    const TCase cases[] = {
        {"", ""},
        {"11", "A,B"},
        {"101", "A,C"},
        {"00000111", "\"a b\",\"x,y\",\"q\"\"r\""},
    };
    TPopupCheckListbox& list = MakeList<TPopupCheckListbox>(kValueItems);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Checks);
        SetChecks(list, c.Checks);
        const vcl::String value = list.GetStrValue();
        EXPECT_EQ(value, c.Value);
        // Read back into a cleared list, the value checks the same items.
        SetChecks(list, "");
        list.SetStrValue(value);
        EXPECT_EQ(list.GetStrValue(), c.Value);
    }
}

// The check list's value in every script: UTF-8 items, with blanks, commas and quotes inside or
// not, come out of the value whole and check the same items when read back; an exact match is
// needed, so an item of another case stays unchecked.
TEST_F(PopupCheckListboxTest, TheStringValueKeepsUtf8ItemsWhole)
{
    const std::vector<vcl::String> items = {"Größe", "GRÖSSE", "日本語", "Ελλ, ηνικά", "«Русский» \"да\"", "😀"};
    struct TCase {
        const char* Checks;
        const char* Value;
    };
    const TCase cases[] = {
        {"101", "Größe,日本語"},
        {"01", "GRÖSSE"},
        {"0001", "\"Ελλ, ηνικά\""},
        {"000011", "\"«Русский» \"\"да\"\"\",😀"},
    };
    TPopupCheckListbox& list = MakeList<TPopupCheckListbox>(items);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Value);
        SetChecks(list, c.Checks);
        EXPECT_EQ(list.GetStrValue(), c.Value);
        SetChecks(list, "");
        list.SetStrValue(c.Value);
        // Pads the short form to one mark per item before comparing: "101" becomes "101000" for
        // the six items.
        EXPECT_EQ(Checks(list), (std::string(c.Checks) + std::string(items.size(), '0')).substr(0, items.size()));
    }
}

// ---- The integer value ---------------------------------------------------------------------

TEST_F(PopupCheckListboxTest, SetValueAndGetValueCoverUpTo32Items)
{
    struct TCase {
        const char* Name;
        int Count;
        std::string Before;
        std::int32_t Value;
        std::string Checks;
        std::int32_t Read;  // GetValue afterwards
    };
    const std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    // Bit i stands for item i: 5 is binary 101, so items 0 and 2 are checked and item 1, checked
    // before, is cleared. 0x78 has bits 3 to 6 set, all beyond three items, so everything is
    // cleared and 0 is read back. With 32 items the last one is the sign bit, which makes the
    // value negative.
    const TCase cases[] = {
        {"no items", 0, "", 7, "", 0},
        {"sets and clears", 3, "010", 5, "101", 5},
        {"bits beyond the items are ignored", 3, "111", 0x78, "000", 0},
        {"32 items, the last one alone: bit 31", 32, "1", lowest, std::string(31, '0') + "1", lowest},
        {"32 items, all", 32, "", -1, std::string(32, '1'), -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPopupCheckListbox& list = MakeList<TPopupCheckListbox>(Numbered(c.Count));
        SetChecks(list, c.Before);
        list.SetValue(c.Value);
        EXPECT_EQ(Checks(list), c.Checks);
        EXPECT_EQ(list.GetValue(), c.Read);
    }
}

TEST_F(PopupCheckListboxTest, AGrayedItemCountsAsUncheckedAndSetValueClearsIt)
{
    TPopupCheckListbox& list = MakeList<TPopupCheckListbox>({"a", "b", "c"});
    list.SetState(0, vcl::cbGrayed);
    list.SetChecked(1, true);
    EXPECT_EQ(list.GetValue(), 2);
    EXPECT_EQ(list.GetStrValue(), "b");
    list.SetValue(4);
    // GetValue reads 0 for a grayed item as well, so the state itself has to be looked at to see
    // that it was cleared.
    EXPECT_EQ(list.State(0), vcl::cbUnchecked);
    EXPECT_EQ(Checks(list), "001");
}

TEST_F(PopupCheckListboxTest, ThirtyThreeItemsRaiseAndChangeNothing)
{
    TPopupCheckListbox& list = MakeList<TPopupCheckListbox>(Numbered(33));
    const std::string before = "1" + std::string(31, '0') + "1";
    SetChecks(list, before);
    for (const bool set : {true, false}) {
        SCOPED_TRACE(set ? "SetValue" : "GetValue");
        try {
            if (set)
                list.SetValue(0);
            else
                (void)list.GetValue();
            ADD_FAILURE() << "no error";
        } catch (const EVantrelError& e) {
            // The blank at the end belongs to the expected message.
            EXPECT_STREQ(e.what(), "Items Count should not exceed 32 items ");
        }
        // SetValue(0) would have cleared items 0 and 32, so an unchanged list shows that the error
        // came before any check was written.
        EXPECT_EQ(Checks(list), before);
    }
    // The string value knows no limit.
    EXPECT_EQ(list.GetStrValue(), "\"item 0\",\"item 32\"");
}

}  // namespace
}  // namespace vantrel::testing
