#pragma once
// The parsed shape of form-file text: values with the place they came from, collection
// items, property assignments and object blocks. The reader turns text into these and then
// into components; the writer turns components into these and then into text; a class's
// custom property reads and writes one TFormValue.

#include <cstdint>
#include <string_view>
#include <vector>

#include <vantrel/platform/vcl/text_utils.h>

namespace vantrel::vcl {

using TBytes = std::vector<std::uint8_t>;

// Line and column are 1-based; a value built in memory has position 0:0.
struct TFormPos {
    int Line = 0;
    int Column = 0;
    friend bool operator==(const TFormPos&, const TFormPos&) = default;
};

enum TFormValueKind {
    fvInteger,     // 12, -3, $1F
    fvString,      // 'it''s'#13#10'next'
    fvIdent,       // True, clSilver, alClient, Form1Click
    fvSet,         // [a, b]
    fvBinary,      // { 0A1B... }
    fvList,        // ( 'one' 'two' )
    fvCollection,  // < item ... end >
};

struct TFormIdent {
    String Text;
    TFormPos Pos;
};

class TFormItem;
class TFormValue;

class TFormValue {
public:
    TFormValue();
    TFormValue(const TFormValue&);
    TFormValue(TFormValue&&) noexcept;
    TFormValue& operator=(const TFormValue&);
    TFormValue& operator=(TFormValue&&) noexcept;
    ~TFormValue();

    static TFormValue FromInteger(std::int64_t Value, TFormPos Pos = {});
    static TFormValue FromString(String Value, TFormPos Pos = {});
    static TFormValue FromIdent(String Value, TFormPos Pos = {});
    static TFormValue FromBoolean(bool Value, TFormPos Pos = {});
    static TFormValue FromSet(std::vector<TFormIdent> Items, TFormPos Pos = {});
    static TFormValue FromBytes(TBytes Bytes, TFormPos Pos = {});
    static TFormValue FromList(std::vector<TFormValue> Values, TFormPos Pos = {});
    static TFormValue FromItems(std::vector<TFormItem> Items, TFormPos Pos = {});

    TFormValueKind Kind() const { return FKind; }
    TFormPos Pos() const { return FPos; }

    // Checked access: a value of another kind raises EParserError at its position, naming
    // what was expected.
    std::int64_t AsInteger() const;
    const String& AsString() const;
    const String& AsIdent() const;
    bool AsBoolean() const;
    const std::vector<TFormIdent>& AsSet() const;
    const TBytes& AsBytes() const;
    const std::vector<TFormValue>& AsList() const;
    const std::vector<TFormItem>& AsItems() const;

    // Raises EParserError at this value's position.
    [[noreturn]] void Fail(const String& Reason) const;
    [[noreturn]] void Expected(const String& What) const;

    static const char* KindName(TFormValueKind Kind);

private:
    TFormValueKind FKind = fvInteger;
    TFormPos FPos;
    std::int64_t FInteger = 0;
    String FText;
    std::vector<TFormIdent> FSet;
    TBytes FBytes;
    std::vector<TFormValue> FList;
    std::vector<TFormItem> FItems;
};

// Name may be dotted (Font.Name).
struct TFormProperty {
    String Name;
    TFormPos Pos;
    TFormValue Value;
};

class TFormItem {
public:
    TFormPos Pos;
    std::vector<TFormProperty> Properties;

    TFormItem& Add(String Name, TFormValue Value);
    // The first property of this name, ignoring case; nullptr if absent.
    const TFormValue* Find(std::string_view Name) const;
};

// Whether lists and collections nest in Value more than Limit deep, Value itself counting as
// depth 1 when it is one. The walk goes no deeper than Limit + 1.
bool NestsDeeperThan(const TFormValue& Value, int Limit);

struct TFormObject {
    String Name;  // may be empty: "object TClassName"
    String ClassName;
    TFormPos Pos;  // of the word "object"
    TFormPos NamePos;
    TFormPos ClassPos;
    std::vector<TFormProperty> Properties;
    std::vector<TFormObject> Children;
};

}  // namespace vantrel::vcl
