/*
 * Reads a settings file into lines and settings, and builds the text to write back from both.
 * Parse first cuts the text into lines with their ends, then walks them once, tying a type comment
 * to the next key and checking that key's value against it. A setting knows its line by index and
 * the line knows where its value starts, so SetValue touches only the setting and Text brings the
 * two together. Values are compared in the form that TSettingType::Check returns, both in SetValue
 * and in Text.
 */
#include "settings_file.h"

#include <string_view>

#include "printable.h"

namespace inspector {

namespace {

const char* const Blanks = " \t";

// Some editors open a UTF-8 file with it; it is kept, not read as part of the first line.
constexpr std::string_view ByteOrderMark = "\xef\xbb\xbf";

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
    // The caller passes a trimmed line that starts with ; or #, so there is a first character to
    // drop. For "; type: bool" the result is " bool", whose blank TSettingType::Parse trims; ";
    // Type: bool" stays an ordinary comment.
    const std::string body = Trim(Comment.substr(1));
    Found = body.rfind("type:", 0) == 0;
    return Found ? body.substr(5) : std::string();
}

}  // namespace

TSettingsFile TSettingsFile::Parse(const std::string& Text)
{
    TSettingsFile file;
    std::string_view rest(Text);
    if (rest.substr(0, ByteOrderMark.size()) == ByteOrderMark) {
        file.FByteOrderMark = true;
        rest.remove_prefix(ByteOrderMark.size());
    }
    // The lines with their ends ("\n", "\r\n" or a lone "\r"), so that a file written back keeps them.
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of("\r\n");
        TLine line;
        line.Text = std::string(rest.substr(0, end));
        // Only a last line without a line end comes here, and its End stays empty. Text that does
        // end with a line end gets no extra empty line, since rest is then empty and the loop
        // stops.
        if (end == std::string_view::npos) {
            rest = {};
        } else {
            // The pair is tested first, or "\r\n" would count as two line ends with an empty line
            // between them, and the line numbers in errors would be off.
            const std::size_t endLength = rest.substr(end, 2) == "\r\n" ? 2 : 1;
            line.End = std::string(rest.substr(end, endLength));
            rest.remove_prefix(end + endLength);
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
        // This comes before the test for comments, so a NUL is refused in those too.
        if (text.find('\0') != std::string::npos) throw ESettingsFileError(number, "the line holds a NUL byte");
        if (text.empty()) continue;
        if (text[0] == ';' || text[0] == '#') {
            bool found = false;
            const std::string body = SchemaOf(text, found);
            // An ordinary comment leaves a waiting schema in place, as a blank line does.
            if (!found) continue;
            // The error names the line of the earlier type comment, the one left without a key,
            // not the current line.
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
            // This also stops a lone "[", so the text has at least two characters when size() - 2
            // is taken below.
            if (text.back() != ']') throw ESettingsFileError(number, "a section header ends with ]");
            section = Trim(text.substr(1, text.size() - 2));
            if (section.empty()) throw ESettingsFileError(number, "the section has no name");
            if (!file.FSectionNames.insert(section).second)
                throw ESettingsFileError(number, "section [" + Excerpt(section) + "] appears twice");
            file.FSections.push_back(section);
            inSection = true;
            continue;
        }
        // The first = divides key from value, so a value may hold more of them. The search runs
        // over the untrimmed line because ValueAt must be an offset into the text that is kept.
        const std::size_t equals = line.Text.find('=');
        if (equals == std::string::npos)
            throw ESettingsFileError(number, "expected [section], key = value or a comment, found " + Quoted(text));
        TSetting setting;
        setting.Key = Trim(line.Text.substr(0, equals));
        if (setting.Key.empty()) throw ESettingsFileError(number, "the key before = is missing");
        if (!inSection) throw ESettingsFileError(number, "key " + Quoted(setting.Key) + " comes before any [section]");
        // The index stored is the size before the push_back below, which is the place this setting
        // will take. Both have to stay in step.
        if (!file.FIndex.emplace(IndexKey(section, setting.Key), file.FSettings.size()).second)
            throw ESettingsFileError(number,
                                     "key " + Quoted(setting.Key) + " appears twice in [" + Excerpt(section) + "]");
        setting.Section = section;
        setting.Line = i;
        if (schemaPending) setting.Type = schema;
        schemaPending = false;
        const std::size_t valueAt = line.Text.find_first_not_of(Blanks, equals + 1);
        // In "size =  12" the = is at 5 and ValueAt is 8. If only blanks follow the =, ValueAt is
        // the end of the line, so a value set later goes after those blanks.
        line.ValueAt = valueAt == std::string::npos ? line.Text.size() : valueAt;
        try {
            setting.Value = setting.Type.Check(line.Text.substr(line.ValueAt));
        } catch (const ESettingValueError& e) {
            throw ESettingsFileError(number,
                                     "key " + Quoted(setting.Key) + " (" + setting.Type.KindName() + "): " + e.what());
        }
        file.FSettings.push_back(std::move(setting));
    }
    // A type comment after the last key is caught only here, once there are no more lines.
    if (schemaPending) throw ESettingsFileError(schemaLine, "no key follows this type comment");
    return file;
}

int TSettingsFile::Find(const std::string& Section, const std::string& Key) const
{
    // Names have to be given as Parse keeps them: trimmed, and in the same case.
    const auto at = FIndex.find(IndexKey(Section, Key));
    return at == FIndex.end() ? -1 : static_cast<int>(at->second);
}

bool TSettingsFile::SetValue(std::size_t Index, const std::string& Value)
{
    // An index out of range throws std::out_of_range. Check runs before anything is stored, so a
    // refused value leaves the old one.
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
    std::string text(FByteOrderMark ? ByteOrderMark : std::string_view());
    for (std::size_t i = 0; i < FLines.size(); ++i) {
        const TLine& line = FLines[i];
        const TSetting* setting = byLine[i];
        // The line's own value goes through Check again because its spelling may differ from the
        // stored form: an int read as "007" is held as "7", and comparing the raw text would
        // rewrite a line nobody set. The call does not throw, as the same text passed the same
        // type in Parse. A value set and then set back yields the original line.
        if (setting != nullptr && setting->Type.Check(line.Text.substr(line.ValueAt)) != setting->Value)
            text += line.Text.substr(0, line.ValueAt) + setting->Value;
        else
            text += line.Text;
        text += line.End;
    }
    return text;
}

}  // namespace inspector
