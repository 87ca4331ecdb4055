// Form files: a read either builds the whole tree of components or raises EParserError with a
// place in the text and leaves the owner as it was. A tree that reads is painted and written
// back, which must not fail, and the written text must read again and write the same. A text whose root is a form is read
// into an existing form as well, which a failure must leave without components or loading marks.

#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "fuzz/entries/fuzz_entries.h"
#include "fuzz/entries/leftovers.h"
#include <vantrel/component/vantrel_view.h>
#include <vantrel/platform/vcl/controls/application.h>
#include <vantrel/platform/vcl/controls/forms.h>
#include <vantrel/platform/vcl/exceptions.h>
#include <vantrel/platform/vcl/streaming/form_parser.h>
#include <vantrel/platform/vcl/streaming/form_reader.h>
#include <vantrel/platform/vcl/streaming/form_writer.h>

namespace vantrel::fuzz {

namespace {

// Reads Text into a new component owned by Owner; the error's place is checked, and a failed
// read must leave Owner without components.
vcl::TComponent* ReadChecked(std::string_view Text, vcl::TComponent& Owner, const char* What)
{
    try {
        return vcl::ReadComponentFromText(Text, &Owner);
    } catch (const vcl::EParserError& e) {
        if (e.Line() < 1 || e.Column() < 1)
            throw EFuzzFault(std::string(What) + ": an error without a place: " + e.Message());
        if (Owner.ComponentCount() != 0)
            throw EFuzzFault(std::string(What) + ": a failed read left components behind: " + e.Message());
        return nullptr;
    }
}

// Reads Text into a form that exists already, when the text's root is a TForm.
void ReadIntoExistingForm(std::string_view Text)
{
    try {
        if (vcl::ParseFormText(Text).ClassName != "TForm") return;
    } catch (const vcl::EParserError&) {
        return;
    }
    vcl::TForm form(nullptr);
    try {
        vcl::ReadRootComponent(Text, &form);
    } catch (const vcl::EParserError& e) {
        if (e.Line() < 1 || e.Column() < 1)
            throw EFuzzFault("an existing form: an error without a place: " + e.Message());
        if (form.ComponentCount() != 0)
            throw EFuzzFault("an existing form: a failed read left components behind: " + e.Message());
        const vcl::TComponentState state = form.ComponentState();
        if (state.Contains(vcl::csLoading) || state.Contains(vcl::csReading))
            throw EFuzzFault("an existing form: a failed read left it loading: " + e.Message());
        return;
    }
    vcl::Application()->ProcessMessages();
}

// Writes a tree the reader accepted: whatever reads must write.
std::string WriteChecked(vcl::TComponent* Root, const char* What)
{
    try {
        return vcl::WriteComponentToText(Root);
    } catch (const std::exception& e) {
        throw EFuzzFault(std::string(What) + " does not write: " + e.what());
    }
}

}  // namespace

void FuzzFormText(TFuzzInput Data)
{
    static std::once_flag registered;
    std::call_once(registered, [] { Register(); });
    const std::string_view text(reinterpret_cast<const char*>(Data.data()), Data.size());
    const TLeftovers before;
    {
        vcl::TComponent owner(nullptr);
        ReadIntoExistingForm(text);
        before.Check("a read into an existing form");
        vcl::TComponent* root = ReadChecked(text, owner, "the input");
        if (root == nullptr) {
            before.Check("a failed read");
            return;
        }
        // Whatever was read must paint without harm.
        vcl::Application()->ProcessMessages();
        const std::string written = WriteChecked(root, "an accepted form");
        vcl::TComponent againOwner(nullptr);
        vcl::TComponent* again = ReadChecked(written, againOwner, "the written form");
        if (again == nullptr) throw EFuzzFault("a written form does not read back:\n" + written);
        const std::string rewritten = WriteChecked(again, "a written form, read back,");
        if (rewritten != written)
            throw EFuzzFault("a written form reads back differently:\n" + written + "\nbecame\n" + rewritten);
    }
    vcl::Application()->ProcessMessages();
    before.Check("a read form, once freed,");
}

}  // namespace vantrel::fuzz
