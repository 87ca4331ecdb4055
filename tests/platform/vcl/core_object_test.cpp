/*
 * Checks run-time class information, Assign and the exception hierarchy. Class names and ancestry
 * are asked both of objects and of the class descriptions that StaticClass returns. The Assign
 * tests compare exact messages, because these name both classes involved.
 */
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
    TStringList list;
    TTestWidget widget(nullptr);
    TUndescribedWidget undescribed(nullptr);
    EXPECT_EQ(TObject().ClassName(), "TObject");
    EXPECT_EQ(list.ClassName(), "TStringList");
    EXPECT_TRUE(list.ClassNameIs("tstringlist"));
    EXPECT_EQ(widget.ClassName(), "TTestWidget");
    // A class without a description of its own still reports its own name.
    EXPECT_EQ(undescribed.ClassName(), "TUndescribedWidget");
    // ClassType falls back to the nearest described ancestor, while ClassName still gives the real
    // class. Code that compares ClassType alone cannot tell the two widget classes apart.
    EXPECT_EQ(undescribed.ClassType(), TTestWidget::StaticClass());

    EXPECT_TRUE(list.InheritsFrom(TStrings::StaticClass()));
    EXPECT_TRUE(list.InheritsFrom(TPersistent::StaticClass()));
    EXPECT_FALSE(list.InheritsFrom(TComponent::StaticClass()));
    EXPECT_TRUE(widget.InheritsFrom<TComponent>());
    EXPECT_FALSE(widget.InheritsFrom<TStrings>());
    // Descriptions are compared by address, so there has to be one per class.
    EXPECT_EQ(TStringList::StaticClass()->Parent(), TStrings::StaticClass());
}

TEST(CoreObject, AssignWithoutSupportRaisesConvertError)
{
    TTestFont font;
    TStringList list;
    try {
        // The message names the source first and the target second.
        font.Assign(&list);
        FAIL() << "Assign should raise";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TStringList to a TTestFont");
    }
    try {
        // A null source raises the same error, with "nil" in place of a class name.
        list.Assign(nullptr);
        FAIL() << "Assign should raise";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a nil to a TStringList");
    }

    TTestFont other;
    other.SetName("Serif");
    other.SetSize(12);
    // Between two fonts the values are copied, so no error is raised.
    font.Assign(&other);
    EXPECT_EQ(font.Name(), "Serif");
    EXPECT_EQ(font.Size(), 12);
}

TEST(CoreExceptions, HierarchyAndMessages)
{
    Exception e("first");
    e.SetMessage("second");
    EXPECT_EQ(e.Message(), "second");
    EXPECT_STREQ(e.what(), "second");

    // Message joins position and reason, while Reason keeps the bare text for callers that want to
    // add a position of their own.
    const EParserError p(3, 7, "Unterminated string");
    EXPECT_EQ(p.Message(), "line 3, column 7: Unterminated string");
    EXPECT_EQ(p.Line(), 3);
    EXPECT_EQ(p.Column(), 7);
    EXPECT_EQ(p.Reason(), "Unterminated string");

    // One handler catches every failure of a read; file and list errors stay apart.
    EXPECT_THROW(throw EParserError(1, 1, "x"), EReadError);
    // EXPECT_THROW also accepts classes derived from the one named, so each of these lines states
    // that the thrown class descends from the expected one.
    EXPECT_THROW(throw EParserError(1, 1, "x"), EFilerError);
    EXPECT_THROW(throw EClassNotFound("x"), EFilerError);
    EXPECT_THROW(throw EReadError("x"), EStreamError);
    EXPECT_THROW(throw EOutOfResources("x"), EOutOfMemory);
    EXPECT_THROW(throw EStringListError("x"), Exception);
    EXPECT_THROW(throw EComponentError("x"), std::exception);
}

}  // namespace
}  // namespace vantrel::vcl
