#pragma once

#include "shell/dialogs/dialogs.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

namespace bitloom::test {

// Answers the editor's questions from scripts and records what was asked. A question with no
// scripted answer is recorded as unexpected and answered Cancel, so a test never hangs.
class ScriptedDialogs : public Dialogs {
public:
    std::deque<SaveChangesAnswer> promptAnswers;
    std::deque<std::optional<QString>> fileNames;
    std::deque<bool> replaceAnswers;
    // Runs while the save prompt is "on the screen", before it is answered.
    std::function<void()> whilePromptShown;

    std::vector<QPoint> promptPositions;
    QStringList fileDialogStartNames;
    QStringList replaceQuestions;
    QStringList errors;
    QStringList unexpected;

    SaveChangesAnswer askSaveChanges(QWidget *parent, QPoint topLeft) override;
    std::optional<QString> askSaveFileName(QWidget *parent, const QString &current) override;
    bool askReplace(QWidget *parent, const QString &path) override;
    void showError(QWidget *parent, const QString &text) override;

    int questionsAsked() const
    {
        return int(promptPositions.size()) + fileDialogStartNames.size() + replaceQuestions.size();
    }
};

} // namespace bitloom::test
