/*
 * Gathers the names of the icon files in the current theme's folders and the fallback folders
 * once, at construction, and then uses that set to decide whether the theme is asked for an icon
 * at all. A later change of theme does not alter the set.
 */
#include "shell/dialogs/theme_icon_names.h"

#include <QDirIterator>
#include <QFileInfo>

namespace bitloom {

namespace {

bool isIconFile(const QFileInfo &file)
{
    const QString suffix = file.suffix().toLower();
    return suffix == QLatin1String("png") || suffix == QLatin1String("svg") || suffix == QLatin1String("svgz") ||
           suffix == QLatin1String("xpm");
}

void addNames(QSet<QString> &names, const QString &folder, QDirIterator::IteratorFlags flags)
{
    QDirIterator files(folder, QDir::Files, flags);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        // Only the last suffix is cut: application-vnd.ms-excel.png gives
        // application-vnd.ms-excel.
        if (isIconFile(file))
            names.insert(file.completeBaseName());
    }
}

} // namespace

ThemeIconNames::ThemeIconNames()
{
    const QString theme = QIcon::themeName();
    if (!theme.isEmpty())
        for (const QString &path : QIcon::themeSearchPaths())
            addNames(m_names, path + QLatin1Char('/') + theme, QDirIterator::Subdirectories);
    for (const QString &path : QIcon::fallbackSearchPaths())
        addNames(m_names, path, QDirIterator::NoIteratorFlags);
}

bool ThemeIconNames::holds(const QString &name) const
{
    // Tries text-x-csrc, then text-x, then text. Without a dash lastIndexOf gives -1, which qMax
    // makes 0, so the name empties and the loop ends.
    for (QString shorter = name; !shorter.isEmpty(); shorter.truncate(qMax(shorter.lastIndexOf(QLatin1Char('-')), 0)))
        if (m_names.contains(shorter))
            return true;
    return false;
}

QIcon ThemeIconNames::icon(const QString &name, const QIcon &fallback) const
{
    return holds(name) ? QIcon::fromTheme(name, fallback) : fallback;
}

} // namespace bitloom
