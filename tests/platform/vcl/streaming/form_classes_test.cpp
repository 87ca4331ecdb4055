// The classes a form file may name: the platform's own, registered by the reader, and an unknown
// class reported together with the classes that can be created.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/controls/controls_fixture.h"
#include "platform/vcl/core_test_classes.h"
#include <vantrel/platform/vcl/class_registry.h>
#include <vantrel/platform/vcl/controls/button.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/streaming/form_reader.h>
#include <vantrel/platform/vcl/tree/tree_view.h>

namespace vantrel::vcl::testing {
namespace {

// Has to match the wording of the reader's message exactly, since OfferedClasses finds the start
// of the list by it. With other wording the list would come back empty.
const String kLead = "the classes form files can create are ";

// The names an unknown-class reason offers, in its order; empty when it offers none.
std::vector<String> OfferedClasses(const String& Reason)
{
    std::vector<String> names;
    const auto at = Reason.find(kLead);
    if (at == String::npos) return names;
    String rest = Reason.substr(at + kLead.size());
    // Each round takes the name before the first comma and erases it with the two-character
    // separator. From "A, B, C" the loop takes A and B; C has no comma after it and is added
    // below.
    for (std::size_t comma; (comma = rest.find(", ")) != String::npos; rest.erase(0, comma + 2))
        names.push_back(rest.substr(0, comma));
    names.push_back(rest);
    return names;
}

bool Offers(const std::vector<String>& Names, const String& Name)
{
    return std::find(Names.begin(), Names.end(), Name) != Names.end();
}

class FormClasses : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        // SetUp runs before each test, so the same classes may be registered many times in one
        // process.
        test::RegisterTestClasses();
    }
};

TEST_F(FormClasses, AnUnknownClassIsReportedWithTheClassesThatCanBeCreated)
{
    struct TCase {
        const char* Name;
        std::string Text;
        int Line;
        int Column;
        String Missing;
    };
    // Line and column count from 1 and point at the first letter of the class name. In the root
    // case "object Form1: " fills 14 columns, so the name starts at 15; in the nested case two
    // spaces and "object W: " fill 12, so it starts at 13.
    const TCase cases[] = {
        {"root", "object Form1: TNoSuch\nend\n", 1, 15, "TNoSuch"},
        {"nested", "object Form1: TTestForm\n  object W: TNope\n  end\nend\n", 2, 13, "TNope"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Live is shared by the whole process, so the test compares with its value before the read
        // and not with zero.
        const int liveBefore = test::TTestWidget::Live;
        TComponent owner(nullptr);
        try {
            ReadComponentFromText(c.Text, &owner);
            ADD_FAILURE() << "the file was accepted";
        } catch (const EParserError& e) {
            EXPECT_EQ(e.Line(), c.Line);
            EXPECT_EQ(e.Column(), c.Column);
            // Searching backwards from position 0 can match at the start alone, so this is a test
            // for a prefix.
            EXPECT_EQ(e.Reason().rfind("Class " + c.Missing + " not found; " + kLead, 0), 0u) << e.Reason();
            const std::vector<String> offered = OfferedClasses(e.Reason());
            for (const char* name : {"TButton", "TForm", "TTestForm", "TTestWidget", "TTreeView"})
                EXPECT_TRUE(Offers(offered, name)) << name << " in " << e.Reason();
            // Registered, but not a component a form file could make.
            EXPECT_FALSE(Offers(offered, "TTestFont")) << e.Reason();
            EXPECT_TRUE(std::is_sorted(offered.begin(), offered.end(), [](const String& A, const String& B) {
                // The list is ordered by CompareText, so a check with the plain string comparison
                // could disagree with it.
                return CompareText(A, B) < 0;
            })) << e.Reason();
            // Looks at neighbours only, which finds a repeated name because the list is sorted.
            EXPECT_EQ(std::adjacent_find(offered.begin(), offered.end()), offered.end()) << e.Reason();
        }
        // In the nested case the form on the first line was accepted before the error on the
        // second. A failed read must leave nothing of it with the owner.
        EXPECT_EQ(owner.ComponentCount(), 0);
        EXPECT_EQ(test::TTestWidget::Live, liveBefore);
    }
}

// Not only once a form was read: the registry holds them from its first use.
TEST_F(FormClasses, ThePlatformsClassesAreFoundBeforeAnyRead)
{
    for (const char* name : {"TForm", "TButton", "TEdit", "TListBox", "TCheckListBox", "TTreeView", "TImageList",
                             "TPopupMenu", "TMenuItem"}) {
        SCOPED_TRACE(name);
        const TClass found = FindClass(name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Name(), name);
        EXPECT_TRUE(found->CanCreate());
    }
}

TEST_F(FormClasses, ThePlatformsClassesNeedNoCallAndAClassTakenOffStaysOff)
{
    const std::string text =
        "object F: TForm\n"
        "  object B: TButton\n  end\n"
        "  object T: TTreeView\n  end\n"
        "end\n";
    {
        // The form lives in this block alone, so its button is gone before TButton is taken off
        // the registry.
        const std::unique_ptr<TComponent> form(ReadComponentFromText(text, nullptr));
        EXPECT_NE(dynamic_cast<TButton*>(form->FindComponent("B")), nullptr);
        EXPECT_NE(dynamic_cast<TTreeView*>(form->FindComponent("T")), nullptr);
    }

    // The program's own UnRegisterClass wins over the reader's registration.
    UnRegisterClass(TButton::StaticClass());
    // Registering the platform's classes again must not bring back a class the program removed.
    RegisterPlatformClasses();
    try {
        const std::unique_ptr<TComponent> form(ReadComponentFromText(text, nullptr));
        ADD_FAILURE() << "TButton was registered again";
    } catch (const EParserError& e) {
        // The button stands on the second line of the text; the form on the first is still a known
        // class.
        EXPECT_EQ(e.Line(), 2);
        EXPECT_EQ(e.Reason().rfind("Class TButton not found; ", 0), 0u) << e.Reason();
        EXPECT_FALSE(Offers(OfferedClasses(e.Reason()), "TButton")) << e.Reason();
        EXPECT_TRUE(Offers(OfferedClasses(e.Reason()), "TForm")) << e.Reason();
    }
    // The registry outlives the test, so TButton is put back for the tests that run later. The
    // checks above are EXPECT and not ASSERT, so a failed one still reaches this line.
    RegisterClass(TButton::StaticClass());
}

}  // namespace
}  // namespace vantrel::vcl::testing
