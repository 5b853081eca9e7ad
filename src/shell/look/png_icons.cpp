#include "shell/look/png_icons.h"

#include <QImageReader>
#include <QPixmap>

namespace bitloom {

namespace {

QImage readPng(const QString &fileName)
{
    QImageReader reader(fileName, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

QIcon pngIcon(const QStringList &fileNames)
{
    // QIcon::addFile would also do, but it first asks every image plug-in whether it knows the
    // file, which loads them all and their libraries. Added as pixmaps, the images keep their
    // true sizes, by which the icon picks the one to scale for a size asked for.
    QIcon icon;
    for (const QString &fileName : fileNames) {
        const QImage image = readPng(fileName);
        if (image.isNull())
            return QIcon();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace bitloom
