/*
 * Turns the text of a schema comment into a TSettingType and then holds values to it. Parse cuts
 * off the kind word and hands the rest to ParseItems or ParseNumber, with ESettingTypeError for
 * text that does not fit. Check trims a value and either returns the form to store or throws
 * ESettingValueError. It leans on what Parse has established: items are distinct, not empty and
 * free of commas, and Min is not above Max. For such a type, a value that Check returned passes
 * Check again unchanged.
 */
#include "setting_type.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "printable.h"

namespace inspector {

namespace {

const char* const Blanks = " \t";

std::string Trim(const std::string& Text)
{
    // Text of nothing but blanks has to leave here, because substr throws for a start of npos.
    const std::size_t first = Text.find_first_not_of(Blanks);
    if (first == std::string::npos) return {};
    return Text.substr(first, Text.find_last_not_of(Blanks) - first + 1);
}

// Gives at least one part, even for empty text, and keeps empty parts: "a,,b" becomes "a", "" and
// "b". Callers therefore see a doubled or trailing separator as an empty item and can refuse it.
std::vector<std::string> Split(const std::string& Text, char Separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = Text.find(Separator, start);
        parts.push_back(Trim(Text.substr(start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

std::string Join(const std::vector<std::string>& Items, const char* Separator)
{
    std::string text;
    // An empty text stands for "no item yet", which holds because ParseItems lets no empty item
    // through.
    for (const std::string& item : Items) text += (text.empty() ? "" : Separator) + item;
    return text;
}

// The items of a list kind: at least two for a choice between them, one for a set of flags;
// each a word that a comma-separated value can hold, and none twice.
std::vector<std::string> ParseItems(const std::string& Kind, const std::string& Text)
{
    // Split would turn empty text into one empty item, so this case is caught first to give the
    // clearer message.
    if (Text.empty()) throw ESettingTypeError(Kind + " needs its items, separated by |");
    std::vector<std::string> items = Split(Text, '|');
    if (Kind != "flags" && items.size() < 2) throw ESettingTypeError(Kind + " needs at least two items");
    // The views point into items, which must not change while this set is in use.
    std::unordered_set<std::string_view> seen;
    for (const std::string& item : items) {
        if (item.empty()) throw ESettingTypeError(Kind + " has an empty item");
        if (item.find_first_of(" \t,\"'") != std::string::npos)
            throw ESettingTypeError("item " + Quoted(item) + " holds a blank, a comma or a quote");
        if (!seen.insert(item).second) throw ESettingTypeError("item " + Quoted(item) + " is listed twice");
    }
    return items;
}

// True only if the whole text is one number: from_chars stops at the x of "12x", so stop differs
// from end, and a number too large for long long comes back as an error. A leading minus is taken,
// a leading plus or blank is not.
bool ParseNumber(const std::string& Text, long long& Value)
{
    const char* const end = Text.data() + Text.size();
    const auto [stop, error] = std::from_chars(Text.data(), end, Value);
    return error == std::errc() && stop == end && !Text.empty();
}

bool HasControlCharacter(const std::string& Text)
{
    // Without the cast, the bytes of UTF-8 letters would be negative where char is signed and
    // would count as control characters. A tab counts as one.
    return std::any_of(Text.begin(), Text.end(), [](char C) { return static_cast<unsigned char>(C) < 0x20; });
}

}  // namespace

TSettingType TSettingType::Parse(const std::string& Text)
{
    const std::string text = Trim(Text);
    const std::size_t blank = text.find_first_of(Blanks);
    const std::string kind = text.substr(0, blank);
    // A kind without anything after it has no blank, and substr(npos) would throw. For "choice
    // low|medium|high" the blank is at 6, so kind is "choice" and rest is "low|medium|high".
    const std::string rest = blank == std::string::npos ? std::string() : Trim(text.substr(blank));
    TSettingType type;
    if (kind == "choice" || kind == "option" || kind == "flags") {
        type.Kind = kind == "choice"   ? TSettingKind::Choice
                    : kind == "option" ? TSettingKind::Option
                                       : TSettingKind::Flags;
        type.Items = ParseItems(kind, rest);
        return type;
    }
    if (kind == "int") {
        const std::size_t dots = rest.find("..");
        // The npos test has to come first, since the calls after it cut the text at dots. "-5..10"
        // has its dots at 2 and gives Min -5 and Max 10; equal ends are allowed.
        if (dots == std::string::npos || !ParseNumber(Trim(rest.substr(0, dots)), type.Min) ||
            !ParseNumber(Trim(rest.substr(dots + 2)), type.Max) || type.Min > type.Max)
            throw ESettingTypeError("int needs its range, as in int 1..100");
        type.Kind = TSettingKind::Integer;
        return type;
    }
    if (kind == "bool" || kind == "path" || kind == "secret" || kind == "text") {
        if (!rest.empty()) throw ESettingTypeError(kind + " takes nothing after it");
        type.Kind = kind == "bool"     ? TSettingKind::Bool
                    : kind == "path"   ? TSettingKind::Path
                    : kind == "secret" ? TSettingKind::Secret
                                       : TSettingKind::Text;
        return type;
    }
    // A comment with nothing after "type:" ends up here too, with an empty kind. Kinds are matched
    // in lower case only.
    throw ESettingTypeError("unknown type " + Quoted(kind) +
                            " (the types are bool, choice, option, flags, path, secret, text and int)");
}

std::string TSettingType::Check(const std::string& Value) const
{
    const std::string value = Trim(Value);
    // Blanks at the ends are gone by now, so a tab there is harmless while one inside the value is
    // refused. Refusing line breaks keeps a stored value on the single line that
    // TSettingsFile::Text writes it to.
    if (HasControlCharacter(value)) throw ESettingValueError("a value is one line of text");
    switch (Kind) {
    case TSettingKind::Text:
    case TSettingKind::Secret: return value;
    case TSettingKind::Path:
        if (value.empty()) throw ESettingValueError("a path cannot be empty");
        return value;
    case TSettingKind::Bool:
        if (value != "true" && value != "false") throw ESettingValueError(Quoted(value) + " is neither true nor false");
        return value;
    case TSettingKind::Choice:
    case TSettingKind::Option:
        // The match is exact, case included. An empty value fails as well, because no item is
        // empty.
        if (std::find(Items.begin(), Items.end(), value) == Items.end())
            throw ESettingValueError(Quoted(value) + " is not one of " + Printable(Join(Items, ", ")));
        return value;
    case TSettingKind::Flags: {
        // The empty value is the empty set; without this line Split would yield one empty flag,
        // which is then refused.
        if (value.empty()) return value;
        std::unordered_map<std::string_view, std::size_t> positions;
        for (std::size_t i = 0; i < Items.size(); ++i) positions.emplace(Items[i], i);
        // Marking positions instead of collecting names drops duplicates and restores the schema's
        // order: with items read|write|exec, "exec, read, exec" marks 2 and 0 and is stored as
        // "read,exec".
        std::vector<bool> chosen(Items.size(), false);
        for (const std::string& flag : Split(value, ',')) {
            const auto at = positions.find(flag);
            if (at == positions.end())
                throw ESettingValueError(Quoted(flag) + " is not one of " + Printable(Join(Items, ", ")));
            chosen[at->second] = true;
        }
        std::vector<std::string> flags;
        for (std::size_t i = 0; i < Items.size(); ++i)
            if (chosen[i]) flags.push_back(Items[i]);
        return Join(flags, ",");
    }
    case TSettingKind::Integer: {
        long long number = 0;
        if (!ParseNumber(value, number) || number < Min || number > Max)
            throw ESettingValueError(Quoted(value) + " is not a whole number from " + std::to_string(Min) + " to " +
                                     std::to_string(Max));
        // Writing the number anew gives one spelling per value, so "007" is stored as "7".
        return std::to_string(number);
    }
    }
    // Reached only if Kind holds none of the enumerators, as each case above returns or throws.
    return value;
}

std::string TSettingType::KindName() const
{
    // These words have to stay the ones that Parse accepts.
    switch (Kind) {
    case TSettingKind::Text: return "text";
    case TSettingKind::Bool: return "bool";
    case TSettingKind::Choice: return "choice";
    case TSettingKind::Option: return "option";
    case TSettingKind::Flags: return "flags";
    case TSettingKind::Path: return "path";
    case TSettingKind::Secret: return "secret";
    case TSettingKind::Integer: return "int";
    }
    return "text";
}

}  // namespace inspector
