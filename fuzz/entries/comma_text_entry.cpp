// Comma text: any text reads into a list without complaint; the list written as comma text
// reads back to the same items, and writing those gives the same text again.

#include <string>

#include "fuzz/entries/fuzz_entries.h"
#include <vantrel/platform/vcl/strings.h>

namespace vantrel::fuzz {

namespace {

std::string Items(const vcl::TStrings& List)
{
    std::string items;
    for (int i = 0; i < List.Count(); ++i) items += "[" + List[i] + "]";
    return items;
}

}  // namespace

void FuzzCommaText(TFuzzInput Data)
{
    const std::string text(reinterpret_cast<const char*>(Data.data()), Data.size());
    vcl::TStringList list;
    list.SetCommaText(text);
    const std::string written = list.CommaText();
    vcl::TStringList again;
    again.SetCommaText(written);
    if (!again.Equals(&list))
        throw EFuzzFault("the items " + Items(list) + " written as " + written + " read back as " + Items(again));
    if (again.CommaText() != written) throw EFuzzFault("comma text " + written + " is written as " + again.CommaText());
}

}  // namespace vantrel::fuzz
