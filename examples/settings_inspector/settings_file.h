#pragma once
// A settings file in memory: "[section]" headers, "key = value" lines, whole-line comments
// starting with ';' or '#', and blank lines. A comment "; type: KIND ..." above a key (only
// comments and blank lines may come between) gives the key's kind (setting_type.h); a key
// without one is text.
//
// Every line is kept as it was read, so writing the file back changes nothing but the values
// that were set: comments, blank lines, the order of the keys, the blanks around '=' and the
// line ends ("\n", "\r\n" or a lone "\r", mixed as they came) stay, and so does a UTF-8 byte-order
// mark at the start.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "setting_type.h"

namespace inspector {

// A file that does not read: the line it stopped at (from 1) and why.
class ESettingsFileError : public std::runtime_error {
public:
    ESettingsFileError(std::size_t Line, const std::string& Reason)
        : std::runtime_error("line " + std::to_string(Line) + ": " + Reason), FLine(Line), FReason(Reason)
    {}
    std::size_t Line() const { return FLine; }
    const std::string& Reason() const { return FReason; }

private:
    std::size_t FLine;
    std::string FReason;
};

struct TSetting {
    std::string Section;
    std::string Key;
    std::string Value;
    TSettingType Type;
    // The line that holds the key, from 0.
    std::size_t Line = 0;

    // The value as it may be shown: a secret as one asterisk per character.
    std::string Shown() const { return Type.Kind == TSettingKind::Secret ? std::string(Value.size(), '*') : Value; }
};

class TSettingsFile {
public:
    // Raises ESettingsFileError at the first line that is none of the above, a key outside a
    // section, a section or a key seen twice, a schema comment that does not parse or that no
    // key follows, and a value its kind does not take.
    static TSettingsFile Parse(const std::string& Text);

    // The sections in file order, and the settings in file order.
    const std::vector<std::string>& Sections() const { return FSections; }
    const std::vector<TSetting>& Settings() const { return FSettings; }
    // The index of the setting, or -1.
    int Find(const std::string& Section, const std::string& Key) const;

    // Checks the value against the setting's kind (ESettingValueError) and keeps it as stored.
    // Returns whether the stored value changed.
    bool SetValue(std::size_t Index, const std::string& Value);

    // The file as it would be written now.
    std::string Text() const;

private:
    struct TLine {
        std::string Text;  // without its line end
        std::string End;   // "\n", "\r\n", "\r" or "" (the last line without one)
        // For a key line: where its value starts in Text; everything before stays.
        std::size_t ValueAt = std::string::npos;
    };

    bool FByteOrderMark = false;

    // The key of a setting in FIndex: neither part can hold a line end.
    static std::string IndexKey(const std::string& Section, const std::string& Key) { return Section + '\n' + Key; }

    std::vector<TLine> FLines;
    std::vector<std::string> FSections;
    std::vector<TSetting> FSettings;
    // Each section and each setting by name, so that reading a file takes one look-up per line.
    std::unordered_set<std::string> FSectionNames;
    std::unordered_map<std::string, std::size_t> FIndex;
};

}  // namespace inspector
