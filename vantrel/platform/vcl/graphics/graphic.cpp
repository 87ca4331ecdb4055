#include <vantrel/platform/vcl/graphics/graphic.h>

#include <fstream>
#include <iterator>

#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/properties.h>

namespace vantrel::vcl {

TClass TGraphic::StaticClass()
{
    static const TClassInfo Info = TClassBuilder<TGraphic, TPersistent>("TGraphic");
    return &Info;
}

TClass TGraphic::ClassType() const { return StaticClass(); }

void TGraphic::SetTransparent(bool Value)
{
    if (Value == FTransparent) return;
    FTransparent = Value;
    Changed();
}

void TGraphic::Changed()
{
    FModified = true;
    if (OnChange) OnChange(this);
}

void TGraphic::LoadFromFile(const String& FileName)
{
    std::ifstream File(FileName, std::ios::binary);
    if (!File) throw EFOpenError("Cannot open file \"" + FileName + "\"");
    const TBytes Bytes{std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
    LoadFromStream(Bytes);
}

void TGraphic::SaveToFile(const String& FileName) const
{
    TBytes Bytes;
    SaveToStream(Bytes);
    std::ofstream File(FileName, std::ios::binary | std::ios::trunc);
    if (!File) throw EFCreateError("Cannot create file \"" + FileName + "\"");
    File.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
    if (!File) throw EWriteError("Error writing file \"" + FileName + "\"");
}

}  // namespace vantrel::vcl
