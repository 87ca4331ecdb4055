#pragma once
// The random half of a storm: each call makes one scenario command from a seeded stream and from
// what the form shows at that moment (the rows on screen, the editor, its button and its open
// list, the header band and the split), so the command aims at something that is there. The
// commands are the scenario player's words: a storm's events are a scenario as they stand.

#include <cstdint>
#include <random>
#include <string>

#include <vantrel/component/vantrel_view.h>
#include <vantrel/platform/vcl/controls/forms.h>

namespace vantrel::storm {

class TStormEvents {
public:
    explicit TStormEvents(std::uint64_t Seed) : FRandom(Seed) {}

    // The commands that set the stage: the form, its button and a few nodes. The view's size
    // follows the seed, so some storms scroll a lot and some hardly at all.
    static std::vector<std::string> Stage(std::uint64_t Seed);
    // The next event for the form and view as they are now.
    std::string Next(vcl::TCustomForm& Form, TVantrelView& View);

private:
    int Below(int N) { return N <= 1 ? 0 : static_cast<int>(FRandom() % static_cast<std::uint64_t>(N)); }
    int Between(int Low, int High) { return Low + Below(High - Low + 1); }
    bool Chance(int Percent) { return Below(100) < Percent; }
    template <typename T, std::size_t N>
    const T& Pick(const T (&Items)[N])
    {
        return Items[static_cast<std::size_t>(Below(static_cast<int>(N)))];
    }

    std::string Pointer(vcl::TCustomForm& Form, TVantrelView& View);
    std::string PointerTarget(vcl::TCustomForm& Form, TVantrelView& View);
    std::string Key();
    std::string Typed();
    std::string Wait();
    std::string NodeCommand(TVantrelView& View);
    std::string Property(TVantrelView& View);
    std::string Answer(TVantrelView& View);
    // A node of the tree, the selected one and the editor's one more often than the rest;
    // nullptr for an empty tree.
    vcl::TTreeNode* SomeNode(TVantrelView& View);
    // A node whose row is on screen, nullptr when none is.
    vcl::TTreeNode* SomeRow(TVantrelView& View);
    std::string Mods();

    std::mt19937_64 FRandom;
    bool FLeftDown = false;  // a press without its release yet: moves and the release are likelier
};

// The quoted "#i.j" path of a node.
std::string IndexPath(const vcl::TTreeNode* Node);
// A text in the scenario's double quotes.
std::string QuoteWord(const std::string& Text);

}  // namespace vantrel::storm
