#pragma once
// TGraphic: the abstract picture that a canvas can draw (bitmaps; icons and metafiles would
// be others). Streams are byte vectors: SaveToStream appends the picture's file form,
// LoadFromStream reads it from the given bytes.

#include <cstdint>
#include <vector>

#include <vantrel/platform/vcl/closure.h>
#include <vantrel/platform/vcl/object.h>
#include <vantrel/platform/vcl/text_utils.h>
#include <vantrel/platform/win/types.h>

namespace vantrel::vcl {

using TBytes = std::vector<std::uint8_t>;

class TCanvas;

class TGraphic : public TPersistent {
public:
    TGraphic() = default;
    TGraphic(const TGraphic&) = delete;
    TGraphic& operator=(const TGraphic&) = delete;

    static TClass StaticClass();
    TClass ClassType() const override;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetWidth(int Value) = 0;
    virtual void SetHeight(int Value) = 0;
    virtual bool Empty() const = 0;

    bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool Value);
    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }

    // Draws the picture into Rect of the canvas, scaled to it.
    virtual void Draw(TCanvas* ACanvas, const win::TRect& Rect) = 0;

    virtual void LoadFromStream(const TBytes& Stream) = 0;
    virtual void SaveToStream(TBytes& Stream) const = 0;
    // EFOpenError / EFCreateError when the file cannot be opened or created.
    void LoadFromFile(const String& FileName);
    void SaveToFile(const String& FileName) const;

    TNotifyEvent OnChange;

protected:
    virtual void Changed();

private:
    bool FTransparent = false;
    bool FModified = false;
};

}  // namespace vantrel::vcl
