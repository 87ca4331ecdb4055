#pragma once
// Asking the user for a file path when the ellipsis button of a path setting is pressed. The
// answer may come later (a prompt window waits for the user), so it is handed to a callback.

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace inspector {

using TPathAnswer = std::function<void(const std::string& Path)>;

class TPathPrompt {
public:
    virtual ~TPathPrompt() = default;
    // Asks for the path of the setting named Title, starting from Current; Answer is called
    // once with the path chosen, or never when the user cancels.
    virtual void Ask(const std::string& Title, const std::string& Current, TPathAnswer Answer) = 0;
};

// Answers from a queue filled in advance, for runs without a user.
class TScriptedPathPrompt : public TPathPrompt {
public:
    void Queue(const std::string& Path) { FAnswers.push_back(Path); }
    // The next queued answer; with none queued the question goes unanswered, as if cancelled.
    void Ask(const std::string& Title, const std::string& Current, TPathAnswer Answer) override;

private:
    std::deque<std::string> FAnswers;
};

}  // namespace inspector
