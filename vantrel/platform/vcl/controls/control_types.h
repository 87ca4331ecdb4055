#pragma once
// Enumerations and event types shared by the controls.

#include <vantrel/platform/vcl/closure.h>
#include <vantrel/platform/vcl/controls/shortcuts.h>
#include <vantrel/platform/vcl/set.h>
#include <vantrel/platform/vcl/text_utils.h>
#include <vantrel/platform/win/types.h>

namespace vantrel::vcl {

class TObject;
struct TEnumInfo;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// The edges of its parent a control keeps its distance to when the parent is resized.
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;

// Reading order, scroll bar side and alignment under a middle-east system locale.
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };

// Border of a control (or of a form, where bsSizeable ... also apply).
enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TFormBorderStyle = TBorderStyle;

// How a control wants the input method while it has the focus.
enum TImeMode {
    imDisable,
    imClose,
    imOpen,
    imDontCare,
    imSAlpha,
    imAlpha,
    imHira,
    imSKata,
    imKata,
    imChinese,
    imSHanguel,
    imHanguel
};
// The name of an input method, as the screen lists them.
using TImeName = String;

// Names of the values, for published properties.
const TEnumInfo& EnumInfo(TAlign);
const TEnumInfo& EnumInfo(TAnchorKind);
const TEnumInfo& EnumInfo(TBiDiMode);
const TEnumInfo& EnumInfo(TBorderStyle);
const TEnumInfo& EnumInfo(TImeMode);

enum TControlStateItem {
    csLButtonDown,
    csClicked,
    csPalette,
    csReadingState,
    csAlignmentNeeded,
    csFocusing,
    csCreating,
    csPaintCopy,
    csCustomPaint,
    csDestroyingHandle,
    csDocking,
    csRecreating
};
using TControlState = TSet<TControlStateItem>;

enum TControlStyleItem {
    csAcceptsControls,
    csCaptureMouse,
    csDesignInteractive,
    csClickEvents,
    csFramed,
    csSetCaption,
    csOpaque,
    csDoubleClicks,
    csFixedWidth,
    csFixedHeight,
    csNoDesignVisible,
    csReplicatable,
    csNoStdEvents,
    csDisplayDragImage,
    csReflector,
    csActionClient,
    csMenuEvents
};
using TControlStyle = TSet<TControlStyleItem>;

enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

using TMouseEvent = TClosure<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = TClosure<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = TClosure<void(TObject* Sender, win::WORD& Key, TShiftState Shift)>;
// A typed character: any Unicode code point, as WM_CHAR carries it. 0 stands for no character
// (a key press handler sets it to consume the key).
using TChar = char32_t;
using TKeyPressEvent = TClosure<void(TObject* Sender, TChar& Key)>;
using TMouseWheelEvent =
    TClosure<void(TObject* Sender, TShiftState Shift, int WheelDelta, win::TPoint MousePos, bool& Handled)>;
// A replacement window procedure of a control (TControl::WindowProc).
using TWndMethod = TClosure<void(win::TMessage& Message)>;

}  // namespace vantrel::vcl
