/*
 * Makes icons for Qt's standard pixmaps out of the PNG images that Qt carries in its own
 * resources. A table gives each pixmap an image name, the name is turned into the files that exist
 * for it, and pngIcon reads those files into one icon. Nothing is kept between calls. A pixmap
 * that is not in the table, or whose images this Qt lacks, ends as a null icon, which the caller
 * can test for.
 */
#include "shell/look/built_in_icons.h"

#include "shell/look/png_icons.h"

#include <QFile>

namespace bitloom {

namespace {

struct BuiltInImages {
    QStyle::StandardPixmap icon;
    const char *off; // the images' name in Qt's resources
    // Null for an icon that has the same image in both states; the search below then returns
    // early.
    const char *on = nullptr; // the open folder's, for the state On
};

// The standard icons of the message boxes and the save dialog, by the names of Qt's own
// images of them.
constexpr BuiltInImages BuiltInIcons[] = {
    {QStyle::SP_MessageBoxInformation, "information"},
    {QStyle::SP_MessageBoxWarning, "warning"},
    {QStyle::SP_MessageBoxCritical, "critical"},
    {QStyle::SP_MessageBoxQuestion, "question"},
    {QStyle::SP_FileDialogToParent, "up"},
    {QStyle::SP_FileDialogNewFolder, "newdirectory"},
    {QStyle::SP_FileDialogListView, "viewlist"},
    {QStyle::SP_FileDialogDetailedView, "viewdetailed"},
    {QStyle::SP_DirIcon, "dirclosed", "diropen"},
    {QStyle::SP_DirClosedIcon, "dirclosed"},
    {QStyle::SP_DirOpenIcon, "diropen"},
    {QStyle::SP_DirLinkIcon, "dirlink"},
    {QStyle::SP_FileIcon, "file"},
    {QStyle::SP_FileLinkIcon, "filelink"},
    {QStyle::SP_ComputerIcon, "computer"},
    {QStyle::SP_DesktopIcon, "desktop"},
    {QStyle::SP_TrashIcon, "trash"},
    {QStyle::SP_DriveHDIcon, "harddrive"},
    {QStyle::SP_DriveNetIcon, "networkdrive"},
    {QStyle::SP_DriveCDIcon, "cdr"},
    {QStyle::SP_DriveDVDIcon, "dvd"},
    {QStyle::SP_DriveFDIcon, "floppy"},
    {QStyle::SP_ArrowLeft, "left"},
    {QStyle::SP_ArrowRight, "right"},
    {QStyle::SP_ArrowUp, "up"},
    {QStyle::SP_ArrowDown, "down"},
    {QStyle::SP_DialogSaveButton, "standardbutton-save"},
    {QStyle::SP_DialogCancelButton, "standardbutton-cancel"},
    {QStyle::SP_DialogOpenButton, "standardbutton-open"},
    {QStyle::SP_DialogOkButton, "standardbutton-ok"},
    {QStyle::SP_DialogYesButton, "standardbutton-yes"},
    {QStyle::SP_DialogNoButton, "standardbutton-no"},
    {QStyle::SP_DialogCloseButton, "standardbutton-close"},
    {QStyle::SP_DialogApplyButton, "standardbutton-apply"},
    {QStyle::SP_DialogHelpButton, "standardbutton-help"},
};

// The files of one of Qt's images, at each size Qt has it.
QStringList builtInFiles(const QString &name)
{
    QStringList files;
    // A size that the resources lack is skipped, so the list can be short or empty, and the
    // callers test for empty.
    for (const int size : {16, 32, 128}) {
        const QString file = QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png").arg(name).arg(size);
        if (QFile::exists(file))
            files << file;
    }
    return files;
}

// An image's files by its name, or by the name later Qt gives its arrows ("arrow-left").
QStringList builtInFiles(const char *name)
{
    // The plain name goes first: "left" is looked for as left-16.png and so on, and only when no
    // size of it exists as arrow-left-16.png.
    const QStringList files = builtInFiles(QLatin1String(name));
    return files.isEmpty() ? builtInFiles(QStringLiteral("arrow-") + QLatin1String(name)) : files;
}

} // namespace

QIcon builtInStandardIcon(QStyle::StandardPixmap icon, Qt::LayoutDirection direction)
{
    // Back and forward have no row in the table, so they must become left or right before the
    // search: back is the left arrow, but the right one where the layout runs from right to left.
    if (icon == QStyle::SP_ArrowBack)
        icon = direction == Qt::RightToLeft ? QStyle::SP_ArrowRight : QStyle::SP_ArrowLeft;
    else if (icon == QStyle::SP_ArrowForward)
        icon = direction == Qt::RightToLeft ? QStyle::SP_ArrowLeft : QStyle::SP_ArrowRight;
    for (const BuiltInImages &images : BuiltInIcons) {
        if (images.icon != icon)
            continue;
        const QStringList offFiles = builtInFiles(images.off);
        QIcon result = offFiles.isEmpty() ? QIcon() : pngIcon(offFiles);
        if (result.isNull() || !images.on)
            return result;
        // The closed folder stays the image for Off. If the open folder's images can't be read,
        // availableSizes is empty, the loop adds nothing, and the icon shows the closed folder in
        // both states.
        const QIcon open = pngIcon(builtInFiles(images.on));
        for (const QSize &size : open.availableSizes())
            result.addPixmap(open.pixmap(size), QIcon::Normal, QIcon::On);
        return result;
    }
    return QIcon();
}

} // namespace bitloom
