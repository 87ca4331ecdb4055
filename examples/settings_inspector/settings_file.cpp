#include "settings_file.h"

#include <algorithm>

namespace inspector {

namespace {

const char* const Blanks = " \t";

std::string Trim(const std::string& Text)
{
    const std::size_t first = Text.find_first_not_of(Blanks);
    if (first == std::string::npos) return {};
    return Text.substr(first, Text.find_last_not_of(Blanks) - first + 1);
}

// The schema of a comment line ("; type: ..." or "# type: ..."), with Found false for any
// other comment.
std::string SchemaOf(const std::string& Comment, bool& Found)
{
    const std::string body = Trim(Comment.substr(1));
    Found = body.rfind("type:", 0) == 0;
    return Found ? body.substr(5) : std::string();
}

}  // namespace

TSettingsFile TSettingsFile::Parse(const std::string& Text)
{
    TSettingsFile file;
    // The lines with their ends, so that a file written back keeps them.
    for (std::size_t start = 0; start < Text.size();) {
        const std::size_t newline = Text.find('\n', start);
        TLine line;
        if (newline == std::string::npos) {
            line.Text = Text.substr(start);
            start = Text.size();
        } else {
            line.Text = Text.substr(start, newline - start);
            line.End = "\n";
            start = newline + 1;
        }
        if (!line.Text.empty() && line.Text.back() == '\r') {
            line.Text.pop_back();
            line.End = "\r" + line.End;
        }
        file.FLines.push_back(std::move(line));
    }

    file.FIndex.reserve(file.FLines.size());
    std::string section;
    bool inSection = false;
    // The schema waiting for its key, and the line it was given on (from 1).
    bool schemaPending = false;
    TSettingType schema;
    std::size_t schemaLine = 0;
    for (std::size_t i = 0; i < file.FLines.size(); ++i) {
        TLine& line = file.FLines[i];
        const std::size_t number = i + 1;
        const std::string text = Trim(line.Text);
        if (text.find('\0') != std::string::npos) throw ESettingsFileError(number, "the line holds a NUL byte");
        if (text.empty()) continue;
        if (text[0] == ';' || text[0] == '#') {
            bool found = false;
            const std::string body = SchemaOf(text, found);
            if (!found) continue;
            if (schemaPending) throw ESettingsFileError(schemaLine, "no key follows this type comment");
            try {
                schema = TSettingType::Parse(body);
            } catch (const ESettingTypeError& e) {
                throw ESettingsFileError(number, e.what());
            }
            schemaPending = true;
            schemaLine = number;
            continue;
        }
        if (text[0] == '[') {
            if (schemaPending) throw ESettingsFileError(schemaLine, "no key follows this type comment");
            if (text.back() != ']') throw ESettingsFileError(number, "a section header ends with ]");
            section = Trim(text.substr(1, text.size() - 2));
            if (section.empty()) throw ESettingsFileError(number, "the section has no name");
            if (!file.FSectionNames.insert(section).second)
                throw ESettingsFileError(number, "section [" + section + "] appears twice");
            file.FSections.push_back(section);
            inSection = true;
            continue;
        }
        const std::size_t equals = line.Text.find('=');
        if (equals == std::string::npos)
            throw ESettingsFileError(number, "expected [section], key = value or a comment, found \"" + text + "\"");
        TSetting setting;
        setting.Key = Trim(line.Text.substr(0, equals));
        if (setting.Key.empty()) throw ESettingsFileError(number, "the key before = is missing");
        if (!inSection) throw ESettingsFileError(number, "key \"" + setting.Key + "\" comes before any [section]");
        if (!file.FIndex.emplace(IndexKey(section, setting.Key), file.FSettings.size()).second)
            throw ESettingsFileError(number, "key \"" + setting.Key + "\" appears twice in [" + section + "]");
        setting.Section = section;
        setting.Line = i;
        if (schemaPending) setting.Type = schema;
        schemaPending = false;
        const std::size_t valueAt = line.Text.find_first_not_of(Blanks, equals + 1);
        line.ValueAt = valueAt == std::string::npos ? line.Text.size() : valueAt;
        try {
            setting.Value = setting.Type.Check(line.Text.substr(line.ValueAt));
        } catch (const ESettingValueError& e) {
            throw ESettingsFileError(number,
                                     "key \"" + setting.Key + "\" (" + setting.Type.KindName() + "): " + e.what());
        }
        file.FSettings.push_back(std::move(setting));
    }
    if (schemaPending) throw ESettingsFileError(schemaLine, "no key follows this type comment");
    return file;
}

int TSettingsFile::Find(const std::string& Section, const std::string& Key) const
{
    const auto at = FIndex.find(IndexKey(Section, Key));
    return at == FIndex.end() ? -1 : static_cast<int>(at->second);
}

bool TSettingsFile::SetValue(std::size_t Index, const std::string& Value)
{
    TSetting& setting = FSettings.at(Index);
    std::string value = setting.Type.Check(Value);
    if (value == setting.Value) return false;
    setting.Value = std::move(value);
    return true;
}

std::string TSettingsFile::Text() const
{
    // A value read with trailing blanks is written without them once it is set; one not set is
    // written as it was read.
    std::vector<const TSetting*> byLine(FLines.size(), nullptr);
    for (const TSetting& setting : FSettings) byLine[setting.Line] = &setting;
    std::string text;
    for (std::size_t i = 0; i < FLines.size(); ++i) {
        const TLine& line = FLines[i];
        const TSetting* setting = byLine[i];
        if (setting != nullptr && setting->Type.Check(line.Text.substr(line.ValueAt)) != setting->Value)
            text += line.Text.substr(0, line.ValueAt) + setting->Value;
        else
            text += line.Text;
        text += line.End;
    }
    return text;
}

}  // namespace inspector
