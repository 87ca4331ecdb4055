#pragma once
// Splits a scenario into commands: one command per line, words separated by blanks, texts in
// double quotes with \" and \\ escapes, '#' outside quotes starting a comment.

#include <stdexcept>
#include <string>
#include <vector>

namespace vantrel::player {

struct TWord {
    std::string Text;
    bool Quoted = false;
    int Column = 1;       // where the word starts in its line, from 1
    std::size_t End = 0;  // the offset in the line just past the word (its closing quote included)
};

struct TCommandLine {
    int Line = 0;
    std::string Text;  // the line as written
    std::vector<TWord> Words;
};

// A fault in the scenario itself, at a line of it. The message is kept whole: what() stops at a
// NUL byte that a quoted piece of the scenario may hold.
class EScenarioError : public std::runtime_error {
public:
    EScenarioError(int ALine, const std::string& AMessage)
        : std::runtime_error(AMessage), Line(ALine), Message(AMessage)
    {}
    int Line;
    std::string Message;
};

// "FILE:LINE: error: MESSAGE", control characters and bytes that are not UTF-8 escaped.
std::string ErrorLine(const std::string& File, const EScenarioError& E);

// Reads every command of a scenario; raises EScenarioError with the line for a bad quote.
std::vector<TCommandLine> ReadScenario(const std::string& Text);

}  // namespace vantrel::player
