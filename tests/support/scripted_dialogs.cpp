/*
 * A question first records what it was asked with, then takes the front answer of its own queue.
 * With the queue empty it notes the question in `unexpected` and declines.
 */
#include "support/scripted_dialogs.h"

namespace bitloom::test {

SaveChangesAnswer ScriptedDialogs::askSaveChanges(QWidget *, QPoint topLeft)
{
    promptPositions.push_back(topLeft);
    // Runs before the queue is looked at, so the hook can still add the answer to this prompt.
    if (whilePromptShown)
        whilePromptShown();
    if (promptAnswers.empty()) {
        unexpected << QStringLiteral("save prompt");
        return SaveChangesAnswer::Cancel;
    }
    const SaveChangesAnswer answer = promptAnswers.front();
    promptAnswers.pop_front();
    return answer;
}

std::optional<QString> ScriptedDialogs::askSaveFileName(QWidget *, const QString &current)
{
    fileDialogStartNames << current;
    if (fileNames.empty()) {
        unexpected << QStringLiteral("save dialog");
        return std::nullopt;
    }
    // A scripted entry may itself be empty: the dialog is then cancelled on purpose and
    // `unexpected` stays as it is.
    const std::optional<QString> name = fileNames.front();
    fileNames.pop_front();
    return name;
}

bool ScriptedDialogs::askReplace(QWidget *, const QString &path)
{
    replaceQuestions << path;
    if (replaceAnswers.empty()) {
        unexpected << QStringLiteral("replace question");
        return false;
    }
    const bool answer = replaceAnswers.front();
    replaceAnswers.pop_front();
    return answer;
}

void ScriptedDialogs::showError(QWidget *, const QString &text) { errors << text; }

} // namespace bitloom::test
