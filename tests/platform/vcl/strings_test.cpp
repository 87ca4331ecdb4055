/*
 * Checks a string list through its public calls: editing with attached objects, index errors,
 * searching, sorting, line text and comma text, change events and assignment. Items copies a list
 * into a vector, so a test can compare the whole content at once, and Fill adds several texts in
 * one go. The text formats are tested with tables, and the comma text that is written is also read
 * back. Several tests change settings midway, so their later steps depend on the order of the
 * calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/strings.h>

namespace vantrel::vcl {
namespace {

std::vector<String> Items(const TStrings& L)
{
    std::vector<String> out;
    for (int i = 0; i < L.Count(); ++i) out.push_back(L[i]);
    return out;
}

TStringList& Fill(TStringList& L, std::initializer_list<const char*> Values)
{
    for (const char* v : Values) L.Add(v);
    return L;
}

TEST(CoreStrings, EditingAndObjects)
{
    TStringList l;
    TObject tag;
    EXPECT_EQ(l.Add("b"), 0);
    EXPECT_EQ(l.AddObject("d", &tag), 1);
    l.Insert(0, "a");
    l.Insert(2, "c");
    EXPECT_EQ(Items(l), (std::vector<String>{"a", "b", "c", "d"}));
    EXPECT_EQ(l.Objects(3), &tag);
    EXPECT_EQ(l.IndexOfObject(&tag), 3);
    // Put changes the text and keeps the object, whereas Exchange and Move below carry the object
    // along with its item.
    l.Put(3, "D");
    EXPECT_EQ(l.Objects(3), &tag);
    l.Exchange(0, 3);
    EXPECT_EQ(Items(l), (std::vector<String>{"D", "b", "c", "a"}));
    EXPECT_EQ(l.Objects(0), &tag);
    // The second index is the place after the move: D leaves 0, the rest closes up to b, c, a, and
    // D goes in at 2.
    l.Move(0, 2);
    EXPECT_EQ(Items(l), (std::vector<String>{"b", "c", "D", "a"}));
    EXPECT_EQ(l.Objects(2), &tag);
    l.Delete(1);
    EXPECT_EQ(Items(l), (std::vector<String>{"b", "D", "a"}));
    EXPECT_EQ(l.IndexOf("d"), 1);
    EXPECT_EQ(l.IndexOf("e"), -1);
    l.Clear();
    EXPECT_EQ(l.Count(), 0);
}

TEST(CoreStrings, IndexErrors)
{
    TStringList l;
    l.Add("only");
    struct TCase {
        const char* What;
        void (*Action)(TStringList&);
        const char* Message;
    };
    const TCase cases[] = {
        {"get", [](TStringList& X) { (void)X.Strings(1); }, "List index out of bounds (1)"},
        {"negative", [](TStringList& X) { (void)X[-1]; }, "List index out of bounds (-1)"},
        {"object", [](TStringList& X) { (void)X.Objects(5); }, "List index out of bounds (5)"},
        {"put", [](TStringList& X) { X.Put(1, "x"); }, "List index out of bounds (1)"},
        {"delete", [](TStringList& X) { X.Delete(1); }, "List index out of bounds (1)"},
        {"insert", [](TStringList& X) { X.Insert(2, "x"); }, "List index out of bounds (2)"},
    };
    for (const TCase& item : cases) {
        try {
            item.Action(l);
            ADD_FAILURE() << item.What << " did not raise";
        } catch (const EStringListError& e) {
            EXPECT_EQ(e.Message(), item.Message) << item.What;
        }
    }
    EXPECT_EQ(Items(l), (std::vector<String>{"only"}));
}

TEST(CoreStrings, CaseSensitivity)
{
    TStringList l;
    Fill(l, {"Alpha", "beta"});
    EXPECT_EQ(l.IndexOf("ALPHA"), 0);
    l.SetCaseSensitive(true);
    EXPECT_EQ(l.IndexOf("ALPHA"), -1);
    EXPECT_EQ(l.IndexOf("Alpha"), 0);
}

TEST(CoreStrings, SortedListsAndDuplicates)
{
    TStringList l;
    Fill(l, {"pear", "Apple", "fig"});
    l.SetSorted(true);
    EXPECT_EQ(Items(l), (std::vector<String>{"Apple", "fig", "pear"}));
    EXPECT_EQ(l.Add("banana"), 1);
    EXPECT_EQ(l.Add("APPLE"), 0);  // dupIgnore: the index of the one already there
    EXPECT_EQ(l.Count(), 4);
    int index = -1;
    EXPECT_TRUE(l.Find("FIG", index));
    EXPECT_EQ(index, 2);
    // When nothing is found, Find still sets the index to the place where the text belongs: grape
    // goes between fig at 2 and pear at 3.
    EXPECT_FALSE(l.Find("grape", index));
    EXPECT_EQ(index, 3);
    EXPECT_EQ(l.IndexOf("Pear"), 3);

    l.SetDuplicates(dupAccept);
    l.Add("apple");
    EXPECT_EQ(l.Count(), 5);
    l.SetDuplicates(dupError);
    try {
        l.Add("Fig");
        FAIL() << "a duplicate was accepted";
    } catch (const EStringListError& e) {
        EXPECT_EQ(e.Message(), "String list does not allow duplicates");
    }
    // A sorted list places texts by its own order, so calls that put a text at a given position
    // are refused.
    EXPECT_THROW(l.Insert(0, "zzz"), EStringListError);
    EXPECT_THROW(l.Put(0, "zzz"), EStringListError);

    // The order follows the comparison in use.
    TStringList c;
    // Filled while unsorted, so b and B both stay. Added to a sorted list that ignores case, the
    // second would be dropped as a duplicate.
    Fill(c, {"b", "B", "a", "A"});
    c.SetSorted(true);
    c.SetDuplicates(dupAccept);
    // Changing the comparison makes the list sort again. With case ignored, both forms of a would
    // come before both forms of b; with case counted, the capitals come first.
    c.SetCaseSensitive(true);
    EXPECT_EQ(Items(c), (std::vector<String>{"A", "B", "a", "b"}));
}

TEST(CoreStrings, TextEndsEveryLineWithCrLf)
{
    TStringList l;
    Fill(l, {"one", "", "three"});
    EXPECT_EQ(l.Text(), "one\r\n\r\nthree\r\n");

    struct TCase {
        const char* Text;
        std::vector<String> Lines;
    };
    // CR LF, LF and CR each end a line. A break at the end closes the last line and does not start
    // an empty one, so the text a reads the same with or without it, while a lone break gives one
    // empty line.
    const TCase cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"\r\n", {""}},
        {"a\r\n\r\nb\n\n", {"a", "", "b", ""}},
    };
    for (const TCase& item : cases) {
        l.SetText(item.Text);
        EXPECT_EQ(Items(l), item.Lines) << item.Text;
    }
}

TEST(CoreStrings, CommaTextWriting)
{
    struct TCase {
        std::vector<String> Items;
        const char* Text;
    };
    // Items are quoted if they hold a blank, a tab, a comma or a quote, and a quote inside is
    // doubled. An empty item becomes a pair of quotes, which keeps a list of one empty item apart
    // from an empty list.
    const TCase cases[] = {
        {{}, ""},
        {{"a", "b"}, "a,b"},
        {{""}, "\"\""},
        {{"a", "", "b"}, "a,\"\",b"},
        {{"two words"}, "\"two words\""},
        {{"x,y"}, "\"x,y\""},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{"tab\there"}, "\"tab\there\""},
        {{"semi;colon", "caf\xE9"}, "semi;colon,caf\xE9"},
    };
    for (const TCase& item : cases) {
        TStringList l;
        for (const String& s : item.Items) l.Add(s);
        EXPECT_EQ(l.CommaText(), item.Text);
        TStringList back;
        back.SetCommaText(l.CommaText());
        EXPECT_EQ(Items(back), item.Items) << "round trip of " << item.Text;
    }
}

TEST(CoreStrings, CommaTextReading)
{
    struct TCase {
        const char* Text;
        std::vector<String> Items;
    };
    // Blanks separate items as commas do, and control characters count as blanks. A comma at the
    // end adds no empty item, but one in front or two in a row do. A quote has a meaning only at
    // the start of an item, so x"y is plain text, and the closing quote ends an item even without
    // a comma. The literal with \x01 is split because the b after it would join the escape.
    const TCase cases[] = {
        {"", {}},
        {"   ", {}},
        {"a", {"a"}},
        {"a,b,c", {"a", "b", "c"}},
        {"  a , b  ", {"a", "b"}},
        {"a b", {"a", "b"}},
        {"a,", {"a"}},
        {",a", {"", "a"}},
        {"a,,b", {"a", "", "b"}},
        {"a, ,b", {"a", "", "b"}},
        {"\"two words\",x", {"two words", "x"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\"unterminated, runs on", {"unterminated, runs on"}},
        {"\"ab\"cd", {"ab", "cd"}},
        {"\"\"", {""}},
        {"\t\r\na\x01"
         "b",
         {"a", "b"}},
        {"x\"y", {"x\"y"}},
    };
    for (const TCase& item : cases) {
        TStringList l;
        l.Add("stale");
        l.SetCommaText(item.Text);
        EXPECT_EQ(Items(l), item.Items) << "reading [" << item.Text << "]";
    }
}

// UTF-8 items stay whole in comma text: their bytes are never blanks, commas or quotes, so only
// the ASCII delimiters inside an item decide its quoting. Spaces beyond ASCII (no-break,
// ideographic) are part of the item and need no quotes; bytes that are not UTF-8 pass as they are.
TEST(CoreStrings, CommaTextKeepsUtf8ItemsWhole)
{
    struct TCase {
        std::vector<String> Items;
        const char* Text;
    };
    const TCase cases[] = {
        {{"Größe", "Ελληνικά", "Русский"}, "Größe,Ελληνικά,Русский"},
        {{"日本語", "עברית", "العربية", "😀"}, "日本語,עברית,العربية,😀"},
        {{"e\u0301", "é"}, "e\u0301,é"},
        {{"Größe, klein", "日本,語"}, "\"Größe, klein\",\"日本,語\""},
        {{"„Zitat“ \"ja\"", "«x»"}, "\"„Zitat“ \"\"ja\"\"\",«x»"},
        {{"a\u00A0b", "日\u3000本"}, "a\u00A0b,日\u3000本"},
        {{"two Wörter"}, "\"two Wörter\""},
        {{"J\xC3", "\xFF,\xFE"}, "J\xC3,\"\xFF,\xFE\""},
    };
    for (const TCase& item : cases) {
        SCOPED_TRACE(item.Text);
        TStringList l;
        for (const String& s : item.Items) l.Add(s);
        EXPECT_EQ(l.CommaText(), item.Text);
        TStringList back;
        back.SetCommaText(l.CommaText());
        EXPECT_EQ(Items(back), item.Items);
    }
    const struct {
        const char* Text;
        std::vector<String> Items;
    } reads[] = {
        {"  Größe ,  Русский  ", {"Größe", "Русский"}},
        {"\"日本語 テキスト\",😀", {"日本語 テキスト", "😀"}},
        {"\"Ελλ\"\"ηνικά\",x", {"Ελλ\"ηνικά", "x"}},
        {"\"unterminated, Größe", {"unterminated, Größe"}},
    };
    for (const auto& r : reads) {
        TStringList l;
        l.SetCommaText(r.Text);
        EXPECT_EQ(Items(l), r.Items) << "reading [" << r.Text << "]";
    }
}

TEST(CoreStrings, ChangeEventsAndUpdates)
{
    TStringList l;
    int changing = 0;
    int changed = 0;
    std::vector<int> countsSeen;
    l.OnChanging = [&changing](TObject*) { ++changing; };
    l.OnChange = [&](TObject* Sender) {
        ++changed;
        // The count is taken inside the event, which shows that OnChange comes after the change: 1
        // after Add, 1 after Put, 0 after Delete.
        countsSeen.push_back(dynamic_cast<TStrings*>(Sender)->Count());
    };
    l.Add("a");
    l.Put(0, "b");
    l.Delete(0);
    l.Clear();  // already empty: nothing changes
    EXPECT_EQ(changing, 3);
    EXPECT_EQ(changed, 3);
    EXPECT_EQ(countsSeen, (std::vector<int>{1, 1, 0}));

    changing = changed = 0;
    l.BeginUpdate();
    // Updates nest, and the outer pair alone raises events: three Adds give one OnChanging and one
    // OnChange, the latter at the last EndUpdate.
    l.BeginUpdate();
    Fill(l, {"x", "y", "z"});
    l.EndUpdate();
    EXPECT_EQ(changed, 0);
    l.EndUpdate();
    EXPECT_EQ(changing, 1);
    EXPECT_EQ(changed, 1);

    changing = changed = 0;
    // Both calls replace the whole list, yet each counts as one change, not as a clearing followed
    // by single additions.
    l.SetCommaText("p,q");
    l.SetText("r\r\ns\r\n");
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(changing, 2);
}

TEST(CoreStrings, AssignCopiesItemsAndObjects)
{
    TObject tag;
    TStringList source;
    source.AddObject("one", &tag);
    source.Add("two");
    TStringList dest;
    dest.Add("old");
    int changed = 0;
    dest.OnChange = [&changed](TObject*) { ++changed; };
    dest.Assign(&source);
    EXPECT_EQ(Items(dest), (std::vector<String>{"one", "two"}));
    EXPECT_EQ(dest.Objects(0), &tag);
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(dest.Equals(&source));
    // Equals looks at case although IndexOf ignores it by default, so two and TWO differ.
    dest.Put(1, "TWO");
    EXPECT_FALSE(dest.Equals(&source));

    TPersistent notAList;
    EXPECT_THROW(dest.Assign(&notAList), EConvertError);
}

}  // namespace
}  // namespace vantrel::vcl
