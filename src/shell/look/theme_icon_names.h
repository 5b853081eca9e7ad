#pragma once

#include <QIcon>
#include <QSet>
#include <QString>

namespace bitloom {

// The icons the application's icon theme (hicolor, as with no desktop theme) and Qt's folders
// of unthemed icons hold, by name, read from their folders once a process. A file type's icon is asked
// of the icon theme only where it has one: from Qt 6.8 on, a name the icon theme lacks is asked
// of the desktop's platform theme, whose icons (KDE's Breeze) are not the ones shown with no
// desktop theme.
class ThemeIconNames {
public:
    ThemeIconNames();

    // The icon theme's icon for `name`, or else for the name without its last dash-separated
    // part, and so on, as Qt looks it up ("text-x-csv", "text-x", "text"); otherwise `fallback`.
    QIcon icon(const QString &name, const QIcon &fallback) const;

    bool holds(const QString &name) const;

private:
    QSet<QString> m_names;
};

} // namespace bitloom
