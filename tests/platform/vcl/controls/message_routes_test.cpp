// The route tables: a table finds exactly the messages it lists, whatever their values, and a
// route builds the handler's view over the message itself.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>

#include <vantrel/platform/vcl/controls/custom_control.h>
#include <vantrel/platform/vcl/controls/edit.h>
#include <vantrel/platform/vcl/controls/forms.h>
#include <vantrel/platform/vcl/controls/list_box.h>
#include <vantrel/platform/vcl/controls/message_routes.h>
#include <vantrel/platform/vcl/menus/menu_window.h>
#include <vantrel/platform/vcl/tree/tree_view.h>

namespace vantrel::vcl::testing {
namespace {

using namespace win;

// Every message number up to the end of the reflected range is looked up: the listed ones find
// their own route, all others find none.
template <class C>
void ExpectFindsExactlyItsMessages()
{
    SCOPED_TRACE(typeid(C).name());
    const TMessageTable<C> table = C::MessageRoutes();
    std::set<UINT> listed;
    UINT previous = 0;
    for (const TMessageRoute<C>& route : table) {
        EXPECT_TRUE(listed.empty() || route.Msg > previous) << "the table is in message order";
        previous = route.Msg;
        listed.insert(route.Msg);
    }
    ASSERT_FALSE(listed.empty());
    for (UINT msg = 0; msg < CN_BASE + 0x400; ++msg) {
        const TMessageRoute<C>* found = table.Find(msg);
        if (listed.contains(msg)) {
            ASSERT_NE(found, nullptr) << std::hex << msg;
            EXPECT_EQ(found->Msg, msg);
        } else {
            ASSERT_EQ(found, nullptr) << std::hex << msg;
        }
    }
    // Far outside the ranges the library uses, too.
    for (const UINT msg : {0xFFFFu, 0x10000u, 0x7FFFFFFFu, 0xFFFFFFFFu})
        EXPECT_EQ(table.Find(msg), nullptr) << std::hex << msg;
}

TEST(MessageRoutes, EveryTableFindsExactlyTheMessagesItLists)
{
    ExpectFindsExactlyItsMessages<TControl>();
    ExpectFindsExactlyItsMessages<TWinControl>();
    ExpectFindsExactlyItsMessages<TCustomControl>();
    ExpectFindsExactlyItsMessages<TCustomEdit>();
    ExpectFindsExactlyItsMessages<TCustomListBox>();
    ExpectFindsExactlyItsMessages<TCustomForm>();
    ExpectFindsExactlyItsMessages<TMenuWindow>();
    ExpectFindsExactlyItsMessages<TCustomTreeView>();
}

// A small class of its own: one handler takes a typed view and writes through it, one takes the
// message itself; a message the table does not list is left alone.
class TRouted {
public:
    static TMessageTable<TRouted> MessageRoutes()
    {
        static constexpr auto routes = MakeRoutes(std::to_array<TMessageRoute<TRouted>>({
            VANTREL_ROUTE(TRouted, WM_KEYDOWN, WMKeyDown),
            VANTREL_ROUTE(TRouted, CM_MOUSEENTER, CMMouseEnter),
            VANTREL_ROUTE(TRouted, WM_CHAR, WMKeyDown),
        }));
        return routes.Table();
    }

    virtual ~TRouted() = default;
    virtual void WMKeyDown(TWMKey& Message)
    {
        Log += "key " + std::to_string(static_cast<WORD>(Message.CharCode)) + ";";
        Message.CharCode = 0;
        Message.Result = 7;
    }
    virtual void CMMouseEnter(TMessage& Message)
    {
        Log += "enter;";
        Message.Result = 9;
    }

    std::string Log;
};

// The override runs, as Dispatch's virtual call promises.
class TRoutedOverride : public TRouted {
public:
    void CMMouseEnter(TMessage& Message) override
    {
        Log += "override;";
        TRouted::CMMouseEnter(Message);
    }
};

TEST(MessageRoutes, ARouteCallsTheMostDerivedHandlerWithTheMessagesView)
{
    struct TCase {
        UINT Msg;
        WPARAM WParam;
        bool Routed;
        WPARAM WParamAfter;
        LRESULT Result;
        const char* Log;
    } const cases[] = {
        {WM_KEYDOWN, VK_RETURN, true, 0, 7, "key 13;"},
        {WM_CHAR, 'a', true, 0, 7, "key 97;"},
        {CM_MOUSEENTER, 5, true, 5, 9, "override;enter;"},
        {WM_KEYUP, VK_RETURN, false, VK_RETURN, 0, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Msg);
        TRoutedOverride target;
        TMessage message{c.Msg, c.WParam, 0, 0};
        EXPECT_EQ(RouteMessage<TRouted>(target, TRouted::MessageRoutes(), message), c.Routed);
        EXPECT_EQ(message.WParam, c.WParamAfter) << "the view writes the message itself";
        EXPECT_EQ(message.Result, c.Result);
        EXPECT_EQ(target.Log, c.Log);
    }
}

}  // namespace
}  // namespace vantrel::vcl::testing
