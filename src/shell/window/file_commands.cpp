// New, Save, Save As, Exit and closing: the document's life cycle and the "Save changes?"
// prompt wherever unsaved work would be lost.
#include "shell/window/main_form.h"

#include "document/abort.h"
#include "document/image_size.h"
#include "document/wbmp.h"
#include "editing/tools.h"

#include <QFile>
#include <QFileInfo>

namespace bitloom {

namespace {

std::string toLocalPath(const QString &name) { return QFile::encodeName(name).toStdString(); }

QString targetPathFor(const QString &name) { return QFile::decodeName(TargetPath(toLocalPath(name)).c_str()); }

} // namespace

void TMainForm::setTitle(const QString &title)
{
    // Doubling keeps a "[*]" in a path from becoming Qt's modified marker.
    QString escaped = title;
    escaped.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(escaped);
}

QPoint TMainForm::DialogPosition() const
{
    const QRect frame = frameGeometry();
    return m_client->mapToGlobal(QPoint(frame.width() / 2 - 130, frame.height() / 2 - 130));
}

SaveChangesAnswer TMainForm::PromptToSave() { return m_dialogs->askSaveChanges(this, DialogPosition()); }

void TMainForm::WriteCurrent(const QString &fileName)
{
    const QString target = targetPathFor(fileName);
    WriteWbmpFile(m_document, toLocalPath(target), *m_fileSystem);
    m_document.Modified = 0;
    setModifiedMark("");
    setTitle(QStringLiteral(" Bitloom - (") + target + QLatin1Char(')'));
    m_document.HasFileName = 1;
}

void TMainForm::ResetDocument()
{
    m_document.Modified = 0;
    setModifiedMark("");
    setCoordinatesText(StartCoordinateText);
    m_document.HasFileName = 0;
    for (Surface *surface : {&m_document.Boxi, &m_document.PikkuBoxi, &m_document.UndoBoxi1, &m_document.UndoBoxi2}) {
        surface->setBrushColour(clWhite);
        surface->fillRect(Surface::Bounds);
    }
    m_fileName.clear();
    setTitle(QStringLiteral(" Bitloom"));
    m_document.UndoParity = 0;
    setUndoEnabled(false);
    m_document.CloseConfirmed = 0;
    ApplyImageSize(m_document, *this);
}

void TMainForm::SaveClick()
{
    if (m_fileName.isEmpty()) {
        SaveAsClick();
        return;
    }
    EncodeWbmpData(m_document);
    WriteCurrent(m_fileName);
}

void TMainForm::SaveAsClick()
{
    EncodeWbmpData(m_document);
    QString offered = m_fileName;
    for (;;) {
        const std::optional<QString> chosen = m_dialogs->askSaveFileName(this, offered);
        if (!chosen)
            return;
        // The dialog can only check the name as typed; ask for the file really written. A
        // folder cannot be replaced: the writer refuses it with its own message, so nothing is
        // asked. No to the question goes back to the dialog for another name.
        const QString target = targetPathFor(*chosen);
        const QFileInfo existing(target);
        if (existing.exists() && !existing.isDir() && !m_dialogs->askReplace(this, target)) {
            offered = *chosen;
            continue;
        }
        m_fileName = *chosen;
        WriteCurrent(m_fileName);
        return;
    }
}

// Asks "Save changes?" and acts on the answer: Cancel ends the command silently, Yes saves to
// the file in use or, for an image never saved, through Save As. Returns whether the work is
// safe to drop now: saved, or given up with No. A cancelled Save As leaves it unsaved.
bool TMainForm::SaveChangesFirst()
{
    const bool hadFileName = m_document.HasFileName == 1;
    switch (PromptToSave()) {
    case SaveChangesAnswer::Cancel:
        Abort();
    case SaveChangesAnswer::No:
        return true;
    case SaveChangesAnswer::Yes:
        break;
    }
    if (hadFileName)
        SaveClick();
    else
        SaveAsClick();
    return m_document.Modified == 0;
}

void TMainForm::NewClick()
{
    if (m_document.Modified == 1 && !SaveChangesFirst())
        return;
    ResetDocument();
}

void TMainForm::ExitClick()
{
    if (m_document.Modified == 1) {
        if (!SaveChangesFirst())
            return;
        m_document.CloseConfirmed = 1;
    }
    close();
}

bool TMainForm::FormClose()
{
    if (m_document.CloseConfirmed == 1 || m_document.Modified == 0)
        return true;
    if (!SaveChangesFirst())
        Abort();
    return true;
}

} // namespace bitloom
