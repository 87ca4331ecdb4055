#pragma once
// The path prompt of the interactive inspector: a small window over the inspector with an edit
// line, OK (Enter) and Cancel (Esc).

#include <memory>
#include <string>

#include <vantrel/platform/vcl/controls/button.h>
#include <vantrel/platform/vcl/controls/edit.h>
#include <vantrel/platform/vcl/controls/forms.h>

#include "path_prompt.h"

namespace inspector {

class TFormPathPrompt : public TPathPrompt {
public:
    // Owner is the window the prompt comes up over and hands the focus back to.
    explicit TFormPathPrompt(vantrel::vcl::TForm& Owner);
    ~TFormPathPrompt() override;

    // Shows the prompt and returns; Answer runs when OK is pressed. A second question while
    // one is open replaces it.
    void Ask(const std::string& Title, const std::string& Current, TPathAnswer Answer) override;

private:
    void Finish(bool Accept);

    vantrel::vcl::TForm& FOwner;
    std::unique_ptr<vantrel::vcl::TForm> FForm;
    // Owned by FForm.
    vantrel::vcl::TEdit* FEdit = nullptr;
    vantrel::vcl::TEdit* FTitle = nullptr;
    TPathAnswer FAnswer;
};

}  // namespace inspector
