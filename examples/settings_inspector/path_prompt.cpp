/*
 * Answers a path question at once, inside Ask itself, from the front of the queue, oldest first.
 */
#include "path_prompt.h"

namespace inspector {

void TScriptedPathPrompt::Ask(const std::string& Title, const std::string& Current, TPathAnswer Answer)
{
    (void)Title;
    (void)Current;
    if (FAnswers.empty()) return;
    const std::string path = FAnswers.front();
    FAnswers.pop_front();
    Answer(path);
}

}  // namespace inspector
