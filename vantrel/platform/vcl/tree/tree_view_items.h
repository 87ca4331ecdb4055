#pragma once
// The Items property of a tree view in a form file: one collection item per node, its children
// nested in the item's own Items collection.
//
//   Items = <
//     item
//       Text = 'Root'
//       StateIndex = 1
//       Expanded = True
//       Items = <
//         item
//           Text = 'Child'
//         end>
//     end>
//
// Text is always written; ImageIndex, SelectedIndex and StateIndex when they differ from their
// defaults (0, 0, -1); Expanded and Items only when there is something to say.

#include <vantrel/platform/vcl/streaming/form_value.h>
#include <vantrel/platform/vcl/tree/tree_nodes.h>

namespace vantrel::vcl {

// False for an empty tree (nothing to store). EWriteError for a tree nested deeper than a
// form file can hold.
bool WriteTreeNodes(const TTreeNodes& Nodes, TFormValue& Out);
// Replaces the nodes. A value that is not a collection, an unknown item property or a value of
// the wrong kind raises EParserError at its place in the file.
void ReadTreeNodes(TTreeNodes& Nodes, const TFormValue& In);

}  // namespace vantrel::vcl
