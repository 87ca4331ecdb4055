/*
 * Turns scenario text into commands in one pass: ReadScenario takes the text line by line and
 * SplitLine cuts each line into words. Lines that yield no words are dropped but still counted, so
 * a command keeps its line number in the scenario. An unterminated text ends the whole read by
 * exception, with no partial result; ErrorLine formats such an error for output.
 */
#include "tools/player/scenario_reader.h"

#include <cctype>
#include <sstream>

#include "tools/player/player_text.h"

namespace vantrel::player {

namespace {

TCommandLine SplitLine(const std::string& Line, int Number)
{
    TCommandLine command;
    command.Line = Number;
    command.Text = Line;
    std::size_t i = 0;
    while (i < Line.size()) {
        const char c = Line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // A '#' that starts a word starts a comment, unless it is a node index such as #0.1.
        if (c == '#' && (i + 1 >= Line.size() || !std::isdigit(static_cast<unsigned char>(Line[i + 1])))) break;
        TWord word;
        word.Column = static_cast<int>(i) + 1;
        if (c == '"') {
            word.Quoted = true;
            ++i;
            bool closed = false;
            while (i < Line.size()) {
                const char q = Line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q == '\\' && i < Line.size() && (Line[i] == '"' || Line[i] == '\\')) {
                    word.Text += Line[i++];
                    continue;
                }
                word.Text += q;
            }
            if (!closed) throw EScenarioError(Number, "unterminated text");
        } else {
            while (i < Line.size() && Line[i] != ' ' && Line[i] != '\t' && Line[i] != '\r') word.Text += Line[i++];
        }
        // i is now just past the word. No blank is required after a closing quote, so "a"b gives
        // two words, a and b.
        word.End = i;
        command.Words.push_back(std::move(word));
    }
    return command;
}

}  // namespace

std::vector<TCommandLine> ReadScenario(const std::string& Text)
{
    std::vector<TCommandLine> commands;
    std::istringstream in(Text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        TCommandLine command = SplitLine(line, number);
        if (!command.Words.empty()) commands.push_back(std::move(command));
    }
    return commands;
}

std::string ErrorLine(const std::string& File, const EScenarioError& E)
{
    return File + ":" + std::to_string(E.Line) + ": error: " + EscapeText(E.Message);
}

}  // namespace vantrel::player
