#pragma once
// TMenuWindow: the pop-up window of one menu level. It paints the level (menu_painter.cpp)
// and hands the mouse and the keys it receives to its tracker. It never takes the focus or
// activates: the root level's window holds the mouse capture instead, and the application's
// loop offers every key to the capture holder as CN_KEYDOWN, CN_CHAR ..., which the window
// consumes while the menu is open. Losing the capture or a cancel-mode request closes the menu.

#include <vantrel/platform/vcl/controls/custom_control.h>

namespace vantrel::vcl {

class TMenuTracker;

class TMenuWindow : public TCustomControl {
public:
    TMenuWindow(TMenuTracker& Tracker, TComponent* AOwner);

    // The messages whose handlers this class introduces; Dispatch routes them and hands the rest on.
    static TMessageTable<TMenuWindow> MessageRoutes();
    // Routes the messages no ancestor has a handler for: the system key reflections, capture
    // changes and mouse activation.
    void Dispatch(win::TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;

    void WMMouseMove(TWMMouse& Message) override;
    void WMLButtonDown(TWMMouse& Message) override;
    void WMLButtonDblClk(TWMMouse& Message) override;
    void WMLButtonUp(TWMMouse& Message) override;
    void WMRButtonDown(TWMMouse& Message) override;
    void WMRButtonDblClk(TWMMouse& Message) override;
    void WMRButtonUp(TWMMouse& Message) override;
    void WMMButtonDown(TWMMouse& Message) override;
    void WMCancelMode(win::TMessage& Message) override;
    void CNKeyDown(TWMKey& Message) override;
    void CNKeyUp(TWMKey& Message) override;
    void CNChar(TWMKey& Message) override;
    void CNSysChar(TWMKey& Message) override;
    virtual void CNSysKeyDown(TWMKey& Message);
    virtual void CNSysKeyUp(TWMKey& Message);
    virtual void WMCaptureChanged(win::TMessage& Message);
    virtual void WMMouseActivate(win::TMessage& Message);

private:
    win::TPoint ScreenPoint(const TWMMouse& Message) const;

    TMenuTracker& FTracker;
};

}  // namespace vantrel::vcl
