#include "shell/controls/surface_view.h"

#include "shell/controls/device_grid.h"

#include <QPaintEvent>
#include <QPainter>

namespace bitloom {

SurfaceView::SurfaceView(Surface &surface, int zoom, QWidget *parent)
    : QWidget(parent), m_surface(surface), m_zoom(zoom)
{
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    resize(sizeHint());
}

QSize SurfaceView::sizeHint() const { return {Surface::Width * m_zoom, Surface::Height * m_zoom}; }

void SurfaceView::repaintChanged()
{
    const Rect changed = m_surface.takeChangedRect();
    if (changed.isEmpty())
        return;
    // Changes that come faster than the view paints, as in a burst of pen moves, are asked for
    // as one rectangle around them all: a region of hundreds of small blocks costs more to
    // build, clip and flush than painting their bounding box once.
    m_unpainted |=
        QRect(changed.left * m_zoom, changed.top * m_zoom, changed.width() * m_zoom, changed.height() * m_zoom);
    if (!repaintsCanFallShort(*this) || !isVisible()) {
        update(m_unpainted);
        return;
    }
    // One logical pixel more all round reaches the screen whole; beyond the view's own edges
    // that is the area around it, which the view's own update would clip away.
    const QRect wider = m_unpainted.adjusted(-1, -1, 1, 1);
    update(wider);
    if (visibleRegion().boundingRect().contains(wider))
        return;
    // The widget just inside the window (the client area), or the window itself for a view placed
    // straight in it; a view that is a window of its own has nothing around it.
    QWidget *around = parentWidget();
    while (around && !around->isWindow() && !around->parentWidget()->isWindow())
        around = around->parentWidget();
    if (around)
        around->update(QRect(mapTo(around, wider.topLeft()), wider.size()));
}

void SurfaceView::paintEvent(QPaintEvent *event)
{
    m_unpainted = QRect();
    QPainter painter(this);
    // The blocks are painted on the device grid the pointer is looked up on; left to Qt, a
    // block's edges could be rounded apart from where the lookup puts them.
    GridPainter grid(painter);
    const QRect area = event->rect();
    grid.fillRect(area, Qt::white);
    const int firstX = std::max(0, area.left() / m_zoom);
    const int lastX = std::min(Surface::Width - 1, area.right() / m_zoom);
    const int firstY = std::max(0, area.top() / m_zoom);
    const int lastY = std::min(Surface::Height - 1, area.bottom() / m_zoom);
    for (int y = firstY; y <= lastY; ++y) {
        int x = firstX;
        while (x <= lastX) {
            if (m_surface.pixel(x, y) == clWhite) {
                ++x;
                continue;
            }
            const int runStart = x;
            while (x <= lastX && m_surface.pixel(x, y) != clWhite)
                ++x;
            grid.fillRect(QRect(runStart * m_zoom, y * m_zoom, (x - runStart) * m_zoom, m_zoom), Qt::black);
        }
    }
}

} // namespace bitloom
