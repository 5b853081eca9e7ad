#pragma once

#include <QFileDialog>

class QAbstractFileIconProvider;

namespace bitloom {

// The window's save dialog. It is Qt's own widget dialog on every desktop, never the
// platform's, so that what it reads to list and describe files is decided here: `icons` (which
// must outlive the dialog) tells types from names and kinds only.
class SaveFileDialog : public QFileDialog {
public:
    // Opens in the folder of `current`, with its name in the entry.
    SaveFileDialog(QWidget *parent, const QString &current, QAbstractFileIconProvider &icons);

    // The name chosen, once accepted: the full path as typed or picked.
    QString chosenName() const { return m_chosen; }

    void accept() override;

private:
    QString m_chosen;
};

} // namespace bitloom
