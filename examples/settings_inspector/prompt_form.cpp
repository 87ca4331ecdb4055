/*
 * Asks for a path in a small window without blocking: Ask stores the callback, fills the window
 * and returns, and a button press later reaches Finish, which closes the window and delivers the
 * path. The window is built at the first question and reused, so only its position and texts
 * change between questions.
 */
#include "prompt_form.h"

#include <utility>

#include <vantrel/platform/vcl/controls/application.h>

namespace inspector {

namespace vcl = vantrel::vcl;

namespace {

constexpr int PromptWidth = 320;
constexpr int PromptHeight = 98;

}  // namespace

TFormPathPrompt::TFormPathPrompt(vcl::TForm& Owner) : FOwner(Owner) {}

TFormPathPrompt::~TFormPathPrompt() = default;

void TFormPathPrompt::Ask(const std::string& Title, const std::string& Current, TPathAnswer Answer)
{
    // Overwrites the callback of a question still open, which is then never called.
    FAnswer = std::move(Answer);
    if (FForm == nullptr) {
        FForm = std::make_unique<vcl::TForm>(nullptr);
        FForm->SetName("PathPrompt");
        FForm->SetBorderStyle(vcl::bsSingle);
        // The caption line: a read-only edit without a tab stop.
        FTitle = new vcl::TEdit(FForm.get());
        FTitle->SetName("PromptTitle");
        FTitle->SetParent(FForm.get());
        FTitle->SetBounds(8, 8, PromptWidth - 24, 21);
        FTitle->SetReadOnly(true);
        FTitle->SetTabStop(false);
        FEdit = new vcl::TEdit(FForm.get());
        FEdit->SetName("PromptPath");
        FEdit->SetParent(FForm.get());
        FEdit->SetBounds(8, 34, PromptWidth - 24, 21);
        auto* ok = new vcl::TButton(FForm.get());
        ok->SetName("PromptOk");
        ok->SetParent(FForm.get());
        // OK spans 144 to 219 and Cancel 228 to 303, just inside the right end of the edits at
        // 304.
        ok->SetBounds(PromptWidth - 176, 62, 75, 25);
        ok->SetCaption("OK");
        ok->SetDefault(true);
        ok->OnClick = [this](vcl::TObject*) { Finish(true); };
        auto* cancel = new vcl::TButton(FForm.get());
        cancel->SetName("PromptCancel");
        cancel->SetParent(FForm.get());
        cancel->SetBounds(PromptWidth - 92, 62, 75, 25);
        cancel->SetCaption("Cancel");
        cancel->SetCancel(true);
        cancel->OnClick = [this](vcl::TObject*) { Finish(false); };
    }
    // Centred over the inspector.
    FForm->SetBounds(FOwner.Left() + (FOwner.Width() - PromptWidth) / 2,
                     FOwner.Top() + (FOwner.Height() - PromptHeight) / 2, PromptWidth, PromptHeight);
    FTitle->SetText("Path for " + Title + ":");
    FEdit->SetText(Current);
    // A control can take the focus only once its form shows.
    FForm->Show();
    FForm->SetActiveControl(FEdit);
    // With the current path selected, typing replaces it whole.
    FEdit->SelectAll();
}

void TFormPathPrompt::Finish(bool Accept)
{
    const std::string path = FEdit->Text();
    // Emptying the member first means an answer runs at most once, and the callback may itself
    // call Ask without its new question being wiped.
    TPathAnswer answer = std::exchange(FAnswer, nullptr);
    FForm->Close();
    // The inspector takes the focus back before the answer reaches it.
    FOwner.Show();
    if (Accept && answer) answer(path);
}

}  // namespace inspector
