#include "shell/controls/icon_sizes.h"

#include "shell/controls/glyphs.h"

namespace bitloom {

namespace {

// The framed "B" at one size: the frame's thickness, the letter's stroke, and the width and the
// heights of the insides of its two bowls. The letter stands centred, one white row above and below.
struct IconShape {
    int size;
    int frame;
    int stroke;
    int counterWidth;
    int upperCounter;
    int lowerCounter;
};

// Sizes that are no whole multiple of 32; the 32 icon would read {32, 1, 4, 12, 8, 8}.
constexpr IconShape drawnShapes[] = {
    {16, 1, 2, 6, 3, 3},
    {22, 1, 3, 8, 4, 5},
    {24, 1, 3, 10, 5, 6},
    {48, 2, 6, 18, 12, 12},
};

QImage draw(const IconShape &shape)
{
    QImage image(shape.size, shape.size, QImage::Format_ARGB32);
    image.fill(qRgb(0, 0, 0));
    const int inside = shape.size - 2 * shape.frame;
    const int width = 2 * shape.stroke + shape.counterWidth;
    const int height = 3 * shape.stroke + shape.upperCounter + shape.lowerCounter;
    const int left = (shape.size - width) / 2;
    const int top = shape.frame + 1;
    const int middleBar = top + shape.stroke + shape.upperCounter;
    const int bottomBar = middleBar + shape.stroke + shape.lowerCounter;
    for (int y = shape.frame; y < shape.frame + inside; ++y) {
        for (int x = shape.frame; x < shape.frame + inside; ++x) {
            const int across = x - left;
            const int down = y - top;
            const bool inLetter = across >= 0 && across < width && down >= 0 && down < height;
            const bool onBar = (y >= top && y < top + shape.stroke) ||
                               (y >= middleBar && y < middleBar + shape.stroke) || y >= bottomBar;
            const bool black = inLetter && (across < shape.stroke ||
                                            (onBar ? across < width - shape.stroke : across >= width - shape.stroke));
            image.setPixel(x, y, black ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
    return image;
}

} // namespace

QImage programIconAt(int size)
{
    const QImage icon = ProgramIcon();
    if (size > 0 && size % icon.width() == 0)
        return icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    for (const IconShape &shape : drawnShapes)
        if (shape.size == size)
            return draw(shape);
    return QImage();
}

} // namespace bitloom
