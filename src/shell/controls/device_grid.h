#pragma once

#include <QPoint>
#include <QtGlobal>

class QColor;
class QPainter;
class QRect;
class QWidget;

namespace bitloom {

// The one grid of device pixels that both painting and pointing use at any display scale, the
// scale at which the window is painted.
// Positions are logical pixels of the top-level window. Qt clips each paint to the device edges
// nearest the logical ones (halves up; tst_device_grid holds it to that at every scale), so a widget painted on these
// edges fills exactly its own device pixels and meets its neighbours without a gap or an overlap; and the pointer is
// taken to be over the logical pixel whose device pixels hold the one it is on. At scale 1
// every edge is its logical edge.

// The device edge of the logical edge `logical`.
int deviceEdge(int logical, qreal scale);

// The logical pixel whose device pixels, between its edge and the next, hold `devicePixel`.
int logicalPixelAt(int devicePixel, qreal scale);

// The device pixel a pointer at the logical `position` is on. The X server sends whole device
// pixels divided by the scale; Wayland sends positions in 1/256 of a logical pixel, so a device
// pixel's edge may arrive a little before itself (3 at scale 1.25 as 2.998): positions that
// close to the next device pixel are taken for it.
int devicePixelUnder(qreal position, qreal scale);

// The pixel of a view at `viewOrigin` (logical, in the window) that the screen shows under a
// pointer at the logical `position`, along one axis: the lookup of every mouse event. The window
// system's positions are divided by the window's scale; Qt paints at the scale its paint
// devices report, which in Qt 6.4 is that scale rounded down to 1/65536 (1.2 paints at
// 1.1999969), enough to move an edge that falls near a half by a device pixel.
int viewPixelUnder(qreal position, int viewOrigin, qreal windowScale, qreal paintScale);

// Whether a repaint of `widget` can reach the screen without a device row or column at its edge;
// one asked for a logical pixel wider all round reaches it whole. Two ways it can:
// - Qt 6.4 paints at the window's scale rounded down to 1/65536 but maps what it sends to the
//   screen with the exact scale (at 1.1, the view's first row went missing). Qt 6.8 paints at the
//   exact scale; the check of this is marked to go with Qt 6.4.
// - Where Qt draws the window's title bar itself (Wayland without server-side decorations, as
//   under GNOME) and its margins fall between device pixels at a fractional scale, Qt puts the
//   content on the nearest device pixel but reports the damage in logical pixels, which the
//   compositor maps from the margins' exact place (at 1.5 under GNOME 48, the view's last row
//   was never shown again).
bool repaintsCanFallShort(const QWidget &widget);

// Fills a widget's rectangles on the grid. It takes the widget's place in the window and the
// scale from the painter, which are those of whatever the widget is painted on, and then sets
// the painter to device pixels.
class GridPainter {
public:
    explicit GridPainter(QPainter &painter);

    // `rect` in the widget's logical pixels.
    void fillRect(const QRect &rect, const QColor &colour);

private:
    QPainter &m_painter;
    qreal m_scale;
    QPoint m_origin; // the widget's top-left corner in the window, in logical pixels
};

} // namespace bitloom
