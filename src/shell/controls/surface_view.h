#pragma once

#include "document/surface.h"

#include <QWidget>

namespace bitloom {

// Shows a Surface with each pixel as a crisp zoom x zoom block. It takes no mouse input of its
// own; the main window decides what reaches the editing handlers.
class SurfaceView : public QWidget {
public:
    SurfaceView(Surface &surface, int zoom, QWidget *parent);

    QSize sizeHint() const override;
    // Schedules a repaint of the pixels the surface changed since the last call (together with
    // those changed before that are still waiting for a paint).
    void repaintChanged();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Surface &m_surface;
    int m_zoom;
    QRect m_unpainted; // asked for since the last paint
};

} // namespace bitloom
