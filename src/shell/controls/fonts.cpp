#include "shell/controls/fonts.h"

#include <QFontDatabase>
#include <QStringList>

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
        if (!installed.contains(arial) && installed.contains(liberation))
            return QStringList{liberation};
        return QStringList{arial, liberation};
    }();
    return families;
}

} // namespace

QFont ArialFont(int pixelSize, bool bold) { return pixelFont(arialFamilies(), pixelSize, bold); }

QFont SansFont(int pixelSize, bool bold) { return pixelFont({QStringLiteral("Liberation Sans")}, pixelSize, bold); }

} // namespace bitloom
