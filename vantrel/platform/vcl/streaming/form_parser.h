#pragma once
// Form-file syntax: text to a tree of object blocks and values, checked for shape only
// (which classes and properties exist is the reader's business).
//
//   object Form1: TForm1          (or "object TForm1" for a component without a name)
//     Left = 10                   integer: decimal or $hex, may be negative
//     Caption = 'it''s'#13#10'x'   string pieces, concatenated; "+" joins across lines
//     Visible = True              identifier
//     Options = [soA, soB]        set
//     Glyph.Data = { 424D 3600 }  binary
//     Lines.Strings = ( 'a' 'b' ) list
//     Items = < item Text = 'x' end >   collection
//     object Child: TChild ... end
//   end
//
// Properties come before nested objects. Object blocks nest at most kMaxComponentDepth
// deep and lists or collections kMaxValueDepth deep.

#include <string_view>

#include <vantrel/platform/vcl/streaming/form_limits.h>
#include <vantrel/platform/vcl/streaming/form_value.h>

namespace vantrel::vcl {

// One object block and nothing after it, within Limits (form_limits.h).
TFormObject ParseFormText(std::string_view Text, const TFormLimits& Limits = {});
// One value and nothing after it, as Get/SetPropertyText use.
TFormValue ParseValueText(std::string_view Text);

}  // namespace vantrel::vcl
