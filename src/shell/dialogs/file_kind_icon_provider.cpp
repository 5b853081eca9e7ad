/*
 * Turns a file's entry in the file system into a MIME type, and that into the icon and the
 * description a file list shows. Both icon and type run kindOf and then mimeTypeOf; icon goes on
 * to look for a theme icon and falls back to one of the four style icons, which stay as they were
 * when the provider was made.
 */
#include "shell/dialogs/file_kind_icon_provider.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QStyle>

#include <sys/stat.h>

namespace bitloom {

// The style's icons are fetched here, on the window's thread, and only copied afterwards.
FileKindIconProvider::FileKindIconProvider()
    : m_folderIcon(QApplication::style()->standardIcon(QStyle::SP_DirIcon)),
      m_folderLinkIcon(QApplication::style()->standardIcon(QStyle::SP_DirLinkIcon)),
      m_fileIcon(QApplication::style()->standardIcon(QStyle::SP_FileIcon)),
      m_fileLinkIcon(QApplication::style()->standardIcon(QStyle::SP_FileLinkIcon))
{}

QIcon FileKindIconProvider::icon(const QFileInfo &info) const
{
    const FileKind kind = kindOf(info);
    // kindOf follows links, so a link to a folder is a Folder there, and only this flag picks the
    // link's icon.
    const bool link = info.isSymLink();
    const QIcon kindIcon =
        kind == FileKind::Folder ? (link ? m_folderLinkIcon : m_folderIcon) : (link ? m_fileLinkIcon : m_fileIcon);
    const QMimeType mimeType = mimeTypeOf(info, kind);
    // The inner call gives the fallback for the outer one, so a .png file tries image-png, then
    // image-x-generic, then the style's plain file icon.
    return m_themeIcons.icon(mimeType.iconName(), m_themeIcons.icon(mimeType.genericIconName(), kindIcon));
}

QString FileKindIconProvider::type(const QFileInfo &info) const
{
    const QMimeType mimeType = mimeTypeOf(info, kindOf(info));
    // A type without a description is shown by its name.
    return mimeType.comment().isEmpty() ? mimeType.name() : mimeType.comment();
}

// From the file system's entry alone (stat follows links); the file itself is never opened.
FileKindIconProvider::FileKind FileKindIconProvider::kindOf(const QFileInfo &info)
{
    struct stat entry {};
    if (::stat(QFile::encodeName(info.absoluteFilePath()).constData(), &entry) != 0)
        return FileKind::File; // a broken link, or gone: known by its name only
    if (S_ISDIR(entry.st_mode))
        return FileKind::Folder;
    if (S_ISCHR(entry.st_mode))
        return FileKind::CharDevice;
    if (S_ISBLK(entry.st_mode))
        return FileKind::BlockDevice;
    if (S_ISFIFO(entry.st_mode))
        return FileKind::Pipe;
    if (S_ISSOCK(entry.st_mode))
        return FileKind::Socket;
    return FileKind::File;
}

QMimeType FileKindIconProvider::mimeTypeOf(const QFileInfo &info, FileKind kind) const
{
    // The kind goes before the name: a folder called photos.png is inode/directory, not an image.
    switch (kind) {
    case FileKind::Folder:
        return m_mimeTypes.mimeTypeForName(QStringLiteral("inode/directory"));
    case FileKind::CharDevice:
        return m_mimeTypes.mimeTypeForName(QStringLiteral("inode/chardevice"));
    case FileKind::BlockDevice:
        return m_mimeTypes.mimeTypeForName(QStringLiteral("inode/blockdevice"));
    case FileKind::Pipe:
        return m_mimeTypes.mimeTypeForName(QStringLiteral("inode/fifo"));
    case FileKind::Socket:
        return m_mimeTypes.mimeTypeForName(QStringLiteral("inode/socket"));
    case FileKind::File:
        break;
    }
    // By the name alone; a name that tells nothing is unknown data.
    const QList<QMimeType> byName = m_mimeTypes.mimeTypesForFileName(info.fileName());
    // Where several types match the name, the first one is taken.
    return byName.isEmpty() ? m_mimeTypes.mimeTypeForName(QStringLiteral("application/octet-stream")) : byName.first();
}

} // namespace bitloom
