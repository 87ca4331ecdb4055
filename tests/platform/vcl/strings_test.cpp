#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/strings.h>

namespace vantrel::vcl {
namespace {

std::vector<String> Items(const TStrings& L)
{
    std::vector<String> Out;
    for (int I = 0; I < L.Count(); ++I) Out.push_back(L[I]);
    return Out;
}

TStringList& Fill(TStringList& L, std::initializer_list<const char*> Values)
{
    for (const char* V : Values) L.Add(V);
    return L;
}

TEST(CoreStrings, EditingAndObjects)
{
    TStringList L;
    TObject Tag;
    EXPECT_EQ(L.Add("b"), 0);
    EXPECT_EQ(L.AddObject("d", &Tag), 1);
    L.Insert(0, "a");
    L.Insert(2, "c");
    EXPECT_EQ(Items(L), (std::vector<String>{"a", "b", "c", "d"}));
    EXPECT_EQ(L.Objects(3), &Tag);
    EXPECT_EQ(L.IndexOfObject(&Tag), 3);
    L.Put(3, "D");
    EXPECT_EQ(L.Objects(3), &Tag);
    L.Exchange(0, 3);
    EXPECT_EQ(Items(L), (std::vector<String>{"D", "b", "c", "a"}));
    EXPECT_EQ(L.Objects(0), &Tag);
    L.Move(0, 2);
    EXPECT_EQ(Items(L), (std::vector<String>{"b", "c", "D", "a"}));
    EXPECT_EQ(L.Objects(2), &Tag);
    L.Delete(1);
    EXPECT_EQ(Items(L), (std::vector<String>{"b", "D", "a"}));
    EXPECT_EQ(L.IndexOf("d"), 1);
    EXPECT_EQ(L.IndexOf("e"), -1);
    L.Clear();
    EXPECT_EQ(L.Count(), 0);
}

TEST(CoreStrings, IndexErrors)
{
    TStringList L;
    L.Add("only");
    struct TCase {
        const char* What;
        void (*Action)(TStringList&);
        const char* Message;
    };
    const TCase Cases[] = {
        {"get", [](TStringList& X) { (void)X.Strings(1); }, "List index out of bounds (1)"},
        {"negative", [](TStringList& X) { (void)X[-1]; }, "List index out of bounds (-1)"},
        {"object", [](TStringList& X) { (void)X.Objects(5); }, "List index out of bounds (5)"},
        {"put", [](TStringList& X) { X.Put(1, "x"); }, "List index out of bounds (1)"},
        {"delete", [](TStringList& X) { X.Delete(1); }, "List index out of bounds (1)"},
        {"insert", [](TStringList& X) { X.Insert(2, "x"); }, "List index out of bounds (2)"},
    };
    for (const TCase& Case : Cases) {
        try {
            Case.Action(L);
            ADD_FAILURE() << Case.What << " did not raise";
        } catch (const EStringListError& E) {
            EXPECT_EQ(E.Message(), Case.Message) << Case.What;
        }
    }
    EXPECT_EQ(Items(L), (std::vector<String>{"only"}));
}

TEST(CoreStrings, CaseSensitivity)
{
    TStringList L;
    Fill(L, {"Alpha", "beta"});
    EXPECT_EQ(L.IndexOf("ALPHA"), 0);
    L.SetCaseSensitive(true);
    EXPECT_EQ(L.IndexOf("ALPHA"), -1);
    EXPECT_EQ(L.IndexOf("Alpha"), 0);
}

TEST(CoreStrings, SortedListsAndDuplicates)
{
    TStringList L;
    Fill(L, {"pear", "Apple", "fig"});
    L.SetSorted(true);
    EXPECT_EQ(Items(L), (std::vector<String>{"Apple", "fig", "pear"}));
    EXPECT_EQ(L.Add("banana"), 1);
    EXPECT_EQ(L.Add("APPLE"), 0);  // dupIgnore: the index of the one already there
    EXPECT_EQ(L.Count(), 4);
    int Index = -1;
    EXPECT_TRUE(L.Find("FIG", Index));
    EXPECT_EQ(Index, 2);
    EXPECT_FALSE(L.Find("grape", Index));
    EXPECT_EQ(Index, 3);
    EXPECT_EQ(L.IndexOf("Pear"), 3);

    L.SetDuplicates(dupAccept);
    L.Add("apple");
    EXPECT_EQ(L.Count(), 5);
    L.SetDuplicates(dupError);
    try {
        L.Add("Fig");
        FAIL() << "a duplicate was accepted";
    } catch (const EStringListError& E) {
        EXPECT_EQ(E.Message(), "String list does not allow duplicates");
    }
    EXPECT_THROW(L.Insert(0, "zzz"), EStringListError);
    EXPECT_THROW(L.Put(0, "zzz"), EStringListError);

    // The order follows the comparison in use.
    TStringList C;
    Fill(C, {"b", "B", "a", "A"});
    C.SetSorted(true);
    C.SetDuplicates(dupAccept);
    C.SetCaseSensitive(true);
    EXPECT_EQ(Items(C), (std::vector<String>{"A", "B", "a", "b"}));
}

TEST(CoreStrings, TextEndsEveryLineWithCrLf)
{
    TStringList L;
    Fill(L, {"one", "", "three"});
    EXPECT_EQ(L.Text(), "one\r\n\r\nthree\r\n");

    struct TCase {
        const char* Text;
        std::vector<String> Lines;
    };
    const TCase Cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"\r\n", {""}},
        {"a\r\n\r\nb\n\n", {"a", "", "b", ""}},
    };
    for (const TCase& Case : Cases) {
        L.SetText(Case.Text);
        EXPECT_EQ(Items(L), Case.Lines) << Case.Text;
    }
}

