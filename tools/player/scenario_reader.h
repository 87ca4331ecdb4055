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
};

struct TCommandLine {
    int Line = 0;
    std::vector<TWord> Words;
};

// A fault in the scenario itself, at a line of it.
class EScenarioError : public std::runtime_error {
public:
    EScenarioError(int ALine, const std::string& Message) : std::runtime_error(Message), Line(ALine) {}
    int Line;
};

// Reads every command of a scenario; raises EScenarioError with the line for a bad quote.
std::vector<TCommandLine> ReadScenario(const std::string& Text);

}  // namespace vantrel::player
