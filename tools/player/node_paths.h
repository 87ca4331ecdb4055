#pragma once
// Node paths of scenarios: texts joined by '/' ("Root/Child A": the first node with that text at
// each level), or '#' and indexes ("#0.1": the second child of the first root).

#include <string>

#include <vantrel/platform/vcl/tree/tree_nodes.h>

namespace vantrel::player {

// The node a path names, or nullptr when there is none.
vcl::TTreeNode* FindNode(vcl::TTreeNodes& Items, const std::string& Path);

// The text path of a node, as events print it.
std::string NodePath(const vcl::TTreeNode* Node);

}  // namespace vantrel::player
