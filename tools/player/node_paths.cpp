/*
 * Turns scenario paths into tree nodes and nodes back into text paths. Both path forms are walked
 * level by level from the roots, with the node found at one level becoming the parent searched at
 * the next. A level without a match ends the search with nullptr, and reporting that is left to
 * the caller.
 */
#include "tools/player/node_paths.h"

#include <charconv>
#include <vector>

namespace vantrel::player {

using vcl::TTreeNode;

namespace {

// A null parent stands for the level above the roots, so the first step of a path needs no special
// case.
TTreeNode* FirstChildOf(vcl::TTreeNodes& Items, TTreeNode* Parent)
{
    return Parent ? Parent->getFirstChild() : Items.GetFirstNode();
}

// For "0.1" the first pass takes root 0 and the second steps once from its first child, giving its
// second child.
TTreeNode* FindByIndexes(vcl::TTreeNodes& Items, const std::string& Indexes)
{
    TTreeNode* parent = nullptr;
    std::size_t start = 0;
    // The <= lets a trailing dot count: "0." makes a second pass with an empty part, which fails
    // to parse, instead of naming root 0.
    while (start <= Indexes.size()) {
        const std::size_t dot = Indexes.find('.', start);
        const std::string part = Indexes.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        int index = -1;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), index);
        // The end check refuses "1x", and the sign check refuses "-1", which from_chars accepts.
        if (error != std::errc() || end != part.data() + part.size() || index < 0) return nullptr;
        TTreeNode* node = FirstChildOf(Items, parent);
        for (int i = 0; node != nullptr && i < index; ++i) node = node->getNextSibling();
        if (node == nullptr) return nullptr;
        parent = node;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parent;
}

}  // namespace

// A lone "#" is looked up as a text. The first match at a level is final: a later sibling with the
// same text is not tried when the rest of the path fails.
TTreeNode* FindNode(vcl::TTreeNodes& Items, const std::string& Path)
{
    if (Path.size() > 1 && Path[0] == '#') return FindByIndexes(Items, Path.substr(1));
    TTreeNode* parent = nullptr;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = Path.find('/', start);
        const std::string text = Path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        TTreeNode* node = FirstChildOf(Items, parent);
        while (node != nullptr && node->TextView() != text) node = node->getNextSibling();
        if (node == nullptr) return nullptr;
        parent = node;
        if (slash == std::string::npos) return parent;
        start = slash + 1;
    }
}

std::string NodePath(const TTreeNode* Node)
{
    if (Node == nullptr) return "";
    std::vector<const TTreeNode*> chain;
    // Collected from the node up to its root, hence the reversed walk below.
    for (const TTreeNode* n = Node; n != nullptr; n = n->Parent()) chain.push_back(n);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->TextView();
    }
    return path;
}

}  // namespace vantrel::player
