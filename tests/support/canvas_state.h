/*
 * Copies a canvas's drawing settings into a plain value that can be compared and printed. A test
 * calls SetUnusual, takes one copy with Of, runs the painter, takes a second copy and expects the
 * two to be equal.
 */
#pragma once
// The pen, brush and font values of a canvas, to compare before and after a painter ran.

#include <ostream>

#include <vantrel/platform/vcl/graphics/canvas.h>

namespace vantrel::testing {

struct TCanvasValues {
    vcl::TColor PenColor;
    int PenWidth;
    vcl::TPenStyle PenStyle;
    vcl::TPenMode PenMode;
    vcl::TColor BrushColor;
    vcl::TBrushStyle BrushStyle;
    vcl::String FontName;
    int FontHeight;
    vcl::TColor FontColor;
    unsigned FontStyle;

    static TCanvasValues Of(vcl::TCanvas& Canvas)
    {
        // The values fill the members by position, so this order must match the declarations; two
        // swapped colours would still compile.
        return {Canvas.Pen()->Color(),   Canvas.Pen()->Width(),
                Canvas.Pen()->Style(),   Canvas.Pen()->Mode(),
                Canvas.Brush()->Color(), Canvas.Brush()->Style(),
                Canvas.Font()->Name(),   Canvas.Font()->Height(),
                Canvas.Font()->Color(),  static_cast<unsigned>(Canvas.Font()->Style().Bits())};
    }

    // Values no painter of the project uses, so that a painter that leaves its own shows.
    static void SetUnusual(vcl::TCanvas& Canvas)
    {
        // These changes stay on the canvas, as nothing here puts the old values back. A painter
        // that leaves the pen width at 1 instead of 3 makes the later copy unequal.
        Canvas.Pen()->SetColor(vcl::clFuchsia);
        Canvas.Pen()->SetWidth(3);
        Canvas.Pen()->SetStyle(vcl::psDot);
        Canvas.Pen()->SetMode(vcl::pmXor);
        Canvas.Brush()->SetColor(vcl::clLime);
        Canvas.Brush()->SetStyle(vcl::bsCross);
        Canvas.Font()->SetName("DejaVu Serif");
        Canvas.Font()->SetHeight(-23);
        Canvas.Font()->SetColor(vcl::clTeal);
        Canvas.Font()->SetStyle(vcl::TFontStyles{vcl::fsItalic});
    }

    // Compares member by member, so a field added to the struct is covered without a change here.
    bool operator==(const TCanvasValues&) const = default;

    friend std::ostream& operator<<(std::ostream& Out, const TCanvasValues& V)
    {
        // GoogleTest prints both sides of a failed EXPECT_EQ through this operator, so the
        // differing value can be read from the message.
        return Out << "pen " << V.PenColor << "/" << V.PenWidth << "/" << V.PenStyle << "/" << V.PenMode << ", brush "
                   << V.BrushColor << "/" << V.BrushStyle << ", font " << V.FontName << "/" << V.FontHeight << "/"
                   << V.FontColor << "/" << V.FontStyle;
    }
};

}  // namespace vantrel::testing
