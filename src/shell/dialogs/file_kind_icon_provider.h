#pragma once

#include "shell/look/theme_icon_names.h"

#include <QFileIconProvider>
#include <QMimeDatabase>

namespace bitloom {

// Icons and type descriptions for the save dialog's file list, taken from a file's name and
// kind (folder, file, link, device, pipe, socket) only. Qt's own provider reads a file's first
// bytes to tell its type, and reading some files never ends (/proc/kmsg), which froze the
// window; this one opens no file.
class FileKindIconProvider : public QFileIconProvider {
public:
    FileKindIconProvider();

    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;

private:
    enum class FileKind { Folder, File, CharDevice, BlockDevice, Pipe, Socket };

    static FileKind kindOf(const QFileInfo &info);
    QMimeType mimeTypeOf(const QFileInfo &info, FileKind kind) const;

    QMimeDatabase m_mimeTypes;
    ThemeIconNames m_themeIcons;
    QIcon m_folderIcon;
    QIcon m_folderLinkIcon;
    QIcon m_fileIcon;
    QIcon m_fileLinkIcon;
};

} // namespace bitloom
