#pragma once
// What kind of value a setting holds, as its schema comment says ("; type: choice low|medium|high"
// on the line before the key), and the check every value of that kind has to pass.

#include <stdexcept>
#include <string>
#include <vector>

namespace inspector {

enum class TSettingKind {
    Text,    // anything on one line
    Bool,    // true or false: a check box
    Choice,  // one of a list: a drop-down pick list
    Option,  // one of a list: option buttons under the key
    Flags,   // any subset of a list, comma-separated: a drop-down check list
    Path,    // a file name: an edit line with a button that asks for one
    Secret,  // text that is shown masked
    Integer  // a whole number within a range
};

// A value that its setting's kind does not take; the message says why, for the user.
class ESettingValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A schema comment that does not describe a kind.
class ESettingTypeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TSettingType {
    TSettingKind Kind = TSettingKind::Text;
    // The items of a choice, an option group or a set of flags.
    std::vector<std::string> Items;
    // The range of an integer, both ends included.
    long long Min = 0;
    long long Max = 0;

    // Parses what follows "type:" in a schema comment: "bool", "choice a|b|c", "option a|b|c",
    // "flags a|b|c", "path", "secret", "text", "int MIN..MAX".
    static TSettingType Parse(const std::string& Text);

    // The value as it is stored, or ESettingValueError. Blanks around the value and around the
    // items of a set of flags are dropped; flags are stored in the schema's order.
    std::string Check(const std::string& Value) const;

    // The name of the kind as the schema comment writes it.
    std::string KindName() const;
};

}  // namespace inspector
