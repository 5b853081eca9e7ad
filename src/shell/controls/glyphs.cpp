#include "shell/controls/glyphs.h"

#include "shell/look/png_icons.h"

#include <QColor>
#include <QStyle>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace bitloom {

namespace {

QRgb colourOf(char code)
{
    switch (code) {
    case 'k':
        return qRgb(0, 0, 0);
    case 'w':
        return qRgb(255, 255, 255);
    case 'g':
        return qRgb(128, 128, 128);
    case 's':
        return qRgb(192, 192, 192);
    case 'y':
        return qRgb(255, 255, 0);
    case 'p':
        return qRgb(255, 128, 128);
    case 'n':
        return qRgb(128, 64, 0);
    case 'b':
        return qRgb(0, 0, 255);
    default:
        return qRgba(0, 0, 0, 0);
    }
}

// A row of an ARGB32 image, written directly: QImage::setPixel checks the image and its
// format again for every pixel, which for the start-up's glyphs costs more than drawing them.
QRgb *row(QImage &image, int y) { return reinterpret_cast<QRgb *>(image.scanLine(y)); }

QImage fromRows(std::initializer_list<const char *> rows)
{
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(std::strlen(*rows.begin()));
    QImage image(width, height, QImage::Format_ARGB32);
    int y = 0;
    for (const char *codes : rows) {
        QRgb *pixels = row(image, y++);
        for (int x = 0; x < width; ++x)
            pixels[x] = colourOf(codes[x]);
    }
    return image;
}

QImage drawProgramIcon()
{
    // A one-bit "B" on white, framed: the editor's own pixels, enlarged.
    static const char *const letter[] = {"XXXX.", "X...X", "X...X", "XXXX.", "X...X", "X...X", "XXXX."};
    constexpr QRgb black = qRgb(0, 0, 0);
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::white);
    std::fill_n(row(image, 0), 32, black);
    std::fill_n(row(image, 31), 32, black);
    for (int y = 0; y < 32; ++y) {
        QRgb *pixels = row(image, y);
        pixels[0] = black;
        pixels[31] = black;
    }
    for (int line = 0; line < 7; ++line)
        for (int dy = 0; dy < 4; ++dy) {
            QRgb *pixels = row(image, 2 + line * 4 + dy);
            for (int column = 0; column < 5; ++column)
                if (letter[line][column] == 'X')
                    std::fill_n(pixels + 6 + column * 4, 4, black);
        }
    return image;
}

} // namespace

QImage PencilGlyph()
{
    // Laid along the diagonal from the tip at the bottom left to the eraser at the top right.
    QImage image(17, 17, QImage::Format_ARGB32);
    for (int y = 0; y < 17; ++y) {
        QRgb *pixels = row(image, y);
        for (int x = 0; x < 17; ++x) {
            const int along = (x - 2) - (y - 14); // 0 at the tip
            const int across = std::abs((x - 2) + (y - 14));
            char code = '.';
            if (along >= 0 && along <= 6 && across <= along / 2)
                code = along <= 2 ? 'k' : (across == along / 2 ? 'k' : 'n');
            else if (along > 6 && along <= 24 && across <= 3) {
                const char body = along <= 19 ? 'y' : (along <= 21 ? 's' : 'p');
                code = (across == 3 || along == 24) ? 'k' : body;
            }
            pixels[x] = colourOf(code);
        }
    }
    return image;
}

QImage BucketGlyph()
{
    return fromRows({
        "....................", ".......kkkkk........", "......k.....k.......", ".....k.......k......",
        "....kkkkkkkkkkkkbb..", "....kbbbbbbbbbbkbbb.", "....kwwwwwwwwwwk.bb.", "....kwwwwwwwwwwk.bb.",
        ".....kwwwwwwwwk..bb.", ".....kwwwwwwwwk..bb.", ".....kwwwwwwwwk...b.", ".....kwwwwwwwwk...b.",
        "......kwwwwwwk......", "......kwwwwwwk....b.", "......kwwwwwwk...bbb", "......kkkkkkkk...bbb",
        "....................", "....................", "....................", "....................",
    });
}

QImage ProgramIcon()
{
    // Drawn once: the window and the About box both show it at start.
    static const QImage icon = drawProgramIcon();
    return icon;
}

QIcon OkIcon(const QStyle &style)
{
    // The files are named for 16 and 32 pixels but are 15 x 16 and 30 x 32. Given to the icon
    // under the named sizes, the small one showed on the first paint only: reading it taught the
    // icon its true size, and every later paint scaled the large one down. With their true sizes
    // from the start, the first paint shows what every later one does.
    static const char *const builtIn = ":/qt-project.org/styles/commonstyle/images/standardbutton-apply-%1.png";
    QStringList files;
    for (int size : {16, 32}) // the 128-pixel image is never shown and slow to decode
        files << QString::fromLatin1(builtIn).arg(size);
    const QIcon icon = pngIcon(files);
    return icon.isNull() ? style.standardIcon(QStyle::SP_DialogOkButton) : icon;
}

} // namespace bitloom
