#include "shell/controls/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>

namespace bitloom {

namespace {

QFont pixelFont(const QStringList &families, int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Where Arial is missing, each size of it would first miss and then go through fontconfig's
// search for a stand-in, which picks Liberation Sans (metric-compatible, and among the program's
// dependencies); that search is the dearest part of loading a font. Asked for by name, Liberation
// Sans comes straight from the font database. Decided once, where Qt's font list is read anyway.
const QStringList &arialFamilies()
{
    static const QStringList families = [] {
        const QString arial = QStringLiteral("Arial");
        const QString liberation = QStringLiteral("Liberation Sans");
        const QStringList installed = QFontDatabase::families();
        const auto has = [&installed](const QString &family) {
            return std::any_of(installed.begin(), installed.end(),
                               [&family](const QString &listed) { return namesFamily(listed, family); });
        };
        if (!has(arial) && has(liberation))
            return QStringList{liberation};
        return QStringList{arial, liberation};
    }();
    return families;
}

} // namespace

bool namesFamily(const QString &listed, const QString &family)
{
    QStringView name(listed);
    if (name.endsWith(u']')) {
        const qsizetype foundry = name.lastIndexOf(QLatin1String(" ["));
        if (foundry >= 0)
            name = name.left(foundry);
    }
    return name.compare(family, Qt::CaseInsensitive) == 0;
}

QFont ArialFont(int pixelSize, bool bold) { return pixelFont(arialFamilies(), pixelSize, bold); }

QFont SansFont(int pixelSize, bool bold) { return pixelFont({QStringLiteral("Liberation Sans")}, pixelSize, bold); }

} // namespace bitloom
