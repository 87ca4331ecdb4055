// TVantrelView: hosting the in-place editor.
//
// Not built yet: the tree view does not create, bind, place or commit an editor so far. These
// two entry points exist because the editor calls them when it loses the focus; until the
// hosting is built they leave everything as it is.

#include <vantrel/component/vantrel_view.h>

namespace vantrel {

void TVantrelView::UpdateEdit() {}

void TVantrelView::HideEditor() {}

// TEMPORARY until editor hosting is merged.
void TVantrelView::ShowEditor() {}
void TVantrelView::HideEdit() {}
void TVantrelView::ShowEditorChar(char Ch) { (void)Ch; }

}  // namespace vantrel
