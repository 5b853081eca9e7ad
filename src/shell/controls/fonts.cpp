#include "shell/controls/fonts.h"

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

} // namespace

QFont ArialFont(int pixelSize, bool bold)
{
    return pixelFont({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}, pixelSize, bold);
}

QFont SansFont(int pixelSize, bool bold) { return pixelFont({QStringLiteral("Liberation Sans")}, pixelSize, bold); }

} // namespace bitloom
