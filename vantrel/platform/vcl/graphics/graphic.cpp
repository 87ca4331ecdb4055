/*
 * Shared base of pictures: a change sets the modified flag before OnChange runs, and file access
 * goes through one in-memory byte vector handed to or filled by the derived class's stream
 * methods.
 */
#include <vantrel/platform/vcl/graphics/graphic.h>

#include <fstream>
#include <iterator>

#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/properties.h>

namespace vantrel::vcl {

TClass TGraphic::StaticClass()
{
    static const TClassInfo info = TClassBuilder<TGraphic, TPersistent>("TGraphic");
    return &info;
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
    std::ifstream file(FileName, std::ios::binary);
    if (!file) throw EFOpenError("Cannot open file \"" + FileName + "\"");
    const TBytes bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    LoadFromStream(bytes);
}

void TGraphic::SaveToFile(const String& FileName) const
{
    // The picture is serialised before the file is opened, because opening truncates: if
    // SaveToStream throws, a file already there keeps its contents.
    TBytes bytes;
    SaveToStream(bytes);
    std::ofstream file(FileName, std::ios::binary | std::ios::trunc);
    if (!file) throw EFCreateError("Cannot create file \"" + FileName + "\"");
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw EWriteError("Error writing file \"" + FileName + "\"");
}

}  // namespace vantrel::vcl