TEST(CoreStrings, CommaTextWriting)
{
    struct TCase {
        std::vector<String> Items;
        const char* Text;
    };
    const TCase Cases[] = {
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
    for (const TCase& Case : Cases) {
        TStringList L;
        for (const String& S : Case.Items) L.Add(S);
        EXPECT_EQ(L.CommaText(), Case.Text);
        TStringList Back;
        Back.SetCommaText(L.CommaText());
        EXPECT_EQ(Items(Back), Case.Items) << "round trip of " << Case.Text;
    }
}

TEST(CoreStrings, CommaTextReading)
{
    struct TCase {
        const char* Text;
        std::vector<String> Items;
    };
    const TCase Cases[] = {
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
    for (const TCase& Case : Cases) {
        TStringList L;
        L.Add("stale");
        L.SetCommaText(Case.Text);
        EXPECT_EQ(Items(L), Case.Items) << "reading [" << Case.Text << "]";
    }
}

TEST(CoreStrings, ChangeEventsAndUpdates)
{
    TStringList L;
    int Changing = 0;
    int Changed = 0;
    std::vector<int> CountsSeen;
    L.OnChanging = [&Changing](TObject*) { ++Changing; };
    L.OnChange = [&](TObject* Sender) {
        ++Changed;
        CountsSeen.push_back(dynamic_cast<TStrings*>(Sender)->Count());
    };
    L.Add("a");
    L.Put(0, "b");
    L.Delete(0);
    L.Clear();  // already empty: nothing changes
    EXPECT_EQ(Changing, 3);
    EXPECT_EQ(Changed, 3);
    EXPECT_EQ(CountsSeen, (std::vector<int>{1, 1, 0}));

    Changing = Changed = 0;
    L.BeginUpdate();
    L.BeginUpdate();
    Fill(L, {"x", "y", "z"});
    L.EndUpdate();
    EXPECT_EQ(Changed, 0);
    L.EndUpdate();
    EXPECT_EQ(Changing, 1);
    EXPECT_EQ(Changed, 1);

    Changing = Changed = 0;
    L.SetCommaText("p,q");
    L.SetText("r\r\ns\r\n");
    EXPECT_EQ(Changed, 2);
    EXPECT_EQ(Changing, 2);
}

TEST(CoreStrings, AssignCopiesItemsAndObjects)
{
    TObject Tag;
    TStringList Source;
    Source.AddObject("one", &Tag);
    Source.Add("two");
    TStringList Dest;
    Dest.Add("old");
    int Changed = 0;
    Dest.OnChange = [&Changed](TObject*) { ++Changed; };
    Dest.Assign(&Source);
    EXPECT_EQ(Items(Dest), (std::vector<String>{"one", "two"}));
    EXPECT_EQ(Dest.Objects(0), &Tag);
    EXPECT_EQ(Changed, 1);
    EXPECT_TRUE(Dest.Equals(&Source));
    Dest.Put(1, "TWO");
    EXPECT_FALSE(Dest.Equals(&Source));

    TPersistent NotAList;
    EXPECT_THROW(Dest.Assign(&NotAList), EConvertError);
}

}  // namespace
}  // namespace vantrel::vcl
