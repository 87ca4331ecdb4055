// BringToFront and SendToBack: the control moves to the end or the start of its parent's control
// list, and a windowed control's window moves to the top or the bottom of its siblings' windows
// with it; a control without a window leaves the windows' order alone.

#include "controls_fixture.h"

#include <vector>

namespace vantrel::vcl::testing {
namespace {

using namespace win;

// A control without a window of its own.
class TMark : public TControl {
public:
    explicit TMark(TComponent* AOwner) : TControl(AOwner) {}
};

class ZOrderTest : public ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        Form = MakeForm();
        for (const char* name : {"A", "B", "C"}) {
            auto* probe = new TProbe(Form.get(), nullptr, name);
            probe->SetParent(Form.get());
            Probes.push_back(probe);
        }
        Mark = new TMark(Form.get());
        Mark->SetParent(Form.get());
        Form->Show();
        Pump();
    }
    void TearDown() override
    {
        Form.reset();
        ControlsTest::TearDown();
    }

    std::vector<TControl*> ControlList() const
    {
        std::vector<TControl*> list;
        for (int i = 0; i < Form->ControlCount(); ++i) list.push_back(Form->Controls(i));
        return list;
    }
    // The form's child windows from the top down.
    std::vector<HWND> WindowOrder() const
    {
        std::vector<HWND> order;
        for (HWND child = GetWindow(Form->Handle(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
            order.push_back(child);
        return order;
    }

    std::unique_ptr<TForm> Form;
    std::vector<TProbe*> Probes;
    TMark* Mark = nullptr;
};

TEST_F(ZOrderTest, AWindowedControlTakesItsWindowAlong)
{
    TProbe* moved = Probes[1];
    const HWND window = moved->Handle();
    ASSERT_EQ(WindowOrder().size(), 3u);

    moved->BringToFront();
    EXPECT_EQ(ControlList().back(), moved);
    EXPECT_EQ(WindowOrder().front(), window);

    moved->SendToBack();
    EXPECT_EQ(ControlList().front(), moved);
    EXPECT_EQ(WindowOrder().back(), window);
    EXPECT_EQ(WindowOrder().size(), 3u);
}

TEST_F(ZOrderTest, AControlWithoutAWindowMovesInTheListAlone)
{
    const std::vector<HWND> windows = WindowOrder();
    struct TCase {
        const char* Name;
        bool ToFront;
    };
    const TCase cases[] = {{"to front", true}, {"to back", false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.ToFront)
            Mark->BringToFront();
        else
            Mark->SendToBack();
        const std::vector<TControl*> list = ControlList();
        EXPECT_EQ(c.ToFront ? list.back() : list.front(), Mark);
        EXPECT_EQ(list.size(), 4u);
        EXPECT_EQ(WindowOrder(), windows);
    }
}

}  // namespace
}  // namespace vantrel::vcl::testing
