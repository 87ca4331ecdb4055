#include <gtest/gtest.h>

#include "core_test_classes.h"
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/object.h>
#include <vantrel/platform/vcl/properties.h>
#include <vantrel/platform/vcl/strings.h>

namespace vantrel::vcl {
namespace {

using test::TTestFont;
using test::TTestWidget;
using test::TUndescribedWidget;

TEST(CoreObject, ClassNamesAndInheritance)
{
    TStringList List;
    TTestWidget Widget(nullptr);
    TUndescribedWidget Undescribed(nullptr);
    EXPECT_EQ(TObject().ClassName(), "TObject");
    EXPECT_EQ(List.ClassName(), "TStringList");
    EXPECT_TRUE(List.ClassNameIs("tstringlist"));
    EXPECT_EQ(Widget.ClassName(), "TTestWidget");
    // A class without a description of its own still reports its own name.
    EXPECT_EQ(Undescribed.ClassName(), "TUndescribedWidget");
    EXPECT_EQ(Undescribed.ClassType(), TTestWidget::StaticClass());

    EXPECT_TRUE(List.InheritsFrom(TStrings::StaticClass()));
    EXPECT_TRUE(List.InheritsFrom(TPersistent::StaticClass()));
    EXPECT_FALSE(List.InheritsFrom(TComponent::StaticClass()));
    EXPECT_TRUE(Widget.InheritsFrom<TComponent>());
    EXPECT_FALSE(Widget.InheritsFrom<TStrings>());
    EXPECT_EQ(TStringList::StaticClass()->Parent(), TStrings::StaticClass());
}

TEST(CoreObject, AssignWithoutSupportRaisesConvertError)
{
    TTestFont Font;
    TStringList List;
    try {
        Font.Assign(&List);
        FAIL() << "Assign should raise";
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), "Cannot assign a TStringList to a TTestFont");
    }
    try {
        List.Assign(nullptr);
        FAIL() << "Assign should raise";
    } catch (const EConvertError& E) {
        EXPECT_EQ(E.Message(), "Cannot assign a nil to a TStringList");
    }

    TTestFont Other;
    Other.SetName("Serif");
    Other.SetSize(12);
    Font.Assign(&Other);
    EXPECT_EQ(Font.Name(), "Serif");
    EXPECT_EQ(Font.Size(), 12);
}

TEST(CoreExceptions, HierarchyAndMessages)
{
    Exception E("first");
    E.SetMessage("second");
    EXPECT_EQ(E.Message(), "second");
    EXPECT_STREQ(E.what(), "second");

    const EParserError P(3, 7, "Unterminated string");
    EXPECT_EQ(P.Message(), "line 3, column 7: Unterminated string");
    EXPECT_EQ(P.Line(), 3);
    EXPECT_EQ(P.Column(), 7);
    EXPECT_EQ(P.Reason(), "Unterminated string");

    // One handler catches every failure of a read; file and list errors stay apart.
    EXPECT_THROW(throw EParserError(1, 1, "x"), EReadError);
    EXPECT_THROW(throw EParserError(1, 1, "x"), EFilerError);
    EXPECT_THROW(throw EClassNotFound("x"), EFilerError);
    EXPECT_THROW(throw EReadError("x"), EStreamError);
    EXPECT_THROW(throw EOutOfResources("x"), EOutOfMemory);
    EXPECT_THROW(throw EStringListError("x"), Exception);
    EXPECT_THROW(throw EComponentError("x"), std::exception);
}

}  // namespace
}  // namespace vantrel::vcl
