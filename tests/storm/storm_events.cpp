/*
 * Turns random draws and the present state of a form into one line of text per event. Next draws
 * the kind of event and hands over to a method that reads what it needs from the view, such as
 * rows, the editor or the split, and returns the finished command. The draws come from the single
 * stream in FRandom, so one draw more or less shifts every later event of a seed. Besides the
 * stream, only FLeftDown is carried from call to call. Positions and paths describe the moment of
 * the call, so a line should run before the next is asked for.
 */
#include "storm/storm_events.h"

#include <vector>

#include <vantrel/component/row_layout.h>
#include <vantrel/editing/vantrel_inplace_edit.h>
#include <vantrel/platform/win/window_manager.h>

namespace vantrel::storm {

using vcl::TTreeNode;

// Climbs from Node to its root and puts each index in front of those found so far: the second
// child of the first root gives "1", then "0.1", and so "#0.1" in quotes. A null Node gives a bare
// "#", so callers check for null first.
std::string IndexPath(const TTreeNode* Node)
{
    std::string path;
    for (const TTreeNode* n = Node; n != nullptr; n = n->Parent())
        path = std::to_string(n->Index()) + (path.empty() ? "" : "." + path);
    return "\"#" + path + "\"";
}

// Only the quote and the backslash get a backslash in front; every other byte passes unchanged,
// control characters and broken UTF-8 included. Going byte by byte is enough, as neither
// character's code occurs inside a multibyte UTF-8 sequence.
std::string QuoteWord(const std::string& Text)
{
    std::string out = "\"";
    for (char c : Text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The order matters: a path such as "#0.1" names a node by its place, so parents are added before
// their children and nodes before the commands that style them. Seed 1 gives 1 % 3 = 1, the small
// 200 by 110 view. The button starts 10 pixels right of the view in each layout, so the two don't
// overlap.
std::vector<std::string> TStormEvents::Stage(std::uint64_t Seed)
{
    static const char* const views[][2] = {{"view 320 220", "button Ok 330 10 60 24"},
                                           {"view 200 110", "button Ok 210 10 60 24"},
                                           {"view 420 300", "button Ok 430 10 60 24"}};
    const auto& view = views[Seed % 3];
    return {
        view[0],
        view[1],
        "set TreeOptions [totShowLines, totShowLogic, totShowButtons, totEditing]",
        "set WidthOutline 150",
        "add - \"Root\" 1",
        "add \"#0\" \"Check A\" 1",
        "add \"#0\" \"Check B\" 2",
        "add \"#0.1\" \"Option X\" 4",
        "add \"#0.1\" \"Option Y\" 5",
        "add - \"Second\" 5",
        "expand \"#0\"",
        "picklist \"#0.0\" \"one,two,three\"",
        "style \"#0.0\" etsPickList",
        "style \"#0.1\" etsEllipsis",
    };
}

std::string TStormEvents::Next(vcl::TCustomForm& Form, TVantrelView& View)
{
    // The limits add up, so each kind's share is the gap to the limit before it: 40% pointer, 15%
    // keys, 7% typed text, 6% waits, 12% node commands, 6% properties, 8% answers, and the last 6%
    // focus changes and the rest.
    const int roll = Below(100);
    if (roll < 40) return Pointer(Form, View);
    if (roll < 55) return Key();
    if (roll < 62) return Typed();
    if (roll < 68) return Wait();
    if (roll < 80) return NodeCommand(View);
    if (roll < 86) return Property(View);
    if (roll < 94) return Answer(View);
    static const char* const focus[] = {"focus view", "focus view", "focus none", "focus Ok"};
    static const char* const other[] = {
        "hover on",          "hover off",         "redraw",    "enable on",    "refresh",         "designing off",
        "clipboard \"one\"", "clipboard \"a,b\"", "clipboard", "designing on", "rowclick commit", "rowclick drop"};
    return Chance(60) ? Pick(focus) : Pick(other);
}

std::string TStormEvents::Mods()
{
    // Each word brings its own leading space, so the result can be appended to a command as it is,
    // and an empty one changes nothing.
    std::string mods;
    if (Chance(12)) mods += " ctrl";
    if (Chance(12)) mods += " shift";
    if (Chance(6)) mods += " alt";
    return mods;
}

TTreeNode* TStormEvents::SomeNode(TVantrelView& View)
{
    // With both a selection and an edited node, the edited one is taken on purpose in 20% of the
    // remaining 75%, so 15% of calls. The final draw covers the whole tree and can hit either
    // again.
    if (Chance(25) && View.Selected() != nullptr) return View.Selected();
    if (Chance(20) && View.EditNode() != nullptr) return View.EditNode();
    const int count = View.Items()->Count();
    if (count == 0) return nullptr;
    return View.Items()->Item(Below(count));
}

TTreeNode* TStormEvents::SomeRow(TVantrelView& View)
{
    std::vector<TTreeNode*> rows;
    // GetNextVisible goes on below the window's lower edge, so the loop stops at the first row
    // that starts at or past the client height. A row cut off by that edge still counts.
    for (TTreeNode* n = View.TopItem(); n != nullptr; n = n->GetNextVisible()) {
        const win::TRect r = n->DisplayRect(false);
        if (r.Top >= View.ClientHeight()) break;
        rows.push_back(n);
    }
    if (rows.empty()) return nullptr;
    return rows[static_cast<std::size_t>(Below(static_cast<int>(rows.size())))];
}

std::string TStormEvents::PointerTarget(vcl::TCustomForm& Form, TVantrelView& View)
{
    // A bare "X Y" is a point in the view; an "@" word in front names another window whose
    // coordinates are meant.
    const auto at = [](int X, int Y) { return std::to_string(X) + " " + std::to_string(Y); };
    TVantrelInplaceEdit* edit = View.InplaceEdit();
    // HandleAllocated is asked before Handle because in the VCL reading Handle creates a missing
    // window.
    const bool editorShown = edit != nullptr && edit->HandleAllocated() && win::IsWindowVisible(edit->Handle());
    const int width = View.ClientWidth();
    const int height = View.ClientHeight();
    // The open list and the shown editor, with its button, first: they are there only now.
    if (edit != nullptr && edit->ListVisible() && edit->List() != nullptr && Chance(40))
        return "@list " + at(Between(0, edit->List()->ClientWidth()), Between(-2, edit->List()->ClientHeight()));
    if (editorShown && Chance(25)) {
        const int w = edit->ClientWidth();
        const int h = edit->ClientHeight();
        // Aims at the strip the button takes at the right end: with a width of 100 and a button of
        // 17, x runs from 83 to 99.
        if (edit->ButtonWidth() > 0 && Chance(60))
            return "@editor " + at(Between(w - edit->ButtonWidth(), w - 1), Between(0, h - 1));
        // Both upper bounds are included, so a point can land one pixel outside, on purpose or not
        // a case the editor meets at its edge.
        return "@editor " + at(Between(0, w), Between(0, h));
    }
    const int roll = Below(100);
    if (roll < 60) {
        // With no row on screen this falls through to any point of the client area.
        if (TTreeNode* node = SomeRow(View)) {
            const TVantrelRowLayout row = VantrelRowLayout(View, node);
            const TVantrelToggleSpan toggle = VantrelToggleSpan(View, node);
            // A rectangle's Bottom lies just outside it, so the last y of the row is Bottom - 1.
            const int y = Between(row.Row.Top, row.Row.Bottom - 1);
            switch (Below(5)) {
            case 0: return at((row.ButtonCell.Left + row.ButtonCell.Right) / 2, y);
            case 1:
                // A row without a toggle still gets a click in its state cell.
                if (toggle.Present) return at(Between(toggle.Left, toggle.Right), y);
                return at(Between(row.StateCell.Left, row.StateCell.Right), y);
            case 2: return at(Between(row.NameRect.Left, row.NameRect.Right), y);
            case 3: return at(Between(row.ValueRect.Left, row.ValueRect.Right), y);
            default: return at(Between(0, width), y);
            }
        }
        return at(Between(0, width), Between(0, height));
    }
    // The header band lies above the client area, at negative y. A band of 20 gives y from -22 to
    // -1, which includes two pixels beyond it.
    if (roll < 68) return at(Between(0, width), Between(-View.HeadersHeight() - 2, -1));
    // Stays within four pixels of the split, where a column drag can start. With a header height
    // of 0 the range runs from 0 to -1; Below then returns 0, and y is 0.
    if (roll < 78) return at(VantrelSplitX(View) + Between(-4, 4), Between(-View.HeadersHeight(), -1));
    // The 60 by 24 size is that of the button in every layout of Stage; change them together.
    if (roll < 88) return "@Ok " + at(Between(0, 60), Between(0, 24));
    if (roll < 94) return "@Form " + at(Form.ClientWidth() + Between(1, 300), Between(-30, Form.ClientHeight() + 50));
    return at(Between(-40, 1000), Between(-60, 700));
}

std::string TStormEvents::Pointer(vcl::TCustomForm& Form, TVantrelView& View)
{
    const std::string target = PointerTarget(Form, View);
    static const char* const buttons[] = {"", "", "", "", "", " right", " middle"};
    // While the left button is held, rolls below 50 become a move and 50 to 79 a release, and the
    // rest stay. That makes 50% moves, 44% releases and 6% further presses, and no click or double
    // click.
    int roll = Below(100);
    // A press is followed by moves and its release more often than by anything else.
    if (FLeftDown) roll = roll < 50 ? 0 : (roll < 80 ? 99 : roll);
    if (roll < 35) return "move " + target;
    if (roll < 60) return "click " + target + Pick(buttons) + Mods();
    if (roll < 72) return "dblclick " + target + Pick(buttons) + Mods();
    if (roll < 86) {
        const std::string button = Pick(buttons);
        // An empty word means the left button, and only that one is tracked. The flag follows the
        // commands made here, not the form, so a right or middle release leaves it set.
        if (button.empty()) FLeftDown = true;
        return "press " + target + button + Mods();
    }
    const std::string button = Pick(buttons);
    if (button.empty()) FLeftDown = false;
    return "release " + target + button;
}

std::string TStormEvents::Key()
{
    static const char* const keys[] = {"Enter", "Esc",  "Tab",  "Up",     "Down",   "Left",      "Right", "Home",
                                       "End",   "PgUp", "PgDn", "Insert", "Delete", "Backspace", "Space", "F2",
                                       "F4",    "a",    "Z",    "5",      ",",      "Enter",     "Down",  "Up",
                                       "c",     "v",    "x",    "z",      "ä",      "日",        "Ж"};
    const std::string key = Pick(keys);
    // Lone halves of a keystroke, 6% each, leave a key down without its release or release one
    // that was never pressed.
    const int roll = Below(100);
    if (roll < 6) return "keydown " + QuoteWord(key) + Mods();
    if (roll < 12) return "keyup " + QuoteWord(key);
    return "key " + QuoteWord(key) + Mods();
}

std::string TStormEvents::Typed()
{
    // ASCII, other scripts (a combining accent and a character beyond U+FFFF among them), and
    // now and then a byte that is not UTF-8, which types U+FFFD.
    static const char* const pieces[] = {"a", "b", "q", "Z", "0", "7", " ",  ",", ".", "-", "\"",     "\\",
                                         "t", "o", "ä", "ß", "λ", "Ж", "日", "ע", "ع", "😀", "e\u0301"};
    static const char* const strayBytes[] = {"\xFF", "\xC3", "\x80"};
    std::string text;
    // Counts pieces, not bytes or characters: one piece may be several bytes, and the accented e
    // is two code points.
    const int length = Between(1, 4);
    for (int i = 0; i < length; ++i) text += Pick(pieces);
    // At most one stray byte is added, so \xC3 and \x80 never meet; together they would be a valid
    // character.
    if (Chance(4)) text += Pick(strayBytes);
    if (Chance(5)) text += '\b';
    return "type " + QuoteWord(text);
}

std::string TStormEvents::Wait()
{
    const int dbl = static_cast<int>(win::GetDoubleClickTime());
    // Steps to both sides of the double-click limit: for 500 ms, the waits 499, 500 and 501.
    const int times[] = {0, 1, 50, dbl - 1, dbl, dbl + 1, 1999, 2000, 2001, 2500};
    return "wait " + std::to_string(Chance(80) ? Pick(times) : Between(0, 3000));
}

std::string TStormEvents::NodeCommand(TVantrelView& View)
{
    static const char* const texts[] = {"Leaf", "Node", "Two words", "Option", "Check", "x"};
    TTreeNode* node = SomeNode(View);
    const int roll = Below(100);
    // An empty tree always gets an add, so it can grow again. From 40 nodes on, rolls below 22
    // fall through to delete, raising its share from 12% to 34% and pulling the size back down.
    if (node == nullptr || (roll < 22 && View.Items()->Count() < 40)) {
        const std::string parent = node == nullptr || Chance(20) ? "-" : IndexPath(node);
        std::string line = "add " + parent + " " + QuoteWord(Pick(texts));
        if (Chance(80)) line += " " + std::to_string(Between(-1, 6));
        return line;
    }
    const std::string path = IndexPath(node);
    if (roll < 34) return "delete " + path;
    if (roll < 48) return "expand " + path;
    if (roll < 56) return "collapse " + path;
    if (roll < 68) return "select " + path;
    if (roll < 84) return "toggle " + path;
    if (roll < 90) return "state " + path + " " + std::to_string(Between(-1, 6));
    if (roll < 95) return "noderefresh " + path;
    return "refresh";
}

std::string TStormEvents::Property(TVantrelView& View)
{
    // Eleven equally likely cases; the default is the eleventh.
    switch (Below(11)) {
    case 0: {
        static const char* const options[] = {"totShowLines", "totShowLogic",  "totShowButtons", "totNopaintNoChilds",
                                              "totDrawGrid",  "totResizeCols", "totEditing",     "totAlwaysShowEditor"};
        // The command carries the whole set, so an option not drawn is left out of it, and the set
        // may be empty.
        std::string set;
        for (const char* option : options) {
            const std::string name = option;
            // At 85% each, these two are both in the set about 72% of the time, against 45% for
            // any other option.
            const int chance = name == "totEditing" || name == "totShowLogic" ? 85 : 45;
            if (Chance(chance)) set += (set.empty() ? "" : ", ") + name;
        }
        return "set TreeOptions [" + set + "]";
    }
    case 1: return "set WidthOutline " + std::to_string(Chance(10) ? 0 : Between(20, View.ClientWidth() + 20));
    case 2: return std::string("set Flat ") + (Chance(50) ? "True" : "False");
    case 3: return std::string("set ShowHeaders ") + (Chance(70) ? "True" : "False");
    case 4: return "set HeadersHeight " + std::to_string(Between(0, 40));
    case 5: return "set Font.Size " + std::to_string(Between(6, 16));
    // Kept mostly on, since a disabled window gets no mouse or keyboard input and the events aimed
    // at it would do little.
    case 6: return std::string("set Enabled ") + (Chance(75) ? "True" : "False");
    case 7: {
        // F2, Ctrl+F2, Space, the letter E, none.
        static const char* const keys[] = {"113", "16497", "32", "69", "0"};
        return std::string("set ClickKey ") + Pick(keys);
    }
    // Presses that arm a drag, and window styles that recreate the window.
    case 8: return std::string("set DragMode ") + (Chance(50) ? "dmAutomatic" : "dmManual");
    case 9: {
        static const char* const modes[] = {"bdLeftToRight", "bdRightToLeft", "bdRightToLeftNoAlign",
                                            "bdRightToLeftReadingOnly"};
        return std::string("set BiDiMode ") + Pick(modes);
    }
    default: return std::string("enable ") + (Chance(75) ? "on" : "off");
    }
}

std::string TStormEvents::Answer(TVantrelView& View)
{
    TTreeNode* node = SomeNode(View);
    // Raising needs no node, so it also serves an empty tree; everything after this needs a path.
    if (node == nullptr || Chance(15)) {
        static const char* const events[] = {"OnValidateNodeData", "OnGetNodeData", "OnStateChanging",
                                             "OnEditButtonClick"};
        return std::string("raise ") + Pick(events) + (Chance(35) ? " on" : " off");
    }
    const std::string path = IndexPath(node);
    static const char* const onOff[] = {"on", "off"};
    // Styles and pick lists hold two of the ten numbers each, so each comes up 20% of the time and
    // every other command 10%.
    switch (Below(10)) {
    case 0:
    case 8: {
        static const char* const styles[] = {"etsSimple",    "etsEllipsis",  "etsPickList", "etsPickList",
                                             "etsCheckList", "etsCheckList", "etsAuto"};
        return "style " + path + " " + Pick(styles);
    }
    case 1:
    case 9: {
        static const char* const lists[] = {"one,two,three", "one,two,three", "", "a",
                                            "\"with space\",b,c,d,e,f,g,h,i,j"};
        // QuoteWord escapes the quotes inside the list text, so the list with a quoted item still
        // reaches the player as one word.
        return "picklist " + path + " " + QuoteWord(Pick(lists));
    }
    case 2: return "readonly " + path + " " + Pick(onOff);
    case 3: return "password " + path + " " + Pick(onOff);
    case 4: return "maxlength " + path + " " + std::to_string(Between(0, 8));
    case 5: {
        static const char* const values[] = {"", "one", "two", "long value text", "a,b"};
        return "value " + path + " " + QuoteWord(Pick(values));
    }
    case 6: return "deny " + path + " " + Pick(onOff);
    default: return "restate " + path + " " + std::to_string(Between(-1, 6));
    }
}

}  // namespace vantrel::storm
