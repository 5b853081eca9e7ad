#include "shell/dialogs/save_file_dialog.h"

#include <QFileInfo>
#include <QLineEdit>

namespace bitloom {

SaveFileDialog::SaveFileDialog(QWidget *parent, const QString &current, QAbstractFileIconProvider &icons)
    : QFileDialog(parent, QString(), current, QStringLiteral("Wireless Bitmap (*.wbmp)"))
{
    setObjectName(QStringLiteral("SaveDialog"));
    // The replace question comes afterwards, for the name that will really be written.
    setOptions(DontUseNativeDialog | DontConfirmOverwrite);
    // The listing the constructor started is described only once it reaches the window's
    // thread, after this returns, so no file is ever described by Qt's own provider.
    setIconProvider(&icons);
    setAcceptMode(AcceptSave);
    setFileMode(AnyFile);
    // The window's own caption, as in its message boxes: a desktop's platform theme would put
    // its own (GTK's "_Cancel").
    setLabelText(Reject, QStringLiteral("Cancel"));
    connect(this, &QFileDialog::fileSelected, this, [this](const QString &name) { m_chosen = name; });
}

void SaveFileDialog::accept()
{
    // Qt takes a text with double quotes for a list of quoted names; here it is one name.
    const auto *entry = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    const QString typed = entry ? entry->text() : QString();
    if (!typed.contains(QLatin1Char('"'))) {
        QFileDialog::accept();
        return;
    }
    const QString path = directory().absoluteFilePath(typed);
    if (QFileInfo(path).isDir()) {
        setDirectory(path);
        return;
    }
    m_chosen = path;
    QDialog::accept();
}

} // namespace bitloom
