/*
 * Collects the names of the icon files in the current theme's folders and in Qt's fallback
 * folders, and uses them to decide whether a lookup goes to QIcon::fromTheme or straight to the
 * fallback. The set is shared through statics in the constructor, and each object takes its own
 * copy of it, which Qt shares until one is changed.
 */
#include "shell/look/theme_icon_names.h"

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
        // Only the last suffix is dropped, so "a.b.png" is kept as "a.b".
        if (isIconFile(file))
            names.insert(file.completeBaseName());
    }
}

QSet<QString> readNames()
{
    QSet<QString> names;
    const QString theme = QIcon::themeName();
    // With an empty theme name the path would be the search folder itself, and the names of every
    // theme in it would be taken.
    if (!theme.isEmpty())
        for (const QString &path : QIcon::themeSearchPaths())
            addNames(names, path + QLatin1Char('/') + theme, QDirIterator::Subdirectories);
    for (const QString &path : QIcon::fallbackSearchPaths())
        addNames(names, path, QDirIterator::NoIteratorFlags);
    return names;
}

} // namespace

// The folders are read once for each theme and set of folders, in practice once a process: the
// save dialog is made anew each time it opens.
ThemeIconNames::ThemeIconNames()
{
    static QStringList readFor;
    static QSet<QString> names;
    // The null string marks where the theme folders end, so a folder that moves from one list to
    // the other also changes the key.
    const QStringList where = QStringList{QIcon::themeName()} + QIcon::themeSearchPaths() +
                              QStringList{QString()} + QIcon::fallbackSearchPaths();
    if (where != readFor) {
        names = readNames();
        readFor = where;
    }
    m_names = names;
}

bool ThemeIconNames::holds(const QString &name) const
{
    // "text-x-csv" is cut at index 6 to "text-x", then at 4 to "text"; then lastIndexOf gives -1,
    // qMax makes it 0, and the empty string ends the loop.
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
