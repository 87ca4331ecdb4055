#pragma once
// The rules the view and the platform promise after every event of a storm, checked from the
// outside: the editor's binding and placement, the form's focused control, the column drag's
// sizing line, the windows named by focus, capture and activation, the states a toggle left,
// and no text typed into the editor disappearing without a commit or the user's cancel.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "storm/toggle_oracle.h"
#include <vantrel/component/vantrel_view.h>
#include <vantrel/platform/vcl/controls/forms.h>

namespace vantrel::storm {

struct TViolation {
    std::string Invariant;  // a short fixed name, the same for every instance of the fault
    std::string Detail;
};

// How often the checks saw the parts of the view that need more than a click to reach.
struct TStormCoverage {
    int TogglesCompared = 0;
    int EditorShown = 0;  // events after which the editor was on screen
    int ListOpen = 0;     // ... its drop-down list was open
    int Sizing = 0;       // ... a column drag was in progress
};

class TStormChecks {
public:
    // Watches View's toggles and commits from now on: its OnStateChanging, OnStateChange and
    // OnValidateNodeData keep running the handlers they hold, and the checks compare each
    // finished toggle with the model and note each commit.
    void Watch(TVantrelView& View);
    // The command about to run, a line of the player's: what the next Check judges it by.
    void Saw(const std::string& Line) { FLine = Line; }
    // Everything that must hold between events; the first rule broken, if any.
    std::optional<TViolation> Check(vcl::TCustomForm* Form, TVantrelView* View);
    const TStormCoverage& Coverage() const { return FCoverage; }

private:
    std::optional<TViolation> CheckEditor(vcl::TCustomForm* Form, TVantrelView& View);
    std::optional<TViolation> CheckTypedText(TVantrelView& View);
    // OnValidateNodeData fired for Node since the last check.
    bool Committed(const vcl::TTreeNode* Node) const;

    // The editor's binding and text as the last check saw them, and whether that text was
    // changed (by input, with the drop-down list closed) since the last commit or cancel.
    struct TTypedText {
        const vcl::TTreeNode* Node = nullptr;
        std::string Text;
        bool Pending = false;
        bool ListOpen = false;
    };
    TTypedText FTyped;
    // The commits since the last check: node and text. Shared with the handler that notes them,
    // which the view may call after the checks are gone (a commit while the view is freed).
    using TCommits = std::vector<std::pair<const vcl::TTreeNode*, std::string>>;
    std::shared_ptr<TCommits> FCommits = std::make_shared<TCommits>();
    std::string FLine;

    TToggleOracle FOracle;
    TStormCoverage FCoverage;
    std::string FToggleFault;  // a finished toggle that broke the rules, until Check reports it
};

}  // namespace vantrel::storm
