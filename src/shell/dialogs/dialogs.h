#pragma once

#include <QPoint>
#include <QString>

#include <optional>

class QWidget;

namespace bitloom {

enum class SaveChangesAnswer { Yes, No, Cancel };

// The questions the editor asks. The Qt implementation opens real modal dialogs; tests answer
// by script.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // "Save changes?" with its top-left corner at `topLeft` (screen); a negative coordinate
    // leaves that axis centred on the screen.
    virtual SaveChangesAnswer askSaveChanges(QWidget *parent, QPoint topLeft) = 0;
    // The name to save under, starting from `current`; nothing when cancelled.
    virtual std::optional<QString> askSaveFileName(QWidget *parent, const QString &current) = 0;
    // Whether the existing file at `path` may be replaced.
    virtual bool askReplace(QWidget *parent, const QString &path) = 0;
    virtual void showError(QWidget *parent, const QString &text) = 0;
};

class QtDialogs : public Dialogs {
public:
    SaveChangesAnswer askSaveChanges(QWidget *parent, QPoint topLeft) override;
    std::optional<QString> askSaveFileName(QWidget *parent, const QString &current) override;
    bool askReplace(QWidget *parent, const QString &path) override;
    void showError(QWidget *parent, const QString &text) override;
};

} // namespace bitloom
